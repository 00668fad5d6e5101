// The key table and numbering rules every Part relies on, and the accessors' defaults.
#include "progress/game_data.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "progress/progress_test_support.h"
#include "progress/progress_types.h"

namespace {

using progress_test::FreshInstall;
using progress_test::LogCapture;

// Gives each test an empty store and a captured log. The key tests below only compose or compare
// names, so they do without it.
struct GameDataTest : ::testing::Test {
  FreshInstall install;
  LogCapture log;
};

// Numbers carry no padding, so level 1 is "level1" and not "level01". Levels count from 1 and cars
// from 0. LevelKey(21) lies past the 20 levels and is still composed: the key functions don't
// check the range.
TEST(GameDataKeys, ComposedKeysAreThePrefixAndThePlainNumber) {
  struct Case {
    std::string key;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {progress::GameData::LevelKey(1), "level1"},
      {progress::GameData::LevelKey(12), "level12"},
      {progress::GameData::LevelKey(21), "level21"},
      {progress::GameData::CarKey(0), "car0"},
      {progress::GameData::CarKey(14), "car14"},
      {progress::GameData::LevelScoreKey(5), "levelscore5"},
      {progress::GameData::LevelScoreKey(20), "levelscore20"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.key, c.expected);
}

// These texts are the names values are stored under, so changing one would leave existing saves
// unread under the old name.
TEST(GameDataKeys, EachKeyConstantHoldsItsOwnName) {
  EXPECT_EQ(progress::GameData::totalUnlockedLevels, "totalUnlockedLevels");
  EXPECT_EQ(progress::GameData::selectedCar, "selectedCar");
  EXPECT_EQ(progress::GameData::selectedLevel, "selectedLevel");
  EXPECT_EQ(progress::GameData::totalScore, "totalScore");
  EXPECT_EQ(progress::GameData::totalMoney, "totalMoney");
  EXPECT_EQ(progress::GameData::soundKey, "soundKey");
  EXPECT_EQ(progress::GameData::musicKey, "musicKey");
  EXPECT_EQ(progress::GameData::level, "level");
  EXPECT_EQ(progress::GameData::car, "car");
  EXPECT_EQ(progress::GameData::levelscore, "levelscore");
  EXPECT_EQ(progress::GameData::totalLevels, 20);
  EXPECT_EQ(progress::GameData::totalCars, 15);
}

TEST_F(GameDataTest, AccessorsReadZeroOnAFreshInstallAndWriteTheirOwnKey) {
  struct Case {
    const char* key;
    int (*get)();
    void (*set)(int);
  };
  const std::vector<Case> cases = {
      {"selectedCar", &progress::GameData::GetSelectedCar, &progress::GameData::SetSelectedCar},
      {"selectedLevel", &progress::GameData::GetSelectedLevel,
       &progress::GameData::SetSelectedLevel},
      {"soundKey", &progress::GameData::GetSoundKey, &progress::GameData::SetSoundKey},
      {"musicKey", &progress::GameData::GetMusicKey, &progress::GameData::SetMusicKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Reading must not create the key: the default of 0 is returned and the store stays empty.
    EXPECT_EQ(c.get(), 0);
    EXPECT_FALSE(install.store().HasKey(c.key));
  }
  // Each key gets a different number, and all are written before any is read: selectedCar 7,
  // selectedLevel 8, soundKey 9, musicKey 10. A setter that wrote to another's key would show up
  // as a wrong value.
  int value = 7;
  for (const Case& c : cases) c.set(value++);
  value = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(install.store().GetInt(c.key), value);
    EXPECT_EQ(c.get(), value);
    ++value;
  }
}

// Near misses count as locked: another case, a trailing space, an empty text.
TEST_F(GameDataTest, OnlyTheExactTextUnlockedUnlocks) {
  auto& store = install.store();
  store.SetString("level2", "unlocked");
  store.SetString("level3", "Unlocked");
  store.SetString("level4", "true");
  store.SetString("level5", "unlocked ");
  store.SetString("level6", "");
  // A number stored under the key is no unlock either, even 1.
  store.SetInt("level7", 1);
  EXPECT_TRUE(progress::GameData::IsUnlocked(progress::GameData::LevelKey(2)));
  // Level 1 was never stored, so this also covers a missing key; level 1 gets no special treatment
  // here.
  for (int n : {1, 3, 4, 5, 6, 7}) {
    EXPECT_FALSE(progress::GameData::IsUnlocked(progress::GameData::LevelKey(n))) << "level" << n;
  }
}

TEST_F(GameDataTest, UnlockAllCarsOwnsTheFifteenBikesAndLogsEach) {
  progress::GameData::UnlockAllCars();
  for (int p = 0; p < progress::GameData::totalCars; ++p) {
    EXPECT_EQ(install.store().GetString(progress::GameData::CarKey(p)), "unlocked") << p;
  }
  // The cars are car0 to car14, so a loop running one step too far would leave this key behind.
  EXPECT_FALSE(install.store().HasKey("car15"));
  const auto lines = log.Lines(engine::LogLevel::Info);
  // An ASSERT, because front and back below need lines to exist.
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines.front(), "car0 unlocked");
  EXPECT_EQ(lines.back(), "car14 unlocked");
}

TEST_F(GameDataTest, TheDriverReachesConstantsAndAccessorsByName) {
  // Comes first, since the lookup by name finds only registered types.
  progress::RegisterProgressTypes();
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("GameData");
  ASSERT_NE(type, nullptr);

  const engine::FieldInfo* level = type->FindField("level");
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->isStatic);
  // The field is static, so there is no object to read from and null is passed in its place.
  EXPECT_EQ(level->get(nullptr), "level");
  std::string error;
  // A constant refuses to be written: set returns false, and the next check shows the value has
  // not changed.
  EXPECT_FALSE(level->set(nullptr, "stage", &error));
  EXPECT_EQ(level->get(nullptr), "level");
  EXPECT_EQ(type->FindField("totalCars")->get(nullptr), 15);

  const engine::OpInfo* set = type->FindOp("SetSelectedLevel");
  const engine::OpInfo* get = type->FindOp("GetSelectedLevel");
  ASSERT_NE(set, nullptr);
  ASSERT_NE(get, nullptr);
  const std::vector<engine::Value> args = {12};
  // The setter returns nothing, so its result pointer is null; the getter below is given a Value
  // to fill.
  ASSERT_TRUE(set->call(nullptr, args, nullptr, &error)) << error;
  engine::Value result;
  ASSERT_TRUE(get->call(nullptr, {}, &result, &error)) << error;
  EXPECT_EQ(result, 12);
  // Read straight from the store, which shows that the call by name reaches the same saved key as
  // the direct accessor.
  EXPECT_EQ(install.store().GetInt("selectedLevel"), 12);
  for (const char* op : {"GetSelectedCar", "SetSelectedCar", "GetSoundKey", "SetSoundKey",
                         "GetMusicKey", "SetMusicKey", "UnlockAllCars"}) {
    EXPECT_NE(type->FindOp(op), nullptr) << op;
  }
}

}  // namespace
