// libFuzzer target: any bytes as a downloaded configuration document, read by the game's own
// reader (the common one, or with CATEGORY defined the category one). Whatever the bytes,
// reading must end, set only the six page slots, and set nothing after it has stopped.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "monetisation/config_reading.h"
#include "platform/xml/xml_document.h"

namespace {

class CheckingSink : public monetisation::ConfigSink {
 public:
  void Apply(const monetisation::ConfigStep& step) override {
    if (stopped_) std::abort();
    if (step.field == monetisation::ConfigField::AdInPages && (step.slot < 0 || step.slot > 5))
      std::abort();
  }
  void Stopped(const monetisation::ConfigStop& stop) override {
    if (stopped_) std::abort();
    stopped_ = true;
    (void)stop.Describe();
  }
  bool stopped() const { return stopped_; }

 private:
  bool stopped_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const platform::XmlDocument doc = platform::XmlDocument::Parse(text);
  CheckingSink sink;
#ifdef CATEGORY
  const bool whole =
      monetisation::ReadCategoryConfig(doc.Child("games"), "com.dravolin.game", sink);
#else
  const bool whole = monetisation::ReadCommonConfig(doc.Child("GameData"), sink);
#endif
  if (whole == sink.stopped()) std::abort();
  return 0;
}
