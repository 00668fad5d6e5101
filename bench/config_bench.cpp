// Reading and applying both configuration documents to the ad manager, as a start does when
// they arrive: parse, walk every row and write every field. Must stay well under 1 ms. The
// documents are the studio site's, at full size: the common one with ten more-games entries,
// the category one with an element for each of 26 games and "common".

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "monetisation/ad_manager.h"
#include "monetisation/config_applier.h"
#include "platform/xml/xml_document.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void BM_ReadAndApplyBothDocuments(benchmark::State& state) {
  const std::string common =
      ReadFile(DRAVOLIN_SOURCE_DIR "/tests/fixtures/site/ads2018/allcomman.xml");
  const std::string category =
      ReadFile(DRAVOLIN_SOURCE_DIR "/tests/fixtures/site/pelundra/categoryxmls/Driving.xml");
  monetisation::AdManager ads;
  for (auto _ : state) {
    monetisation::ConfigApplier apply(ads, nullptr);
    const platform::XmlDocument commonDoc = platform::XmlDocument::Parse(common);
    const bool commonWhole = monetisation::ReadCommonConfig(commonDoc.Child("GameData"), apply);
    const platform::XmlDocument categoryDoc = platform::XmlDocument::Parse(category);
    const bool categoryWhole =
        monetisation::ReadCategoryConfig(categoryDoc.Child("games"), "com.dravolin.game", apply);
    if (!commonWhole || !categoryWhole) state.SkipWithError("a fixture stopped early");
    benchmark::DoNotOptimize(ads.AdDelay);
  }
}
BENCHMARK(BM_ReadAndApplyBothDocuments)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
