/*
 * Maps progress, selections and switches onto keys of the preference store, and describes those
 * keys and accessors to the engine. Nothing is cached: each accessor goes back to
 * PreferenceStore::Current(). Numbers read as 0 when absent, while unlock flags are texts compared
 * with kUnlocked. The constants reach the description through read-only wrapper objects.
 */
#include "progress/game_data.h"

#include <fmt/format.h>

#include "engine/core/description.h"
#include "engine/core/log.h"
#include "platform/prefs/preference_store.h"

namespace {

// A constant as a described field: the driver and the inspector read it, writing is refused.
template <class T>
struct FixedValue {
  T value;
};

}  // namespace

namespace engine {
// Encoding goes through the codec of T, so a wrapped constant reads just like a plain string or
// int.
template <class T>
struct ValueCodec<FixedValue<T>> {
  static Value Encode(const FixedValue<T>& v) { return ValueCodec<T>::Encode(v.value); }
  // Refuses whatever value is given and leaves the target untouched. `error` is written without a
  // check, so it must not be null.
  static bool Decode(const Value&, FixedValue<T>*, std::string* error) {
    *error = "a GameData constant cannot be changed";
    return false;
  }
};
}  // namespace engine

namespace progress {

namespace {

platform::PreferenceStore& Store() {
  return platform::PreferenceStore::Current();
}

using FixedText = FixedValue<std::string>;
using FixedInt = FixedValue<int>;

// Describe passes addresses, so each constant needs an object of its own here. The sources are
// constexpr, so these initializers cannot run before them.
FixedText totalUnlockedLevelsValue{std::string(GameData::totalUnlockedLevels)};
FixedText selectedCarValue{std::string(GameData::selectedCar)};
FixedText selectedLevelValue{std::string(GameData::selectedLevel)};
FixedText totalScoreValue{std::string(GameData::totalScore)};
FixedText totalMoneyValue{std::string(GameData::totalMoney)};
FixedText soundKeyValue{std::string(GameData::soundKey)};
FixedText musicKeyValue{std::string(GameData::musicKey)};
FixedText levelValue{std::string(GameData::level)};
FixedText carValue{std::string(GameData::car)};
FixedText levelscoreValue{std::string(GameData::levelscore)};
FixedInt totalLevelsValue{GameData::totalLevels};
FixedInt totalCarsValue{GameData::totalCars};

}  // namespace

void GameData::Describe(engine::Description<GameData>& d) {
  d.Static("totalUnlockedLevels", &totalUnlockedLevelsValue);
  d.Static("selectedCar", &selectedCarValue);
  d.Static("selectedLevel", &selectedLevelValue);
  d.Static("totalScore", &totalScoreValue);
  d.Static("totalMoney", &totalMoneyValue);
  d.Static("soundKey", &soundKeyValue);
  d.Static("musicKey", &musicKeyValue);
  d.Static("level", &levelValue);
  d.Static("car", &carValue);
  d.Static("levelscore", &levelscoreValue);
  d.Static("totalLevels", &totalLevelsValue);
  d.Static("totalCars", &totalCarsValue);
  d.StaticOp("GetSelectedCar", &GameData::GetSelectedCar);
  d.StaticOp("SetSelectedCar", &GameData::SetSelectedCar);
  d.StaticOp("GetSelectedLevel", &GameData::GetSelectedLevel);
  d.StaticOp("SetSelectedLevel", &GameData::SetSelectedLevel);
  d.StaticOp("GetSoundKey", &GameData::GetSoundKey);
  d.StaticOp("SetSoundKey", &GameData::SetSoundKey);
  d.StaticOp("GetMusicKey", &GameData::GetMusicKey);
  d.StaticOp("SetMusicKey", &GameData::SetMusicKey);
  d.StaticOp("UnlockAllCars", &GameData::UnlockAllCars);
}

// The number is neither padded nor checked against totalLevels. Since "level" also begins
// "levelscore", a search by that prefix would match payout keys as well as unlock keys.
std::string GameData::LevelKey(int levelNumber) {
  return fmt::format("{}{}", level, levelNumber);
}
std::string GameData::CarKey(int carPosition) {
  return fmt::format("{}{}", car, carPosition);
}
std::string GameData::LevelScoreKey(int levelNumber) {
  return fmt::format("{}{}", levelscore, levelNumber);
}

bool GameData::IsUnlocked(std::string_view key) {
  // The comparison is case-sensitive: "Unlocked" still means locked.
  return Store().GetString(key) == kUnlocked;
}

int GameData::TotalMoneyToShow(std::string_view shownBy) {
  const platform::PreferenceStore& store = Store();
  const int money = store.GetInt(totalMoney, 0);
  // HoldsText is asked separately because a text reads as 0, which alone would pass for an empty
  // balance. A stored -50 is warned about and returned as -50, not raised to 0.
  if (money < 0 || store.HoldsText(totalMoney)) {
    engine::LogWarning("{}: stored \"{}\" is {}; showing {}", shownBy, totalMoney,
                       store.DescribeStored(totalMoney), money);
  }
  return money;
}

int GameData::GetSelectedCar() {
  // Selection counts bikes from 1, so the default 0 matches no bike: position 0 is selected by 1.
  return Store().GetInt(selectedCar, 0);
}
void GameData::SetSelectedCar(int indx) {
  Store().SetInt(selectedCar, indx);
}
int GameData::GetSelectedLevel() {
  // Levels count from 1, so 0 means that none has been chosen.
  return Store().GetInt(selectedLevel, 0);
}
void GameData::SetSelectedLevel(int indx) {
  Store().SetInt(selectedLevel, indx);
}
int GameData::GetSoundKey() {
  // Zero, also the default, lets effects start; any other value makes AudioManager::PlaySound
  // return early.
  return Store().GetInt(soundKey, 0);
}
void GameData::SetSoundKey(int num) {
  Store().SetInt(soundKey, num);
}
int GameData::GetMusicKey() {
  // Zero means music is on, so a fresh store starts with music. AudioManager and the music buttons
  // both rely on this sense.
  return Store().GetInt(musicKey, 0);
}
void GameData::SetMusicKey(int num) {
  Store().SetInt(musicKey, num);
}

void GameData::UnlockAllCars() {
  // Covers car0 to car14, using list positions rather than the 1-based selection numbers.
  for (int p = 0; p < totalCars; ++p) {
    const std::string key = CarKey(p);
    Store().SetString(key, kUnlocked);
    // Logs the value read back from the store, so the line shows what is held and not merely what
    // was sent.
    engine::LogInfo("{} {}", key, Store().GetString(key));
  }
}

}  // namespace progress
