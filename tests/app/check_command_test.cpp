// `chipfall check` over small content folders written to a temporary folder.
#include "app/check_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/headless.h"
#include "framework/content.h"
#include "platform/temp_dir.h"
#include "platform/xml.h"

namespace chipfall {
namespace {

using ::testing::HasSubstr;

// Builds a small content folder on disk, runs the check over it in this process and compares the
// findings line by line. This empty class stands behind the three templates the sample level
// refers to. The fixture registers it and writes the good files, a test then spoils or adds some,
// and Run fills the shared output that Lines splits up. Expected findings start with the file's
// path and, where the file could be read, a line number, so the line breaks in the sample texts
// matter.
class CheckedTemplate : public ILiveContent {
  CHIPFALL_LIVE_CLASS(CheckedTemplate)
};

// The names must match the type and bonus attributes and the goal type in kLevel, or the good
// level would itself be reported.
const char* kTemplates = R"~(<content>
  <template name="SwapRule" class="CheckedTemplate"/>
  <template name="MovesBonus" class="CheckedTemplate"/>
  <template name="CollectGoal" class="CheckedTemplate"/>
</content>
)~";

// The opening tag stays on the first line because the tests expect faults in its attributes at
// ":1:". Some tests also cut pieces out of this text by exact match, so its spelling and spacing
// count.
const char* kLevel =
    R"~(<level type="SwapRule" bonus="MovesBonus" number="1" deep="0" deepHeight="12" color="4" size="(4, 4)" star1="1" star2="2" star3="3" moves="9" path="">
  <parameters/>
  <goals><goal type="CollectGoal"/></goals>
  <extensions/>
  <slots><slot position="(0, 0)"><c name="SimpleChip" type="0"/></slot></slots>
</level>
)~";

class CheckCommandTest : public test::EngineTest {
 protected:
  // The base set-up runs first, then the class is registered, since a template whose class the
  // factory does not know is itself a finding. Tests overwrite these files by writing to the same
  // relative path.
  void SetUp() override {
    EngineTest::SetUp();
    ClassFactory::Register<CheckedTemplate>("CheckedTemplate");
    Write("content/templates.xml", kTemplates);
    Write("content/Levels/1.xml", kLevel);
    Write("content/Levels/World2/2.xml", kLevel);
    Write("content/Languages/English.xml",
          "<phrases>\n  <phrase key=\"Play\" text=\"Play\"/>\n</phrases>\n");
    Write("content/scene.xml", "<scene/>\n");
    Write("content/notes.md", "not xml, not checked\n");
  }
  // Missing parent folders are made on the way. The stream is a temporary that closes at the end
  // of its statement, so the text is on disk before a check reads it.
  void Write(const std::string& relative, const std::string& text) {
    auto path = dir / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string Path(const std::string& relative) const { return (dir / relative).string(); }
  // The buffer is emptied first, so after several runs in one test the output holds the findings
  // of the last one. The hooks are passed as they stand at the call, so a test sets them
  // beforehand.
  int Run(const std::vector<std::string>& paths) {
    output.str("");
    return RunCheck(paths, output, hooks);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(output.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  testing::TempDir dir{"chipfall-check"};
  // It starts without a scene check. Tests that leave it so can still check the whole folder,
  // scene.xml included.
  CheckHooks hooks;
  std::ostringstream output;
};

TEST_F(CheckCommandTest, AGoodContentFolderIsSilent) {
  std::vector<std::string> sceneFiles;
  // An empty list means the scene has no problems. The lambda holds sceneFiles by reference, so
  // that list must outlive the runs below.
  hooks.checkSceneFile = [&](const XmlDocument& doc) {
    sceneFiles.push_back(doc.source);
    return std::vector<std::string>{};
  };
  Content* before = Content::main;
  EXPECT_EQ(Run({Path("content")}), 0);
  EXPECT_EQ(output.str(), "");
  // Exactly one file reaches the hook: templates, levels and languages are handled elsewhere, and
  // notes.md is passed over.
  EXPECT_THAT(sceneFiles, ::testing::ElementsAre(Path("content/scene.xml")));
  EXPECT_EQ(Content::main, before);  // the check's own registry is gone again

  // A single level is checked against the templates of the content folder above it.
  EXPECT_EQ(Run({Path("content/Levels/World2/2.xml")}), 0);
  EXPECT_EQ(Run({Path("content/Levels")}), 0);
  EXPECT_EQ(output.str(), "");
}

TEST_F(CheckCommandTest, EachBrokenFileReportsItsLines) {
  std::string broken = kLevel;
  // The length 10 covers the leading space and moves="9", which leaves the rest of the tag well
  // formed.
  broken.replace(broken.find(" moves=\"9\""), 10, "");
  Write("content/Levels/3.xml", broken);
  std::string unknownRule = kLevel;
  unknownRule.replace(unknownRule.find("SwapRule"), 8, "ChainRule");
  Write("content/Levels/4.xml", unknownRule);
  Write("content/more.xml",
        "<content>\n  <template name=\"SwapRule\" class=\"CheckedTemplate\"/>\n"
        "  <template name=\"Odd\" class=\"NoSuchClass\"/>\n</content>\n");
  Write("content/Languages/French.xml", "<phrases>\n  <phrase key=\"Play\"/>\n  <phrase a=\"1\"");
  Write("content/Languages/German.xml", "<phrases>\n  <phrase key=\"Play\"/>\n</phrases>\n");
  hooks.checkSceneFile = [](const XmlDocument& doc) {
    return std::vector<std::string>{doc.Where(doc.doc.document_element()) + ": bad scene"};
  };

  EXPECT_EQ(Run({Path("content")}), 1);
  auto lines = Lines();
  auto has = [&](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](auto& l) { return l == text; });
  };
  // A search by rfind from position 0 can match at the very start and nowhere else, so this is a
  // prefix test followed by a search for the part.
  auto hasPart = [&](const std::string& start, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](auto& l) {
      return l.rfind(start, 0) == 0 && l.find(part) != std::string::npos;
    });
  };
  EXPECT_TRUE(hasPart(Path("content/templates.xml") + ":2: ", "registered twice")) << output.str();
  EXPECT_TRUE(hasPart(Path("content/more.xml") + ":3: ", "unknown class \"NoSuchClass\""));
  EXPECT_TRUE(has(Path("content/Levels/3.xml") + ":1: <level> has no \"moves\" attribute"));
  EXPECT_TRUE(
      has(Path("content/Levels/4.xml") + ":1: no level rule template is named \"ChainRule\""));
  // The empty part matches whatever follows, so the position is fixed while the XML parser's
  // wording stays free.
  EXPECT_TRUE(hasPart(Path("content/Languages/French.xml") + ":3: ", ""));
  EXPECT_TRUE(has(Path("content/Languages/German.xml") +
                  ":2: a phrase needs two attributes, its key and its text"));
  EXPECT_TRUE(has(Path("content/scene.xml") + ":1: bad scene"));
  EXPECT_FALSE(hasPart(Path("content/Levels/1.xml"), ""));
  // One line for each of the seven expectations above. The count catches follow-on findings that
  // the separate searches would miss.
  EXPECT_EQ(lines.size(), 7u) << output.str();
}

TEST_F(CheckCommandTest, LanguageFilesOfOneFolderMustKnowTheSameKeys) {
  Write(
      "content/Languages/English.xml",
      "<phrases>\n  <phrase key=\"Play\" text=\"Play\"/>\n"
      "  <phrase key=\"Quit\" text=\"Quit\"/>\n  <phrase key=\"Play\" text=\"Go\"/>\n</phrases>\n");
  Write("content/Languages/German.xml",
        "<phrases>\n  <phrase key=\"Play\" text=\"Spielen\"/>\n"
        "  <phrase key=\"Map\" text=\"Karte\"/>\n</phrases>\n");
  const std::vector<std::string> expected{
      Path("content/Languages/English.xml") + ":4: the key \"Play\" is given twice (first at " +
          Path("content/Languages/English.xml") + ":2)",
      Path("content/Languages/English.xml") + ":3: the key \"Quit\" is missing from " +
          Path("content/Languages/German.xml"),
      Path("content/Languages/German.xml") + ":3: the key \"Map\" is missing from " +
          Path("content/Languages/English.xml"),
  };
  // The same findings whether the folder, the content folder or both files are named.
  for (const std::vector<std::string>& paths :
       {std::vector<std::string>{Path("content")},
        std::vector<std::string>{Path("content/Languages")},
        std::vector<std::string>{Path("content/Languages/English.xml"),
                                 Path("content/Languages/German.xml")}}) {
    SCOPED_TRACE(paths.front());
    EXPECT_EQ(Run(paths), 1);
    EXPECT_EQ(Lines(), expected) << output.str();
  }
  // One file alone has nothing to be compared with.
  EXPECT_EQ(Run({Path("content/Languages/German.xml")}), 0) << output.str();
}

TEST_F(CheckCommandTest, SingleFilesAndMissingPaths) {
  // This folder has no templates, but the unfinished tag is reported before they could matter.
  Write("loose/Levels/9.xml", "<level");
  EXPECT_EQ(Run({Path("loose/Levels/9.xml")}), 1);
  EXPECT_THAT(output.str(), HasSubstr(Path("loose/Levels/9.xml") + ":1: "));

  EXPECT_EQ(Run({Path("nothing-here")}), 1);
  EXPECT_EQ(output.str(), Path("nothing-here") + ": no such file or folder\n");

  // A template file on its own: its own problems only, references to its folder's templates ok.
  Write("content/extra.xml",
        "<content>\n  <template name=\"Extra\" class=\"CheckedTemplate\"/>\n"
        "  <template name=\"Extra\" class=\"CheckedTemplate\"/>\n</content>\n");
  EXPECT_EQ(Run({Path("content/extra.xml")}), 1);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u) << output.str();
  EXPECT_THAT(lines[0], ::testing::StartsWith(Path("content/extra.xml") + ":3: "));
  EXPECT_EQ(Run({Path("content/templates.xml")}), 0) << output.str();
}

}  // namespace
}  // namespace chipfall
