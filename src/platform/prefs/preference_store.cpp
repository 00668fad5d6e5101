#include "platform/prefs/preference_store.h"

#include <cstdint>
#include <optional>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "platform/prefs/damaged_database.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

std::unique_ptr<PreferenceStore>& CurrentSlot() {
  // The current store may report a failed save from its destructor at exit, so the log has to
  // be constructed first and thereby destroyed last.
  [[maybe_unused]] static const bool logReady = (engine::LogLinesSince(UINT64_MAX, nullptr), true);
  static std::unique_ptr<PreferenceStore> current;
  return current;
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& file) {
  if (file.empty()) {
    engine::LogWarning("preferences: no file given; keeping preferences in memory only");
    return InMemory();
  }
  std::unique_ptr<PreferenceStore> store(new PreferenceStore(file));
  if (file.has_parent_path()) {
    std::error_code ignored;  // a folder that cannot be made shows up when opening
    fs::create_directories(file.parent_path(), ignored);
  }
  DatabaseResult result = store->Connect(/*load=*/true, kOpenLockWaitMs);
  if (result.ok()) {
    engine::LogInfo("preferences: {} keys from {}", store->values_.size(),
                    engine::EscapeForLog(file.string()));
  } else if (std::error_code ec; fs::symlink_status(file, ec).type() != fs::file_type::not_found) {
    // Whatever it holds was not read, so no value of this run may replace it.
    store->KeepSessionOnly(fmt::format("cannot read it: {}", result.message));
  } else {
    // There is no file yet (its folder cannot be reached): one may be made at a later save.
    store->failing_ = true;
    engine::LogWarning(
        "preferences: cannot open {}: {}; keeping preferences in memory and retrying at the "
        "next save",
        engine::EscapeForLog(file.string()), result.message);
  }
  return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore(fs::path()));
  store->loaded_ = true;
  return store;
}

PreferenceStore& PreferenceStore::Current() {
  std::unique_ptr<PreferenceStore>& current = CurrentSlot();
  if (!current) current = InMemory();
  return *current;
}

std::unique_ptr<PreferenceStore> PreferenceStore::SetCurrent(
    std::unique_ptr<PreferenceStore> store) {
  std::unique_ptr<PreferenceStore>& current = CurrentSlot();
  std::unique_ptr<PreferenceStore> previous = std::move(current);
  current = std::move(store);
  return previous;
}

PreferenceStore::~PreferenceStore() {
  Commit();
  diskSync_.reset();  // the quit's sync: what was committed is on disk before the file closes
}

void PreferenceStore::SyncToDisk() {
  if (diskSync_) diskSync_->SyncSoon();
}

std::uint64_t PreferenceStore::DiskSyncs() const {
  return diskSync_ ? diskSync_->syncs() : 0;
}

void PreferenceStore::AfterCommit() {
  if (!database_->writeAheadLog()) return;  // the rollback journal synced the commit itself
  if (!diskSync_) {
    diskSync_ = std::make_unique<DiskSync>([file = file_, failing = false]() mutable {
      bool complete = false;
      const DatabaseResult result = PreferenceDatabase::SyncToDisk(file, &complete);
      if (!result.ok() && !failing) {
        engine::LogWarning(
            "preferences: cannot sync {} to disk: {}; the saved progress survives the game "
            "stopping but not yet a power cut; trying again in a second",
            engine::EscapeForLog(file.string()), result.message);
      } else if (result.ok() && failing) {
        engine::LogInfo("preferences: synced {} to disk again",
                        engine::EscapeForLog(file.string()));
      }
      failing = !result.ok();
      return result.ok() && complete;
    });
  }
  diskSync_->Committed();
}

const PreferenceValue* PreferenceStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const PreferenceValue* value = Find(key);
  return value && !value->isText ? value->number : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const PreferenceValue* value = Find(key);
  return value && value->isText ? value->text : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

bool PreferenceStore::HoldsText(std::string_view key) const {
  const PreferenceValue* value = Find(key);
  return value && value->isText;
}

std::string PreferenceStore::DescribeStored(std::string_view key) const {
  const PreferenceValue* value = Find(key);
  if (!value) return "nothing";
  if (value->isText) return "the text \"" + engine::EscapeForLog(value->text) + "\"";
  return std::to_string(value->number);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  Write(key, PreferenceValue::Int(value));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Write(key, PreferenceValue::Text(std::string(value)));
}

void PreferenceStore::Write(std::string_view key, PreferenceValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else if (it->second == value) {
    return;  // rewriting a value each frame costs no transaction
  } else {
    it->second = value;
  }
  auto pending = pending_.find(key);
  if (pending == pending_.end())
    pending_.emplace(std::string(key), std::move(value));
  else
    pending->second = std::move(value);
}

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end())
    values_.erase(it);
  else if (loaded_)
    return;  // memory mirrors the file, so the file has no such key either
  auto pending = pending_.find(key);
  if (pending == pending_.end())
    pending_.emplace(std::string(key), std::nullopt);
  else
    pending->second = std::nullopt;
}

void PreferenceStore::DeleteAll() {
  if (loaded_ && values_.empty() && pending_.empty()) return;
  values_.clear();
  pending_.clear();
  deleteAllPending_ = true;
}

void PreferenceStore::Commit() {
  if (pending_.empty() && !deleteAllPending_) return;
  if (file_.empty() || sessionOnly_) {
    pending_.clear();
    deleteAllPending_ = false;
    return;
  }
  DatabaseResult result;
  if (!database_) result = Connect(/*load=*/false, /*lockWaitMs=*/0);
  if (result.ok() && !loaded_ && !database_->createdHere()) {
    // The file appeared since the start, made by someone else: it holds progress this run
    // never read.
    database_.reset();
    KeepSessionOnly("it was created by another program after this session started");
    pending_.clear();
    deleteAllPending_ = false;
    return;
  }
  if (result.ok()) result = database_->Write(pending_, deleteAllPending_);
  if (!result.ok()) {
    // Found damaged while saving: reconnecting sets the file aside and rewrites memory.
    if (result.status == DatabaseStatus::Damaged) database_.reset();
    ReportSaveFailure(result);
    return;
  }
  pending_.clear();
  deleteAllPending_ = false;
  ++transactions_;
  AfterCommit();
  if (failing_) {
    failing_ = false;
    engine::LogInfo("preferences: saved to {} again", engine::EscapeForLog(file_.string()));
  }
}

void PreferenceStore::ReportSaveFailure(const DatabaseResult& result) {
  if (failing_) return;  // once per run of failures, not once per frame
  failing_ = true;
  engine::LogWarning(
      "preferences: cannot save to {}: {}; keeping {} changes in memory and retrying at the next "
      "save",
      engine::EscapeForLog(file_.string()), result.message, PendingChanges());
}

void PreferenceStore::KeepSessionOnly(std::string_view why) {
  sessionOnly_ = true;
  failing_ = false;
  engine::LogError(
      "preferences: {}: {}; this session's progress is kept in memory only and the file is not "
      "written during this run",
      engine::EscapeForLog(file_.string()), why);
}

DatabaseResult PreferenceStore::Connect(bool load, int lockWaitMs) {
  std::vector<PreferenceRow> rows;
  DatabaseResult result = PreferenceDatabase::Open(file_, lockWaitMs, &database_);
  if (result.ok() && load) result = database_->LoadAll(&rows);
  // Frames never wait for another program's lock: a busy save is tried again next frame.
  if (result.ok()) database_->SetLockWait(0);

  if (result.status == DatabaseStatus::Damaged) {
    database_.reset();
    std::string error;
    std::optional<fs::path> aside = SetAsideDamagedDatabase(file_, &error);
    if (!aside) {
      return {DatabaseStatus::Unavailable,
              fmt::format("the file is damaged ({}) and cannot be moved aside: {}", result.message,
                          error)};
    }
    engine::LogError("preferences: {} is damaged ({}); moved it to {} and starting from defaults",
                     engine::EscapeForLog(file_.string()), result.message,
                     engine::EscapeForLog(aside->string()));
    rows.clear();
    result = PreferenceDatabase::Open(file_, lockWaitMs, &database_);
    if (result.ok()) database_->SetLockWait(0);
    if (result.ok() && !load) {
      // The fresh file knows nothing of this session: everything in memory is a change.
      pending_.clear();
      deleteAllPending_ = false;
      for (const auto& [key, value] : values_) pending_.emplace(key, value);
    }
  }
  if (!result.ok()) {
    database_.reset();
    return result;
  }
  if (load) {
    values_.clear();
    for (PreferenceRow& row : rows) values_.emplace(std::move(row.key), std::move(row.value));
    loaded_ = true;
  }
  return result;
}

}  // namespace platform
