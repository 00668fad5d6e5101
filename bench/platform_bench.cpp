// Downloaded configuration and pictures: parsing and reading a configuration document must
// cost well under a millisecond; decoding a menu-ad-sized picture runs off the main thread,
// and this says how long that thread is busy with it.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/image/image_decoder.h"
#include "platform/xml/xml_document.h"

namespace {

// Binary mode keeps the bytes exactly as stored, which a PNG or JPEG needs. A file that cannot be
// opened gives an empty string, not an exception.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void BM_ParseCommonDocument(benchmark::State& state) {
  const std::string text = ReadFile(DRAVOLIN_SOURCE_DIR "/tests/fixtures/xml/common.xml");
  // Pairs of element and attribute. Being constexpr, the table is built at compile time and adds
  // no set-up cost to the timed loop.
  static constexpr std::pair<std::string_view, std::string_view> kReads[] = {
      {"PopUpLvls", "RateInLvls"}, {"PopUpLvls", "ShareInLvls"}, {"Coins", "RateCoins"},
      {"Coins", "ShareCoins"},     {"AdType", "RotationType"},   {"AdType", "RotationRewardType"},
      {"Desc", "RateDesc"},        {"Desc", "ShareDesc"},        {"Addelay", "lcaddelay"},
      {"Addelay", "Addelay"},      {"shareLink", "urlFB"},       {"AdIn", "pages"},
      {"Notification", "pushIds"}, {"moregames", "mgImgLink1"},  {"moregames", "mgLinkto2"},
  };
  for (auto _ : state) {
    // Parsing sits inside the loop, so each iteration pays for a fresh document as well as the
    // reads.
    const platform::XmlDocument doc = platform::XmlDocument::Parse(text);
    const platform::XmlElement root = doc.Child("GameData");
    std::size_t found = 0;
    for (const auto& [element, attribute] : kReads) {
      // Summing the sizes uses every value that is found; an absent attribute adds nothing.
      if (auto value = root.Child(element).Attribute(attribute)) found += value->size();
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_ParseCommonDocument);

void BM_DecodeMenuAd(benchmark::State& state, const char* file) {
  // Read before the loop, so disk time stays out of the measurement.
  const std::string bytes = ReadFile(std::string(DRAVOLIN_SOURCE_DIR "/bench/data/") + file);
  for (auto _ : state) {
    platform::DecodedImage image = platform::DecodeImage(bytes);
    // A failed decode marks the benchmark as failed and ends its loop once this iteration's body
    // has finished.
    if (!image.pixels) state.SkipWithError(image.error.c_str());
    benchmark::DoNotOptimize(image.pixels);
  }
}
BENCHMARK_CAPTURE(BM_DecodeMenuAd, Png512, "menu_ad_512.png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeMenuAd, Jpeg512, "menu_ad_512.jpg")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
