#pragma once
// The game's own preference keys and the few accessors over them. Stateless: every value
// lives in the preference store, so progress survives restarts and scene changes alike.
//
// Numbering shared by every reader and writer:
//   levels count from 1          "selectedLevel" = 5, unlock key level5, payout key levelscore5
//   bikes count from 0 in keys   bike at list position p is owned when car<p> holds "unlocked"
//   ... and from 1 in selection  it is raced when "selectedCar" holds p + 1
// An unlock flag counts only when it holds exactly "unlocked".

#include <string>
#include <string_view>

#include "engine/core/type_info.h"

namespace progress {

class GameData {
  DV_STATIC_TYPE(GameData)
 public:
  static void Describe(engine::Description<GameData>& d);

  static constexpr std::string_view totalUnlockedLevels = "totalUnlockedLevels";
  static constexpr std::string_view selectedCar = "selectedCar";
  static constexpr std::string_view selectedLevel = "selectedLevel";
  static constexpr std::string_view totalScore = "totalScore";
  static constexpr std::string_view totalMoney = "totalMoney";
  static constexpr std::string_view soundKey = "soundKey";
  static constexpr std::string_view musicKey = "musicKey";
  // Prefixes of the per-level unlock, per-bike unlock and per-level payout keys.
  static constexpr std::string_view level = "level";
  static constexpr std::string_view car = "car";
  static constexpr std::string_view levelscore = "levelscore";
  // What the progress is laid out for.
  static constexpr int totalLevels = 20;
  static constexpr int totalCars = 15;

  // The text an unlock key holds once the level or bike is available.
  static constexpr std::string_view kUnlocked = "unlocked";

  // A prefix followed directly by the number: LevelKey(12) is "level12", CarKey(0) "car0".
  static std::string LevelKey(int levelNumber);
  static std::string CarKey(int carPosition);
  static std::string LevelScoreKey(int levelNumber);
  // Whether the key holds exactly "unlocked"; absence and any other text mean locked.
  static bool IsUnlocked(std::string_view key);

  // "totalMoney" for a coin label, read as every reader reads it (0 when absent or not a
  // number). A negative balance or a text in its place is still shown that way, with a warning
  // from `shownBy` that says what is stored.
  static int TotalMoneyToShow(std::string_view shownBy);

  static int GetSelectedCar();
  static void SetSelectedCar(int indx);
  static int GetSelectedLevel();
  static void SetSelectedLevel(int indx);
  static int GetSoundKey();
  static void SetSoundKey(int num);
  static int GetMusicKey();
  static void SetMusicKey(int num);
  // Developer aid: owns every bike.
  static void UnlockAllCars();
};

}  // namespace progress
