#pragma once
// Reading the two configuration documents as a run of steps: each field a document sets, in
// the order it sets them, handed to a sink, and where and why reading stops. The game's
// XMLReader applies the steps to the ad manager; `dravolin config check` prints them. One
// reader serves both, so what the checker says is what the game does.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/xml/xml_document.h"

namespace monetisation {

enum class ConfigField {
  RatingPopInLevels,
  SharingPopInLevels,
  RateCoins,
  ShareCoins,
  RotationAdsList,
  RotationVideoAdsList,
  SetInitialAdIndex,  // a call, not a value: the rotation restarts here
  RateDesc,
  ShareDesc,
  LcAdDelay,
  LfAdDelay,
  PreLfAdDelay,
  LsAdDelay,
  AdDelay,
  LastAdShownTime,
  ShareUrl,
  AdInPages,  // one slot per step
  PushAppID,
  GoogleProjectID,
  MgImgLinkList,
  MgLinkToList,
  MenuAdImgLink,
  MenuAdLinkTo,
  MgLink,
  ExitLink,
};

std::string_view FieldName(ConfigField field);

using ConfigValue = std::variant<std::monostate, int, float, std::string, std::vector<int>,
                                 std::vector<std::string>>;

struct ConfigStep {
  ConfigField field;
  ConfigValue value;
  int slot = -1;  // AdInPages only
};

// Where reading ended early and why.
struct ConfigStop {
  std::string element;
  std::string attribute;             // empty when the element itself is missing
  std::optional<std::string> value;  // the offending value, when there is one
  std::string reason;
  std::string Describe() const;
};

class ConfigSink {
 public:
  virtual ~ConfigSink() = default;
  virtual void Apply(const ConfigStep& step) = 0;
  // The category document names the element it reads: the package's, or "common".
  virtual void UsesElement(std::string_view name, bool isPackage) { (void)name, (void)isPackage; }
  virtual void Stopped(const ConfigStop& stop) { (void)stop; }
};

// The push-service attribute, in both documents.
inline constexpr std::string_view kPushAttribute = "pushIds";
// More-games image links are numbered 1 to this.
inline constexpr int kMaxMoreGames = 10;

// Both return true when the whole document applied; false after a ConfigStop went to `sink`.
// `gameData` is the root "GameData" element (null: nothing applies).
bool ReadCommonConfig(platform::XmlElement gameData, ConfigSink& sink);
// `games` is the root "games" element; `packageId` names the application's own element.
bool ReadCategoryConfig(platform::XmlElement games, std::string_view packageId, ConfigSink& sink);

// The value syntaxes, exposed for the tests' tables.
bool ParseConfigInt(std::string_view text, int* out);
bool ParseConfigDecimal(std::string_view text, float* out);

}  // namespace monetisation
