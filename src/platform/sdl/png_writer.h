// A minimal PNG encoder (stored deflate blocks) for screenshots when SDL2_image is absent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace chipfall::sdl {

/// PNG file bytes of an 8-bit RGBA image; `stride` is the byte distance between rows.
std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* rgba, size_t stride);
/// Writes EncodePng's bytes to `path`; on failure returns false and describes it in `error`.
bool WritePngFile(const std::string& path, int width, int height, const uint8_t* rgba,
                  size_t stride, std::string* error = nullptr);

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler = 1);

}  // namespace chipfall::sdl
