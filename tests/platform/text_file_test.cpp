// Reading regular files up to a limit: the bytes as stored, the limit, and the text's size.
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/temp_dir.h"

namespace chipfall {
namespace {

std::string Bytes(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 23);
  return s;
}

TEST(ReadRegularFile, GivesTheBytesAsStoredWithoutRoomToSpare) {
  testing::TempDir dir("chipfall-text-file");
  // Around the read buffer's size and the limit; the catalogue keeps every level's text for a
  // whole playtest, so a text twice its file's size would double its memory.
  const size_t limit = 20000;
  for (size_t n :
       {size_t{0}, size_t{1}, size_t{4095}, size_t{4096}, size_t{4097}, size_t{12345}, limit}) {
    auto path = dir.path() / ("f" + std::to_string(n));
    std::string stored = Bytes(n);
    std::ofstream(path, std::ios::binary) << stored;
    std::string error;
    auto text = ReadRegularFile(path, limit, &error);
    ASSERT_TRUE(text) << n << ": " << error;
    EXPECT_EQ(*text, stored) << n;
    // A string library rounds its allocation up a little (to 16 bytes in the browser's).
    EXPECT_LE(text->capacity(), std::max<size_t>(n, 30) + 32) << n;
  }
}

TEST(ReadRegularFile, RefusesAFileOverTheLimit) {
  testing::TempDir dir("chipfall-text-file");
  auto path = dir.path() / "big";
  std::ofstream(path, std::ios::binary) << Bytes(5001);
  std::string error;
  EXPECT_FALSE(ReadRegularFile(path, 5000, &error));
  EXPECT_EQ(error, "is larger than the limit of 5000 bytes");
  EXPECT_TRUE(ReadRegularFile(path, 5001, &error));
}

TEST(ReadRegularFile, ReadsOnPastTheSizeTheFileHadWhenExamined) {
  // The kernel's status files say they are empty and are not.
  std::string error;
  auto text = ReadRegularFile("/proc/self/status", 1 << 20, &error);
  ASSERT_TRUE(text) << error;
  EXPECT_EQ(text->rfind("Name:", 0), 0u);
  EXPECT_NE(text->find("VmHWM:"), std::string::npos);
  EXPECT_FALSE(ReadRegularFile("/proc/self/status", 10, &error));
  EXPECT_EQ(error, "is larger than the limit of 10 bytes");
}

}  // namespace
}  // namespace chipfall
