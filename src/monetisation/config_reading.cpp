/*
 * Turns the two configuration documents into a run of typed steps for a sink. The two Read
 * functions fix the order of elements and attributes, and a RowReader fetches each attribute,
 * parses it and hands the result over. The first fault is reported once through Stopped, and the
 * false it yields is passed straight up, so nothing after it is read. Steps sent before a fault
 * are not taken back, which makes the order of the rows part of the behaviour. The number parsers
 * accept a value only when its whole trimmed text is a number.
 */
#include "monetisation/config_reading.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

#include <fmt/format.h>

namespace monetisation {

namespace {

// Indexed by the enum's value, so the order must match ConfigField exactly: RateCoins has value 2
// and is the third name. A field inserted in the enum needs its name at the same place here.
constexpr std::array<std::string_view, 25> kFieldNames{"RatingPopInLevels", "SharingPopInLevels",
                                                       "RateCoins",         "ShareCoins",
                                                       "RotationAdsList",   "RotationVideoAdsList",
                                                       "SetInitialAdIndex", "RateDesc",
                                                       "ShareDesc",         "LcAdDelay",
                                                       "LfAdDelay",         "PreLfAdDelay",
                                                       "LsAdDelay",         "AdDelay",
                                                       "LastAdShownTime",   "ShareUrl",
                                                       "AdInPages",         "PushAppID",
                                                       "GoogleProjectID",   "MgImgLinkList",
                                                       "MgLinkToList",      "MenuAdImgLink",
                                                       "MenuAdLinkTo",      "MgLink",
                                                       "ExitLink"};

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Empty pieces are kept: "1__3" gives "1", "" and "3", and an empty text gives one empty piece.
// The pieces are views into the given text and must not outlive it.
std::vector<std::string_view> SplitAtUnderscore(std::string_view text) {
  std::vector<std::string_view> pieces;
  for (;;) {
    const std::size_t at = text.find('_');
    pieces.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return pieces;
    text.remove_prefix(at + 1);
  }
}

// Reads the rows of one element in order and stops at the first fault.
class RowReader {
 public:
  explicit RowReader(ConfigSink& sink) : sink_(sink) {}

  // The result is false in every case, so a row can report its fault and fail in a single return
  // statement.
  bool Stop(std::string element, std::string attribute, std::optional<std::string> value,
            std::string reason) {
    sink_.Stopped(
        ConfigStop{std::move(element), std::move(attribute), std::move(value), std::move(reason)});
    return false;
  }

  // The attribute's text, or a stop for the missing element or attribute.
  std::optional<std::string_view> Required(platform::XmlElement element,
                                           std::string_view elementName,
                                           std::string_view attribute) {
    // Callers pass the result of a child lookup without testing it; a missing element is caught
    // here and reported by the name it should have had.
    if (!element) {
      Stop(std::string(elementName), {}, {}, "the element is missing");
      return std::nullopt;
    }
    auto value = element.Attribute(attribute);
    if (!value)
      Stop(std::string(elementName), std::string(attribute), {}, "the attribute is missing");
    return value;
  }

  bool Text(platform::XmlElement e, std::string_view name, std::string_view attribute,
            ConfigField field) {
    auto value = Required(e, name, attribute);
    if (!value) return false;
    sink_.Apply({field, std::string(*value)});
    return true;
  }

  bool Int(platform::XmlElement e, std::string_view name, std::string_view attribute,
           ConfigField field, int* read = nullptr) {
    auto value = Required(e, name, attribute);
    if (!value) return false;
    int n = 0;
    if (!ParseConfigInt(*value, &n))
      return Stop(std::string(name), std::string(attribute), std::string(*value), "not an integer");
    sink_.Apply({field, n});
    // Written only on success, so the caller's variable keeps its value when the row stops.
    if (read) *read = n;
    return true;
  }

  bool Decimal(platform::XmlElement e, std::string_view name, std::string_view attribute,
               ConfigField field) {
    auto value = Required(e, name, attribute);
    if (!value) return false;
    float f = 0.0f;
    if (!ParseConfigDecimal(*value, &f))
      return Stop(std::string(name), std::string(attribute), std::string(*value),
                  "not a decimal number");
    sink_.Apply({field, f});
    return true;
  }

  // The list is emptied first and keeps the items before a bad one.
  bool List(platform::XmlElement e, std::string_view name, std::string_view attribute,
            ConfigField field) {
    auto value = Required(e, name, attribute);
    if (!value) return false;
    std::vector<int> items;
    std::optional<std::string_view> bad;
    for (std::string_view piece : SplitAtUnderscore(*value)) {
      int n = 0;
      if (!ParseConfigInt(piece, &n)) {
        bad = piece;
        break;
      }
      items.push_back(n);
    }
    // Applied before the fault is reported, so the good items count: "3_x_7" sets the list to {3}
    // and then stops, without trying the 7. An empty attribute sets an empty list and then stops
    // too.
    sink_.Apply({field, std::move(items)});
    if (bad)
      return Stop(std::string(name), std::string(attribute), std::string(*value),
                  fmt::format("the item \"{}\" is not an integer", *bad));
    return true;
  }

  // Each item is a step of its own, and slots without an item are left alone: "1_0" sets slots 0
  // and 1 and does not touch the other four. A seventh item stops the reading after the first six
  // have been applied.
  bool Pages(platform::XmlElement e) {
    auto value = Required(e, "AdIn", "pages");
    if (!value) return false;
    const std::vector<std::string_view> pieces = SplitAtUnderscore(*value);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      if (i == 6) return Stop("AdIn", "pages", std::string(*value), "more than six items");
      int n = 0;
      if (!ParseConfigInt(pieces[i], &n))
        return Stop("AdIn", "pages", std::string(*value),
                    fmt::format("the item \"{}\" is not an integer", pieces[i]));
      sink_.Apply({ConfigField::AdInPages, n, static_cast<int>(i)});
    }
    return true;
  }

  bool Pair(platform::XmlElement e, std::string_view name) {
    auto value = Required(e, name, kPushAttribute);
    if (!value) return false;
    const std::vector<std::string_view> pieces = SplitAtUnderscore(*value);
    // Checked before either step is sent, so the two identifiers are set together or not at all.
    // Pieces after the second are ignored: "a_b_c" gives "a" and "b". An identifier can therefore
    // not contain an underscore itself.
    if (pieces.size() < 2)
      return Stop(std::string(name), std::string(kPushAttribute), std::string(*value),
                  "not two texts joined by \"_\"");
    sink_.Apply({ConfigField::PushAppID, std::string(pieces[0])});
    sink_.Apply({ConfigField::GoogleProjectID, std::string(pieces[1])});
    return true;
  }

  // Every link is optional, so nothing here can stop the reading. The number of images found
  // limits the search for targets: with four image links, mgLinkto1 to mgLinkto4 are looked up.
  // Both lists are sent even when empty, which replaces whatever the sink held before.
  void MoreGames(platform::XmlElement e) {
    std::vector<std::string> images;
    for (int i = 1; i <= kMaxMoreGames; ++i) {
      if (auto link = e.Attribute(fmt::format("mgImgLink{}", i))) images.emplace_back(*link);
    }
    std::vector<std::string> targets;
    for (std::size_t i = 1; i <= images.size(); ++i) {
      if (auto link = e.Attribute(fmt::format("mgLinkto{}", i))) targets.emplace_back(*link);
    }
    sink_.Apply({ConfigField::MgImgLinkList, std::move(images)});
    sink_.Apply({ConfigField::MgLinkToList, std::move(targets)});
  }

  ConfigSink& sink() { return sink_; }

 private:
  ConfigSink& sink_;
};

}  // namespace

std::string_view FieldName(ConfigField field) {
  const auto i = static_cast<std::size_t>(field);
  // A value outside the table gives "?" instead of reading past its end.
  return i < kFieldNames.size() ? kFieldNames[i] : "?";
}

// A bad coin count reads: "RateCoins" of element "Coins" = "x": not an integer. The attribute and
// value parts drop out when they are not set.
std::string ConfigStop::Describe() const {
  std::string where = attribute.empty()
                          ? fmt::format("element \"{}\"", element)
                          : fmt::format("\"{}\" of element \"{}\"", attribute, element);
  if (value) where += fmt::format(" = \"{}\"", *value);
  return fmt::format("{}: {}", where, reason);
}

// std::from_chars skips no blanks and takes no plus sign, so both are removed first, and "++5" is
// refused. It also stops quietly at the first character that does not fit, which is why the end is
// compared: "12x" fails instead of giving 12. A number too large for an int fails through the
// error code. On failure `out` is untouched.
bool ParseConfigInt(std::string_view text, int* out) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return false;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  *out = value;
  return true;
}

bool ParseConfigDecimal(std::string_view text, float* out) {
  // from_chars ignores the machine's locale: a point is the decimal mark everywhere.
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return false;
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // With a comma as the decimal mark, "0,5" is read as 0 up to the comma, and this end check
  // refuses it.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  // A delay of infinity or not-a-number would never come round.
  if (!std::isfinite(value)) return false;
  *out = value;
  return true;
}

bool ReadCommonConfig(platform::XmlElement gameData, ConfigSink& sink) {
  RowReader r(sink);
  // A null root must be caught before the child lookups below, and the sink then gets a stop and
  // no steps.
  if (!gameData) return r.Stop("GameData", {}, {}, "the document has no root element \"GameData\"");
  const auto child = [&](std::string_view name) { return gameData.Child(name); };

  const auto levels = child("PopUpLvls");
  if (!r.List(levels, "PopUpLvls", "RateInLvls", ConfigField::RatingPopInLevels)) return false;
  if (!r.List(levels, "PopUpLvls", "ShareInLvls", ConfigField::SharingPopInLevels)) return false;
  const auto coins = child("Coins");
  if (!r.Int(coins, "Coins", "RateCoins", ConfigField::RateCoins)) return false;
  if (!r.Int(coins, "Coins", "ShareCoins", ConfigField::ShareCoins)) return false;
  const auto adType = child("AdType");
  if (!r.List(adType, "AdType", "RotationType", ConfigField::RotationAdsList)) return false;
  if (!r.List(adType, "AdType", "RotationRewardType", ConfigField::RotationVideoAdsList))
    return false;
  // Sent after both rotation lists, so the restart works on the new lists. A fault in either list
  // returns earlier, and the restart is then not sent.
  sink.Apply({ConfigField::SetInitialAdIndex, std::monostate{}});
  const auto desc = child("Desc");
  if (!r.Text(desc, "Desc", "RateDesc", ConfigField::RateDesc)) return false;
  if (!r.Text(desc, "Desc", "ShareDesc", ConfigField::ShareDesc)) return false;
  const auto delay = child("Addelay");
  if (!r.Decimal(delay, "Addelay", "lcaddelay", ConfigField::LcAdDelay)) return false;
  if (!r.Decimal(delay, "Addelay", "lfaddelay", ConfigField::LfAdDelay)) return false;
  if (!r.Decimal(delay, "Addelay", "prelfdelay", ConfigField::PreLfAdDelay)) return false;
  if (!r.Decimal(delay, "Addelay", "upldelay", ConfigField::LsAdDelay)) return false;
  int adDelay = 0;
  if (!r.Int(delay, "Addelay", "Addelay", ConfigField::AdDelay, &adDelay)) return false;
  // Derived from the delay just read, not from an attribute: a delay of 30 gives -30, as if the
  // last ad had been shown one full delay before time zero.
  sink.Apply({ConfigField::LastAdShownTime, -static_cast<float>(adDelay)});
  if (!r.Text(child("shareLink"), "shareLink", "urlFB", ConfigField::ShareUrl)) return false;
  if (!r.Pages(child("AdIn"))) return false;
  // This element may be absent, but once present its push attribute must be valid; a fault here
  // also keeps the more-games links below from being read.
  if (const auto notification = child("Notification")) {
    if (!r.Pair(notification, "Notification")) return false;
  }
  if (const auto moreGames = child("moregames")) r.MoreGames(moreGames);
  return true;
}

// One element supplies all the links. The package's own element wins whenever it exists, and
// "common" does not fill its gaps: if it lacks "mimg", reading stops there.
bool ReadCategoryConfig(platform::XmlElement games, std::string_view packageId, ConfigSink& sink) {
  RowReader r(sink);
  if (!games) return r.Stop("games", {}, {}, "the document has no root element \"games\"");
  // An empty package name is not looked up and leads straight to "common".
  platform::XmlElement chosen = packageId.empty() ? platform::XmlElement() : games.Child(packageId);
  const bool isPackage = static_cast<bool>(chosen);
  if (isPackage) {
    sink.UsesElement(packageId, true);
    // Push identifiers are optional here and read only from the package's own element. They come
    // first, so a malformed pair stops the reading before any link is applied.
    if (chosen.Attribute(kPushAttribute) && !r.Pair(chosen, packageId)) return false;
  } else {
    chosen = games.Child("common");
    sink.UsesElement("common", false);
    if (!chosen)
      return r.Stop(packageId.empty() ? std::string("common") : std::string(packageId), {}, {},
                    "neither the package's element nor \"common\" is there");
  }
  // Taken from the element actually chosen, so a stop in the rows below names the package or
  // "common" correctly.
  const std::string name(chosen.Name());
  if (!r.Text(chosen, name, "mimg", ConfigField::MenuAdImgLink)) return false;
  if (!r.Text(chosen, name, "linkto", ConfigField::MenuAdLinkTo)) return false;
  if (!r.Text(chosen, name, "MgLink", ConfigField::MgLink)) return false;
  if (!r.Text(chosen, name, "exitLink", ConfigField::ExitLink)) return false;
  return true;
}

}  // namespace monetisation
