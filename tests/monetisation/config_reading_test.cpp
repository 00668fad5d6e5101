// The configuration documents' value syntaxes and the order in which a document's fields are
// set, as the game and the checker both see them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "monetisation/config_reading.h"

namespace {

using monetisation::ConfigField;

// Checks the number parsers against tables of accepted and refused texts, then checks the order in
// which a whole document is read. The readers hand each step to a ConfigSink, so Recorder can
// stand in for the game and note field names and the stop message. The order can then be compared
// as a plain list.
struct IntCase {
  const char* text;
  bool ok;
  int value;
};

// Blanks are allowed around the number but not inside it, so "- 1" fails. 2147483647 is the
// largest accepted value, and one more is refused instead of wrapping.
TEST(ConfigValues, IntegersTakeASignAndBlanksButNothingElse) {
  const IntCase cases[] = {{"45", true, 45},
                           {" -12 ", true, -12},
                           {"+7", true, 7},
                           {"\t3\n", true, 3},
                           {"2147483647", true, 2147483647},
                           {"", false, 0},
                           {"   ", false, 0},
                           {"1.5", false, 0},
                           {"12a", false, 0},
                           {"2147483648", false, 0},
                           {"++1", false, 0},
                           {"- 1", false, 0},
                           {"0x10", false, 0}};
  for (const IntCase& c : cases) {
    int value = -999;
    EXPECT_EQ(monetisation::ParseConfigInt(c.text, &value), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

// An exponent is accepted, so "1e1" is 10, but inf and nan are refused although the C library's
// parsers would take them.
TEST(ConfigValues, DecimalsTakeAPointWhateverTheLocale) {
  const struct {
    const char* text;
    bool ok;
    float value;
  } cases[] = {{"1.5", true, 1.5f},  {" 0.25 ", true, 0.25f}, {"-2", true, -2.0f},
               {"+3.5", true, 3.5f}, {"1e1", true, 10.0f},    {"1,5", false, 0},
               {"", false, 0},       {"inf", false, 0},       {"nan", false, 0},
               {"1.5s", false, 0}};
  for (const auto& c : cases) {
    float value = -999.0f;
    EXPECT_EQ(monetisation::ParseConfigDecimal(c.text, &value), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_FLOAT_EQ(value, c.value) << c.text;
    }
  }
}

// Keeps field names in the order they are applied; stop stays empty as long as no stop is
// reported.
struct Recorder : monetisation::ConfigSink {
  void Apply(const monetisation::ConfigStep& step) override {
    fields.push_back(std::string(monetisation::FieldName(step.field)));
  }
  void Stopped(const monetisation::ConfigStop& s) override { stop = s.Describe(); }
  std::vector<std::string> fields;
  std::string stop;
};

// AdIn comes first in the document but is set last, so the order is the reader's and not the
// document's. AdInPages appears twice because "1_0" has two items and each is its own step. There
// is no Notification element, and the read still succeeds.
TEST(ConfigReading, FieldsAreSetInReadingOrderWithTheRestartAndTheResetInTheirPlaces) {
  const auto doc = platform::XmlDocument::Parse(R"(<GameData>
    <AdIn pages="1_0" />
    <Addelay lcaddelay="1" lfaddelay="1" prelfdelay="1" upldelay="1" Addelay="30" />
    <PopUpLvls RateInLvls="1" ShareInLvls="2" /><Coins RateCoins="1" ShareCoins="2" />
    <AdType RotationType="1" RotationRewardType="2" /><Desc RateDesc="r" ShareDesc="s" />
    <shareLink urlFB="u" /></GameData>)");
  Recorder r;
  EXPECT_TRUE(monetisation::ReadCommonConfig(doc.Child("GameData"), r));
  EXPECT_EQ(r.fields,
            (std::vector<std::string>{"RatingPopInLevels", "SharingPopInLevels", "RateCoins",
                                      "ShareCoins", "RotationAdsList", "RotationVideoAdsList",
                                      "SetInitialAdIndex", "RateDesc", "ShareDesc", "LcAdDelay",
                                      "LfAdDelay", "PreLfAdDelay", "LsAdDelay", "AdDelay",
                                      "LastAdShownTime", "ShareUrl", "AdInPages", "AdInPages"}));
  EXPECT_EQ(r.stop, "");
}

// "3__7" splits into "3", an empty item and "7". The rating list is still applied once before the
// stop, and ShareInLvls is not reached.
TEST(ConfigReading, AStopSaysWhereAndWhy) {
  const auto doc = platform::XmlDocument::Parse(
      R"(<GameData><PopUpLvls RateInLvls="3__7" ShareInLvls="1" /></GameData>)");
  Recorder r;
  EXPECT_FALSE(monetisation::ReadCommonConfig(doc.Child("GameData"), r));
  EXPECT_EQ(r.fields, std::vector<std::string>{"RatingPopInLevels"});
  EXPECT_EQ(r.stop,
            "\"RateInLvls\" of element \"PopUpLvls\" = \"3__7\": the item \"\" is not an integer");
  Recorder none;
  // A default XmlElement plays the part of a document without a root.
  EXPECT_FALSE(monetisation::ReadCategoryConfig(platform::XmlElement(), "com.x", none));
  EXPECT_EQ(none.stop, "element \"games\": the document has no root element \"games\"");
}

}  // namespace
