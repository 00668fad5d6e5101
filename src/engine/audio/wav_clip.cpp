// Reading RIFF/WAVE files into clips. Only what sound tools commonly write: PCM integers of
// 8 to 32 bits and 32-bit floats, in mono or stereo; chunks we do not need are skipped.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Builds the value byte by byte, lowest first, so neither the host's byte order nor the pointer's
// alignment matters. The caller must have checked that four bytes are there. The casts come before
// the shifts because a top byte of 128 or more would not fit a signed int once shifted by 24.
std::uint32_t ReadU32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t ReadU16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Integers are scaled by their negative limit, so the lowest value becomes exactly -1 and the
// highest stays just below 1. Floats are returned unscaled and unclamped. Any other width falls to
// the 32-bit case, so the caller must reject unsupported ones first.
float DecodeSample(const unsigned char* p, int bits, bool isFloat) {
  if (isFloat) {
    float f;
    const std::uint32_t u = ReadU32(p);
    std::memcpy(&f, &u, sizeof f);
    return f;
  }
  switch (bits) {
    case 8:
      // Eight-bit samples are unsigned with silence at 128: 0 gives -1 and 255 about 0.992.
      return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
      return static_cast<float>(static_cast<std::int16_t>(ReadU16(p))) / 32768.0f;
    case 24: {
      std::int32_t v = static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
      // Extends the sign from bit 23: 0xFFFFFF becomes -1 and 0x800000 becomes -8388608.
      if (v & 0x800000) v -= 0x1000000;
      return static_cast<float>(v) / 8388608.0f;
    }
    default:
      return static_cast<float>(static_cast<std::int32_t>(ReadU32(p))) / 2147483648.0f;
  }
}

}  // namespace

AudioClipPtr AudioClip::LoadWav(const std::string& path, std::string name) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    LogError("Audio clip {}: cannot open the file", EscapeForLog(path));
    return nullptr;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (name.empty()) {
    const auto slash = path.find_last_of('/');
    name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    const auto dot = name.find_last_of('.');
    // Only the last extension goes, and a leading dot is kept: "a/b.c.wav" gives "b.c", while
    // ".wav" stays whole.
    if (dot != std::string::npos && dot > 0) name.resize(dot);
  }
  return FromWavBytes(bytes.str(), std::move(name), path);
}

// Walks the chunks first and decodes afterwards, so the format and data chunks may come in either
// order; if one is repeated, the later one counts. `pcm` points into `bytes`, which must stay
// alive until the samples are decoded. Each rejection is logged and returns null.
AudioClipPtr AudioClip::FromWavBytes(std::string_view bytes, std::string name,
                                     std::string_view what) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    LogError("Audio clip {}: not a RIFF/WAVE file", EscapeForLog(what));
    return nullptr;
  }
  std::uint16_t format = 0, channels = 0, bits = 0;
  std::uint32_t rate = 0;
  const unsigned char* pcm = nullptr;
  std::size_t pcmSize = 0;
  std::size_t at = 12;
  // Guarantees a whole chunk header, and so that `body` is not past `size` and `available` cannot
  // wrap below zero.
  while (at + 8 <= size) {
    const unsigned char* chunk = data + at;
    const std::size_t chunkSize = ReadU32(chunk + 4);
    const std::size_t body = at + 8;
    const std::size_t available = size - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunkSize < 16 || available < 16) break;
      format = ReadU16(data + body);
      channels = ReadU16(data + body + 2);
      rate = ReadU32(data + body + 4);
      bits = ReadU16(data + body + 14);
      // The extensible header carries the real format in its sub-format's first two bytes.
      if (format == kFormatExtensible && chunkSize >= 26 && available >= 26) {
        format = ReadU16(data + body + 24);
      }
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      pcm = data + body;
      pcmSize = std::min(chunkSize, available);  // tolerate a truncated last chunk
    }
    // A 5-byte chunk moves on by 14: 8 of header, 5 of body and 1 of padding.
    at = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
  }
  if (channels == 0 || rate == 0) {
    LogError("Audio clip {}: no format chunk", what);
    return nullptr;
  }
  if (!pcm) {
    LogError("Audio clip {}: no sample data", what);
    return nullptr;
  }
  const bool isFloat = format == kFormatFloat;
  const bool supported =
      (format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
      (isFloat && bits == 32);
  if (!supported || (channels != 1 && channels != 2)) {
    LogError("Audio clip {}: unsupported encoding (format {}, {} bits, {} channels)", what, format,
             bits, channels);
    return nullptr;
  }
  const std::size_t bytesPerSample = bits / 8;
  const std::size_t frameBytes = bytesPerSample * channels;
  // Rounds down, so an incomplete last frame is dropped: 10 bytes of 16-bit stereo make 2 frames.
  // The checks above keep the divisor from being zero.
  const std::size_t frames = pcmSize / frameBytes;
  std::vector<float> samples(frames * channels);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = DecodeSample(pcm + i * bytesPerSample, bits, isFloat);
  }
  return Create(std::move(name), static_cast<int>(rate), channels, std::move(samples));
}

}  // namespace engine
