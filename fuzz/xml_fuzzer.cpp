// libFuzzer target: any bytes as a downloaded configuration document. The reader must come
// back with a document or a parse error, and walking whatever parsed must be safe.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/xml/xml_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const platform::XmlDocument doc = platform::XmlDocument::Parse(text);
  if (!doc.ok()) {
    const platform::XmlParseError& error = *doc.error();
    if (error.offset > size || error.line < 1 || error.column < 1) std::abort();
    (void)error.Describe();
    return 0;
  }
  // The elements and attributes the game reads from both documents.
  static constexpr std::string_view kElements[] = {
      "PopUpLvls", "Coins",        "AdType",    "Desc",   "Addelay",          "shareLink",
      "AdIn",      "Notification", "moregames", "common", "com.dravolin.game"};
  static constexpr std::string_view kAttributes[] = {
      "RateInLvls", "ShareInLvls", "RateCoins", "RotationType", "Addelay", "pages",   "pushIds",
      "mgImgLink1", "mgLinkto1",   "mimg",      "linkto",       "MgLink",  "exitLink"};
  for (const platform::XmlElement root : {doc.Child("GameData"), doc.Child("games"), doc.Root()}) {
    for (std::string_view element : kElements) {
      const platform::XmlElement child = root.Child(element);
      if (child && child.Name() != element) std::abort();
      for (std::string_view attribute : kAttributes) {
        if (auto value = child.Attribute(attribute)) (void)value->size();
      }
    }
  }
  return 0;
}
