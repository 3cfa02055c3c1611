// A minimal PNG encoder: zlib stream of stored blocks, CRC32 per chunk, Adler32 per stream.
#include "platform/sdl/png_writer.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace chipfall::sdl {
namespace {

// Turns an RGBA pixel buffer into PNG bytes and can write them to disk. Rows are copied into one
// raw buffer, wrapped uncompressed in stored deflate blocks, then placed in chunks that each carry
// a length and a checksum. The CRC, driven by a table built at compile time, covers chunks, while
// Adler-32 covers the raw rows. An empty byte vector signals unusable input, which the file writer
// turns into an error.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

void PutBigEndian(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

// The length counts the data alone, while the CRC also covers the four type bytes, so an empty
// IEND takes 12 bytes.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBigEndian(out, Crc32(out.data() + typeAt, data.size() + 4));
}

}  // namespace

// Inverting on entry undoes the final inversion, so passing an earlier result as crc continues it
// over the next bytes.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = kCrcTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// Reducing at each byte keeps both sums below 65521; the single byte 1 from the start value 1
// gives a = 2 and b = 2.
uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler) {
  uint32_t a = adler & 0xFFFF;
  uint32_t b = adler >> 16;
  for (size_t i = 0; i < size; ++i) {
    a = (a + data[i]) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* rgba, size_t stride) {
  if (width <= 0 || height <= 0 || rgba == nullptr) return {};
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  // Raw scanlines, each led by filter type 0 (none).
  std::vector<uint8_t> raw;
  raw.reserve((rowBytes + 1) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    const uint8_t* row = rgba + stride * static_cast<size_t>(y);
    raw.insert(raw.end(), row, row + rowBytes);
  }
  std::vector<uint8_t> zlib = {0x78, 0x01};
  size_t at = 0;
  do {
    // A stored block's length field has 16 bits: a 100 by 200 image has 80200 raw bytes and takes
    // blocks of 65535 and 14665.
    const size_t block = std::min<size_t>(65535, raw.size() - at);
    const bool last = at + block == raw.size();
    zlib.push_back(last ? 1 : 0);
    zlib.push_back(static_cast<uint8_t>(block));
    zlib.push_back(static_cast<uint8_t>(block >> 8));
    // The length is repeated as its complement, low byte first: 18 is written 12 00 ED FF in hex.
    zlib.push_back(static_cast<uint8_t>(~block));
    zlib.push_back(static_cast<uint8_t>(~block >> 8));
    zlib.insert(zlib.end(), raw.begin() + static_cast<ptrdiff_t>(at),
                raw.begin() + static_cast<ptrdiff_t>(at + block));
    at += block;
  } while (at < raw.size());
  PutBigEndian(zlib, Adler32(raw.data(), raw.size()));

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian(header, static_cast<uint32_t>(width));
  PutBigEndian(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive, no interlace
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", zlib);
  PutChunk(png, "IEND", {});
  return png;
}

bool WritePngFile(const std::string& path, int width, int height, const uint8_t* rgba,
                  size_t stride, std::string* error) {
  const std::vector<uint8_t> png = EncodePng(width, height, rgba, stride);
  if (png.empty()) {
    if (error != nullptr) *error = "empty image";
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Closing flushes the stream, so the one test below catches a failed open, write or flush.
  out.close();
  if (!out) {
    if (error != nullptr) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace chipfall::sdl
