/*
 * Builds sound files in memory byte by byte and checks what AudioClip makes of them. The Put
 * helpers write little-endian integers, Bytes and Floats produce sample data, and Wav wraps that
 * data in the chunks a WavSpec describes. The result goes to FromWavBytes, or through a temporary
 * file to LoadWav, and the tests check the decoded samples or the error logged for a refusal. The
 * last test hands samples straight to Create.
 */
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

using namespace engine;

namespace {

void Put16(std::string& s, std::uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The cases fill this by position, as in {1, 2, 8000, 16, data, ""}, so the order of the fields
// matters.
struct WavSpec {
  std::uint16_t format = 1;
  std::uint16_t channels = 1;
  std::uint32_t rate = 8000;
  std::uint16_t bits = 16;
  std::string data;
  // Copied in as it stands, so it must bring its own id, size and pad byte: "LIST", a size of 3,
  // then a, b, c and a zero the size leaves out.
  std::string extraChunkBeforeData;  // raw chunk bytes
};

std::string Wav(const WavSpec& w) {
  std::string body = "WAVE";
  body += "fmt ";
  Put32(body, 16);
  Put16(body, w.format);
  Put16(body, w.channels);
  Put32(body, w.rate);
  Put32(body, w.rate * w.channels * w.bits / 8);
  Put16(body, static_cast<std::uint16_t>(w.channels * w.bits / 8));
  Put16(body, w.bits);
  body += w.extraChunkBeforeData;
  body += "data";
  Put32(body, static_cast<std::uint32_t>(w.data.size()));
  body += w.data;
  std::string file = "RIFF";
  // Counts everything after this field, "WAVE" included: 4 + 24 + 8 = 36 for a file with no
  // samples and no extra chunk.
  Put32(file, static_cast<std::uint32_t>(body.size()));
  return file + body;
}

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

std::string Floats(std::initializer_list<float> values) {
  std::string s;
  for (float f : values) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    Put32(s, u);
  }
  return s;
}

// Reads the log only for the position it reports through next; asking for lines from there on
// leaves out whatever earlier cases logged.
std::uint64_t LogMark() {
  std::uint64_t next = 0;
  LogLinesSince(0, &next);
  return next;
}

TEST(WavClipTest, DecodesEachSampleEncoding) {
  struct Case {
    const char* what;
    WavSpec spec;
    int channels;
    std::vector<float> samples;
  };
  // Integer samples are expected as the signed value over half its range: bytes 0x00 0xC0 make
  // -16384, and -16384 / 32768 = -0.5. 8-bit data is centred on 128, so 192 gives 64 / 128 = 0.5.
  const Case cases[] = {
      {"8-bit unsigned",
       {1, 1, 8000, 8, Bytes({128, 255, 0, 192}), ""},
       1,
       {0.0f, 127.0f / 128.0f, -1.0f, 0.5f}},
      {"16-bit stereo",
       {1, 2, 8000, 16, Bytes({0x00, 0x40, 0x00, 0xC0, 0xFF, 0x7F, 0x00, 0x80}), ""},
       2,
       {0.5f, -0.5f, 32767.0f / 32768.0f, -1.0f}},
      {"24-bit",
       {1, 1, 8000, 24, Bytes({0x00, 0x00, 0x40, 0x00, 0x00, 0xE0}), ""},
       1,
       {0.5f, -0.25f}},
      {"32-bit integer",
       {1, 1, 8000, 32, Bytes({0, 0, 0, 0x40, 0, 0, 0, 0x80}), ""},
       1,
       {0.5f, -1.0f}},
      {"32-bit float", {3, 1, 8000, 32, Floats({0.25f, -0.75f}), ""}, 1, {0.25f, -0.75f}},
      // Chunks we do not read are skipped, odd sizes with their pad byte.
      {"with a list chunk",
       {1, 1, 8000, 16, Bytes({0x00, 0x20}), "LIST" + Bytes({3, 0, 0, 0, 'a', 'b', 'c', 0})},
       1,
       {0.25f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioClipPtr clip = AudioClip::FromWavBytes(Wav(c.spec), "Test", c.what);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->sampleRate(), 8000);
    ASSERT_EQ(clip->samples().size(), c.samples.size());
    for (std::size_t i = 0; i < c.samples.size(); ++i)
      EXPECT_FLOAT_EQ(clip->samples()[i], c.samples[i]);
    EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(c.samples.size() / c.channels) / 8000.0f);
  }
}

TEST(WavClipTest, RejectsWhatItCannotPlayWithALogLine) {
  WavSpec adpcm;
  adpcm.format = 2;
  adpcm.bits = 4;
  adpcm.data = Bytes({1, 2});
  WavSpec surround;
  surround.channels = 6;
  // Twelve bytes are one whole 16-bit frame of six channels, so the channel count is the only
  // thing to refuse.
  surround.data = std::string(12, '\0');
  std::string noData = Wav(WavSpec{});
  noData.resize(noData.size() - 8);  // drop the data chunk header
  struct Case {
    const char* what;
    std::string bytes;
    const char* logged;
  };
  const Case cases[] = {
      {"empty", "", "not a RIFF/WAVE file"},
      {"text", "hello, this is not a sound file", "not a RIFF/WAVE file"},
      {"adpcm", Wav(adpcm), "unsupported encoding"},
      {"six channels", Wav(surround), "unsupported encoding"},
      {"no data", noData, "no sample data"},
      {"no format", "RIFF" + Bytes({4, 0, 0, 0}) + "WAVE", "no format chunk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto mark = LogMark();
    EXPECT_EQ(AudioClip::FromWavBytes(c.bytes, "Bad", c.what), nullptr);
    const auto lines = LogLinesSince(mark, nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find(c.logged), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find(c.what), std::string::npos) << lines[0].text;
  }
}

TEST(WavClipTest, LoadsAFileAndNamesTheClipAfterIt) {
  const std::string path = std::string(DRAVOLIN_BINARY_DIR) + "/wav_clip_test_horn.wav";
  {
    // The enclosing block closes the stream, which flushes the bytes to disk before LoadWav opens
    // the file.
    std::ofstream out(path, std::ios::binary);
    out << Wav(WavSpec{1, 1, 22050, 16, Bytes({0x00, 0x40}), ""});
  }
  AudioClipPtr clip = AudioClip::LoadWav(path);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "wav_clip_test_horn");
  EXPECT_EQ(clip->sampleRate(), 22050);
  EXPECT_EQ(AudioClip::LoadWav(path, "Horn")->name(), "Horn");
  EXPECT_EQ(AudioClip::LoadWav(path + ".missing"), nullptr);
  std::remove(path.c_str());
}

TEST(AudioClipTest, CreateRefusesSamplesThatDoNotFit) {
  EXPECT_EQ(AudioClip::Create("Odd", 8000, 2, {0.1f, 0.2f, 0.3f}), nullptr);
  EXPECT_EQ(AudioClip::Create("NoRate", 0, 1, {0.1f}), nullptr);
  // Three samples do make one whole frame here, so it is the three channels that are refused.
  EXPECT_EQ(AudioClip::Create("Many", 8000, 3, {0.1f, 0.2f, 0.3f}), nullptr);
  // Four samples over 2 channels are 2 frames, which last 0.5 s at 4 frames a second. Channel 1 of
  // frame 1 is at index 1 * 2 + 1 = 3, hence 0.4 below.
  const AudioClipPtr stereo = AudioClip::Create("Wide", 4, 2, {0.1f, 0.2f, 0.3f, 0.4f});
  ASSERT_NE(stereo, nullptr);
  EXPECT_EQ(stereo->frames(), 2);
  EXPECT_FLOAT_EQ(stereo->length(), 0.5f);
  EXPECT_FLOAT_EQ(stereo->Sample(1, 1), 0.4f);
}

}  // namespace
