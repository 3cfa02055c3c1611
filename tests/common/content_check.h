// A content folder of one template file written by the test and loaded with every game class
// known, for the tests of what the content check reports.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/register_classes.h"
#include "common/headless.h"
#include "framework/content.h"
#include "platform/temp_dir.h"

namespace chipfall::test {

class ContentCheckTest : public EngineTest {
 protected:
  /// `file`: the name of the template file in the folder.
  explicit ContentCheckTest(std::string file) : file_(std::move(file)) {}

  /// Writes `templates` as the folder's file and loads the folder: the problems it reports.
  std::vector<std::string> LoadFile(const std::string& templates) {
    RegisterAllClasses();
    std::ofstream(dir.path() / file_) << templates;
    content = std::make_unique<Content>();
    return content->LoadFolder(dir.path().string());
  }
  /// The file's path as the reports name it.
  std::string File() const { return (dir.path() / file_).string(); }

  chipfall::testing::TempDir dir{"chipfall-content-check"};
  std::unique_ptr<Content> content;

 private:
  std::string file_;
};

}  // namespace chipfall::test
