// Text resources: root selection, folder listing order, suffix lookup and refused paths.
#include "platform/resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/log.h"
#include "platform/temp_dir.h"

namespace chipfall {
namespace {

// Builds a small content tree in a temporary folder and points the resource root at it, so
// lookups, listings and refusals run against real files. SetRoot hands back the earlier root,
// which is kept during the test and put back afterwards, since the setting outlives the fixture on
// this thread.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Write("Levels/10.xml", "<level number=\"10\"/>");
    Write("Levels/2.xml", "<level number=\"2\"/>");
    Write("Levels/1.xml", "<level number=\"1\"/>\r\n");
    Write("Levels/.gitkeep", "");
    std::filesystem::create_directories(dir_ / "Levels/old");
    Write("Languages/English.xml", "<language/>");
    Write("Languages/Notes.txt", "plain");
    Write("Languages/Raw", "no suffix");
    oldRoot_ = Resources::SetRoot(root_);
  }
  void TearDown() override { Resources::SetRoot(oldRoot_); }

  void Write(const std::string& relative, const std::string& text) {
    auto file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps the \r\n of Levels/1.xml from being translated, which the byte-for-byte
    // check of LoadAll relies on.
    std::ofstream(file, std::ios::binary) << text;
  }

  testing::TempDir dir_{"chipfall-resources"};
  // Must stay declared after dir_, which its initializer reads. Being one level below the
  // temporary folder, it leaves room for a file outside the root that is still inside that folder.
  std::filesystem::path root_ = dir_ / "content";
  std::filesystem::path oldRoot_;
};

TEST_F(ResourcesTest, LoadAllReadsRegularFilesSortedByName) {
  auto all = Resources::LoadAll("Levels");
  std::vector<std::string> names;
  for (const auto& r : all) names.push_back(r.name);
  // Sorted by file name as text; hidden files and sub-folders are left out.
  EXPECT_EQ(names, (std::vector<std::string>{"1", "10", "2"}));
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].text, "<level number=\"1\"/>\r\n");  // bytes as stored
  EXPECT_EQ(all[0].path, (root_ / "Levels/1.xml").string());
}

TEST_F(ResourcesTest, MissingFolderGivesNothingAndAnError) {
  LogCapture log;
  EXPECT_TRUE(Resources::LoadAll("Nowhere").empty());
  EXPECT_TRUE(log.Contains("Nowhere", LogLevel::Error));
}

TEST_F(ResourcesTest, LoadTriesThePathThenXmlThenTxt) {
  struct Case {
    const char* path;
    const char* text;  ///< null: nothing found
  };
  // English is found by adding .xml, Notes by adding .txt, and Raw exactly as written.
  const Case cases[] = {
      {"Languages/English", "<language/>"},   {"Languages/English.xml", "<language/>"},
      {"Languages/Notes", "plain"},           {"Languages/Raw", "no suffix"},
      {"Languages/French", nullptr},          {"Levels/old", nullptr},  // a folder is no file
      {"Languages/./English", "<language/>"},
  };
  for (const auto& c : cases) {
    auto r = Resources::Load(c.path);
    if (c.text == nullptr) {
      EXPECT_FALSE(r.has_value()) << c.path;
    } else {
      ASSERT_TRUE(r.has_value()) << c.path;
      EXPECT_EQ(r->text, c.text) << c.path;
    }
  }
  // The name carries no suffix even though the file found is English.xml.
  EXPECT_EQ(Resources::Load("Languages/English")->name, "English");
}

TEST_F(ResourcesTest, PathsLeavingTheRootAreRefused) {
  // The file really exists, so a failed load means refusal and not mere absence. In
  // Levels/../../outside.xml the first .. cancels Levels and the second leaves the root.
  Write("../outside.xml", "secret");  // a file next to the root, reachable with ".."
  for (std::string path : {"../outside", "Levels/../../outside.xml", "/etc/passwd", "..", ""}) {
    // A fresh capture per path makes the count of one apply to that path alone.
    LogCapture log;
    EXPECT_FALSE(Resources::Load(path).has_value()) << path;
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << path;
  }
  LogCapture log;
  EXPECT_TRUE(Resources::LoadAll("..").empty());
  EXPECT_TRUE(Resources::LoadAll("/etc").empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST(ResourcesRoot, SetRootIsPerThread) {
  // An empty path clears this thread's root and returns the one set before, kept for the last line
  // because no fixture restores it here.
  auto found = Resources::SetRoot({});
  EXPECT_EQ(Resources::SetRoot("/some/where"), std::filesystem::path());
  EXPECT_EQ(Resources::Root().string(), "/some/where");
  std::filesystem::path other;
  // The new thread has set no root, so it reports the default, which this thread must match once
  // its own is cleared.
  std::thread([&] { other = Resources::Root(); }).join();
  EXPECT_NE(other, "/some/where");
  EXPECT_FALSE(other.empty());
  EXPECT_EQ(Resources::SetRoot({}), "/some/where");  // back to the default
  EXPECT_EQ(Resources::Root().string(), other.string());
  Resources::SetRoot(found);
}

}  // namespace
}  // namespace chipfall
