/*
 * Checks how the preference store behaves when nothing goes wrong: what it keeps, what readers get
 * back and when it writes. The tests of persistence open a store on a file in a temporary folder,
 * change values, let that store end and read the file through a new one, so the second store
 * cannot answer from the first one's memory. Changes gather as pending until a commit or the
 * store's destruction writes them. Tests that need no file use an in-memory store, and the last
 * one swaps the process-wide current store and puts the earlier one back.
 */
#include "platform/prefs/preference_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/prefs_test_support.h"

namespace platform {
namespace {

using testing::TempDir;
using testing::WalCommitCount;

// One list of these drives the writing, the check before the commit and the check after reopening,
// so all three work on the same data. The value's isText flag decides which setter is used and
// which getter must succeed.
struct StoredCase {
  std::string key;
  PreferenceValue value;
};

// Values chosen where a sloppy file format loses something: range ends, a text that looks like
// a number, empty key and text, bytes outside ASCII and an embedded NUL.
std::vector<StoredCase> RoundTripCases() {
  // The text with the NUL is built with an explicit length of 3. From the bare literal,
  // std::string would stop at the NUL and hold only "a".
  return {
      {"Sound", PreferenceValue::Int(1)},
      {"LastShownMGIndex", PreferenceValue::Int(-1)},
      {"lowest", PreferenceValue::Int(INT_MIN)},
      {"highest", PreferenceValue::Int(INT_MAX)},
      {"level12", PreferenceValue::Text("unlocked")},
      {"looksLikeANumber", PreferenceValue::Text("123")},
      {"emptyText", PreferenceValue::Text("")},
      {"", PreferenceValue::Int(5)},
      {"unicode", PreferenceValue::Text("Ünïcødé ✓ 自転車")},
      {"withNul", PreferenceValue::Text(std::string("a\0b", 3))},
      {"NotificationTime", PreferenceValue::Text("12/31/2024 11:59:59 PM")},
  };
}

// Reads each key through both getters: the matching one must give the value, the other its
// default. The defaults 77 and "default" appear in none of the cases, so a default cannot pass for
// a stored value.
void ExpectStored(const PreferenceStore& store, const StoredCase& c) {
  SCOPED_TRACE("key \"" + c.key + "\"");
  // ASSERT leaves only this helper, so the caller's loop still checks the remaining keys.
  ASSERT_TRUE(store.HasKey(c.key));
  if (c.value.isText) {
    EXPECT_EQ(store.GetString(c.key, "default"), c.value.text);
    EXPECT_EQ(store.GetInt(c.key, 77), 77) << "a text read as an integer gives the default";
  } else {
    EXPECT_EQ(store.GetInt(c.key, 77), c.value.number);
    EXPECT_EQ(store.GetString(c.key, "default"), "default")
        << "an integer read as a text gives the default";
  }
}

TEST(PreferenceStore, ValuesAndKindsSurviveReopen) {
  TempDir dir;
  const auto file = dir / "prefs.db";
  {
    auto store = PreferenceStore::Open(file);
    for (const StoredCase& c : RoundTripCases()) {
      if (c.value.isText)
        store->SetString(c.key, c.value.text);
      else
        store->SetInt(c.key, c.value.number);
    }
    // Runs before the commit, so values must be readable, with their kinds, while they are still
    // pending.
    for (const StoredCase& c : RoundTripCases()) ExpectStored(*store, c);
    store->Commit();
  }
  auto reopened = PreferenceStore::Open(file);
  for (const StoredCase& c : RoundTripCases()) ExpectStored(*reopened, c);
  EXPECT_FALSE(reopened->HasKey("never written"));
}

TEST(PreferenceStore, LastWriteDecidesTheKind) {
  TempDir dir;
  const auto file = dir / "prefs.db";
  {
    auto store = PreferenceStore::Open(file);
    store->SetInt("flag", 5);
    store->SetString("flag", "five");
    store->SetString("count", "seven");
    store->SetInt("count", 7);
    // "flag" went from integer to text and "count" from text to integer, so both directions of the
    // change are covered within one frame.
    EXPECT_EQ(store->GetInt("flag", -3), -3);
    EXPECT_EQ(store->GetString("flag"), "five");
    EXPECT_EQ(store->GetInt("count"), 7);
    EXPECT_EQ(store->GetString("count", "none"), "none");
    store->Commit();
    // The kind changes again in a later frame: the file must follow, not keep both.
    store->SetInt("flag", 6);
    store->Commit();
  }
  auto reopened = PreferenceStore::Open(file);
  EXPECT_EQ(reopened->GetInt("flag"), 6);
  EXPECT_EQ(reopened->GetString("flag", "none"), "none");
  EXPECT_EQ(reopened->GetInt("count"), 7);
}

TEST(PreferenceStore, AbsentKeysGiveTheReadersDefault) {
  auto store = PreferenceStore::InMemory();
  // Without a default argument an absent integer reads as 0 and an absent text as empty.
  EXPECT_EQ(store->GetInt("totalMoney"), 0);
  EXPECT_EQ(store->GetInt("Sound", 1), 1);
  EXPECT_EQ(store->GetInt("LastShownMGIndex", -1), -1);
  EXPECT_EQ(store->GetString("level1"), "");
  EXPECT_EQ(store->GetString("IsRated", "false"), "false");
  EXPECT_FALSE(store->HasKey("firstTime"));
  store->SetString("firstTime", "false");
  // The stored text is "false", but HasKey asks only whether the key exists.
  EXPECT_TRUE(store->HasKey("firstTime"));
}

TEST(PreferenceStore, DeletionsReachTheFile) {
  TempDir dir;
  const auto file = dir / "prefs.db";
  {
    auto store = PreferenceStore::Open(file);
    store->SetInt("a", 1);
    store->SetString("b", "two");
    store->SetInt("c", 3);
    store->Commit();
    store->DeleteKey("b");
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetString("b", "gone"), "gone");
    store->DeleteKey("no such key");
    // The one pending change is the deletion of "b", which has to reach the file.
    EXPECT_EQ(store->PendingChanges(), 1u) << "deleting an absent key changes nothing";
    store->Commit();
  }
  {
    auto store = PreferenceStore::Open(file);
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(store->GetInt("c"), 3);
    // Cleared and refilled in one frame: only what came after the clear is left.
    store->DeleteAll();
    store->SetInt("d", 4);
    // The clear shows at once, before any commit.
    EXPECT_FALSE(store->HasKey("a"));
    store->Commit();
  }
  auto store = PreferenceStore::Open(file);
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_FALSE(store->HasKey("c"));
  EXPECT_EQ(store->GetInt("d"), 4);
}

TEST(PreferenceStore, DestroyingTheStoreSavesWhatIsLeft) {
  TempDir dir;
  const auto file = dir / "prefs.db";
  // The temporary store is destroyed at the end of this statement, so its destructor has written
  // 900 before the next line opens the file. There is no commit call on purpose.
  PreferenceStore::Open(file)->SetInt("totalMoney", 900);
  EXPECT_EQ(PreferenceStore::Open(file)->GetInt("totalMoney"), 900);
}

TEST(PreferenceStore, AFrameOfWritesIsOneTransaction) {
  TempDir dir;
  const auto file = dir / "prefs.db";
  auto store = PreferenceStore::Open(file);
  // Opening may already have put commits of its own into the log, so the test compares against
  // this starting count. The store stays open throughout, as SQLite normally folds the log into
  // the main file when the last connection closes.
  const int walCommitsAtStart = WalCommitCount(file);

  for (int i = 0; i < 10; ++i) store->SetInt("key" + std::to_string(i), i);
  EXPECT_EQ(store->PendingChanges(), 10u);
  store->Commit();
  EXPECT_EQ(WalCommitCount(file), walCommitsAtStart + 1);
  // The store's own counter must agree with what the log file shows: ten keys, one transaction.
  EXPECT_EQ(store->CommittedTransactions(), 1u);
  EXPECT_EQ(store->PendingChanges(), 0u);

  // A frame that writes nothing new costs nothing, even when it rewrites equal values.
  store->Commit();
  for (int i = 0; i < 10; ++i) store->SetInt("key" + std::to_string(i), i);
  store->Commit();
  EXPECT_EQ(WalCommitCount(file), walCommitsAtStart + 1);
  EXPECT_EQ(store->CommittedTransactions(), 1u);

  // Two writes to key3 and one to another key still make a single transaction, which takes the
  // counts from 1 to 2.
  store->SetInt("key3", 30);
  store->SetInt("key3", 31);
  store->SetString("name", "rider");
  store->Commit();
  EXPECT_EQ(WalCommitCount(file), walCommitsAtStart + 2);
  EXPECT_EQ(store->CommittedTransactions(), 2u);
}

TEST(PreferenceStore, InMemoryStoreMakesNoFile) {
  TempDir dir;
  {
    auto store = PreferenceStore::InMemory();
    store->SetInt("Sound", 0);
    store->Commit();
    EXPECT_EQ(store->GetInt("Sound", 1), 0);
    EXPECT_EQ(store->PendingChanges(), 0u);
    EXPECT_TRUE(store->File().empty());
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(PreferenceStore, CurrentStoreIsReplaceable) {
  // Takes ownership of whatever store was current, possibly none, so that it can be put back at
  // the end.
  std::unique_ptr<PreferenceStore> outer = PreferenceStore::SetCurrent(nullptr);

  // With no store set, Current() supplies one. The next line reads 0 against a default of 1, so
  // both calls reached the same store.
  PreferenceStore::Current().SetInt("Sound", 0);
  EXPECT_EQ(PreferenceStore::Current().GetInt("Sound", 1), 0);

  auto replacement = PreferenceStore::InMemory();
  // The address is noted before the move, which leaves the unique_ptr empty.
  PreferenceStore* replacementAddress = replacement.get();
  replacement->SetInt("Sound", 1);
  std::unique_ptr<PreferenceStore> previous = PreferenceStore::SetCurrent(std::move(replacement));
  ASSERT_NE(previous, nullptr);
  EXPECT_EQ(previous->GetInt("Sound", 1), 0);
  EXPECT_EQ(&PreferenceStore::Current(), replacementAddress);
  EXPECT_EQ(PreferenceStore::Current().GetInt("Sound", 0), 1);

  // The returned owner is a temporary that destroys the replacement when this statement ends, so
  // the address is only compared and not used afterwards.
  EXPECT_EQ(PreferenceStore::SetCurrent(nullptr).get(), replacementAddress);
  EXPECT_FALSE(PreferenceStore::Current().HasKey("Sound")) << "a fresh in-memory store";

  PreferenceStore::SetCurrent(std::move(outer));
}

}  // namespace
}  // namespace platform
