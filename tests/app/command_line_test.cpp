// The `chipfall` program's answers to bad options and bad content folders.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include "common/chipfall_binary.h"
#include "common/game_fixture.h"
#include "platform/temp_dir.h"

namespace chipfall::test {
namespace {

using ::testing::HasSubstr;

// Starts the real program with bad numbers, bad level files and bad content folders, and looks at
// its exit status and printed text. The level cases share one scheme: take the shipped level 1,
// change one thing, write it to a temporary folder, and expect check, run and sim to name the same
// place and reason. Later tests copy the shipped content before spoiling it, so the shipped files
// stay as they are. Expected line numbers depend on the layout of the shipped level file, so
// editing that file can mean updating them.
TEST(CommandLine, WholeNumberOptionsRefuseNegativeAndTooLargeValues) {
  struct Case {
    const char* args;
    const char* option;
  };
  // The values sit on different edges: 18446744073709551616 is 2^64, one more than 64 bits can
  // hold, and 2147483648 is 2^31, one more than a signed 32-bit number can hold. The forms 1e3 and
  // +5 are refused although they could be read as numbers, and so is empty text.
  for (const Case& c :
       {Case{"run 1 --seed -1", "--seed"}, Case{"run 1 --seed 99999999999", "--seed"},
        Case{"run 1 --seed 18446744073709551616", "--seed"}, Case{"run 1 --seed 1e3", "--seed"},
        Case{"run 1 --seed ''", "--seed"}, Case{"run 1 --frames -5", "--frames"},
        Case{"run 1 --frames 2147483648", "--frames"}, Case{"sim 1 --runs 0", "--runs"},
        Case{"sim 1 --runs -2", "--runs"}, Case{"sim 1 --jobs -1", "--jobs"},
        Case{"sim 1 --seed -7", "--seed"}, Case{"shot 1 --seed -1 --out /dev/null", "--seed"},
        Case{"play --seed +5", "--seed"}}) {
    ProgramOutput r = RunChipfall(c.args, true);
    EXPECT_NE(r.status, 0) << c.args;
    EXPECT_THAT(r.out, HasSubstr(std::string(c.option) + ": ")) << c.args;
    EXPECT_THAT(r.out, HasSubstr("is not a whole number from")) << c.args;
  }
  // The limits themselves are taken.
  ProgramOutput ok = RunChipfall("run 1 --seed 4294967295 --frames 0");
  EXPECT_EQ(ok.status, 0) << ok.out;
}

// The quotes keep a path with spaces together as one argument. The path itself must not contain a
// single quote.
std::string Quoted(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

/// Shipped level 1 without its tutorial: the cases below spoil entries at known lines.
std::string ShippedLevelText() {
  std::ifstream in(ShippedContent() / "Levels" / "level_01.xml", std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  // The search text includes the indentation, and the end includes the line break, so whole lines
  // are removed and no blank line is left to shift the numbers the cases expect.
  size_t from = text.find("    <exten type=\"Dialogue\">");
  size_t to = text.find("</exten>\n", from);
  // Without such a block the text is returned unchanged. Otherwise the end tag goes too: with from
  // at 100 and to at 300, 209 characters are erased, nine of them the tag and its line break.
  if (from != std::string::npos && to != std::string::npos)
    text.erase(from, to + std::string("</exten>\n").size() - from);
  return text;
}

// Changes the first match only. A missing match fails the test but returns the text unchanged, so
// that a level file that has been reworded shows up by the text that was sought.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

/// Bad level files: `check` refuses each with a FILE:LINE message, and `run` and `sim` refuse
/// to play it with the same message instead of building it.
class BadLevelFiles : public ::testing::Test {
 protected:
  struct Case {
    std::string file;
    std::string text;  // empty: made by the test (FIFO, link, folder)
    // It is appended straight to the file's path, hence the leading colon. Files refused before
    // parsing have no line number in it.
    std::string message;
  };
  std::vector<Case> Cases() {
    const std::string good = ShippedLevelText();
    const std::string firstSlot = "<slot position=\"(0, 0)\">";
    auto sized = [&](const std::string& size) {
      return Replaced(good, "size=\"(6, 6)\"", "size=\"(" + size + ")\"");
    };
    auto slotAt = [&](const std::string& at) {
      return Replaced(good, firstSlot, "<slot position=\"(" + at + ")\">");
    };
    std::vector<Case> c = {
        {"rule.xml", Replaced(good, "type=\"SwapRule\"", "type=\"NoRule\""),
         ":1: no level rule template is named \"NoRule\""},
        {"goal.xml", Replaced(good, "<goal type=\"StarsGoal\"/>", "<goal type=\"NoGoal\"/>"),
         ":6: no goal template is named \"NoGoal\""},
        {"piece.xml", Replaced(good, "<c name=\"SimpleChip\"", "<c name=\"NoChip\""),
         ":12: no piece template is named \"NoChip\""},
        {"extension.xml", Replaced(good, "<extensions>", "<extensions><exten type=\"NoWall\"/>"),
         ":8: no extension template is named \"NoWall\""},
        {"small.xml", sized("-6, 6"), ":1: board width -6 is not 4..12"},
        {"zero.xml", sized("0, 6"), ":1: board width 0 is not 4..12"},
        {"large.xml", sized("1000, 6"), ":1: board width 1000 is not 4..12"},
        {"huge.xml", sized("2000000000, 2000000000"), ":1: board width 2000000000 is not 4..12"},
        {"far.xml", slotAt("30000, 30000"),
         ":11: slot (30000, 30000) lies outside the level's area (0, 0) to (5, 5)"},
        {"edge.xml", slotAt("2147483647, 2147483647"),
         ":11: slot (2147483647, 2147483647) lies outside"},
        {"negative.xml", slotAt("-1, 0"), ":11: slot (-1, 0) lies outside"},
        {"twice.xml", Replaced(good, "<slot position=\"(1, 0)\">", firstSlot),
         ":16: a second slot at (0, 0) (the first is at line 11)"},
        {"moves.xml", Replaced(good, "moves=\"15\"", "moves=\"-15\""),
         ":1: moves -15 is not 1 or more"},
        {"number.xml", Replaced(good, "number=\"1\"", "number=\"0\""),
         ":1: level number 0 is not 1 or more"},
        {"two.xml", good + "<level/>\n",
         ":" + std::to_string(std::count(good.begin(), good.end(), '\n') + 1) +
             ": a second document <level> follows the first"},
        {"attribute.xml",
         Replaced(good, "path=\"Main\"", "path=\"" + std::string(10'000'000, 'x') + "\""),
         ": the file is larger than the limit of 1048576 bytes"},
        {"fifo.xml", "", ": the file is a FIFO, not a regular file"},
        {"zero-link.xml", "", ": the file is a character device, not a regular file"},
        {"folder.xml", "", ": the file is a folder, not a regular file"},
        {"bytes.xml", Replaced(good, "<c name=\"SimpleChip\"", "<c name=\"Chip\xFF\""),
         ":12: no piece template is named \"Chip\\xff\""},
    };
    // The added 9 covers the closing tag of eight characters and its line break, so the cut takes
    // whole lines.
    std::string slots =
        good.substr(good.find("  <slots>"), good.find("</slots>") + 9 - good.find("  <slots>"));
    // An empty element is reported at its own line, 10, whereas a missing one has no line and is
    // reported at the level's, 1.
    c.push_back(
        {"empty.xml", Replaced(good, slots, "  <slots/>\n"), ":10: the level has no slots"});
    c.push_back({"noslots.xml", Replaced(good, slots, ""), ":1: <level> has no <slots> element"});
    // The tags are balanced, so the nesting depth is the fault, not broken XML. A reader that
    // recursed once per element could run out of stack here.
    std::string deep = "<parameters>";
    for (int i = 0; i < 100000; ++i) deep += "<p>";
    for (int i = 0; i < 100000; ++i) deep += "</p>";
    c.push_back({"nested.xml", Replaced(good, "<parameters>", deep),
                 ":2: elements nest more than 16 deep"});
    return c;
  }
  // The first three kinds cannot be made by writing text, so they are told apart by file name.
  // Renaming one of those cases without changing this would write an empty regular file instead.
  void Make(const Case& c) {
    auto path = dir / c.file;
    if (c.file == "fifo.xml") {
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    } else if (c.file == "zero-link.xml") {
      // The link leads to a device whose data has no end, so the kind of the target must be
      // checked before reading.
      std::filesystem::create_symlink("/dev/zero", path);
    } else if (c.file == "folder.xml") {
      std::filesystem::create_directory(path);
    } else {
      std::ofstream(path, std::ios::binary) << c.text;
    }
  }
  testing::TempDir dir{"chipfall-bad-levels"};
};

TEST_F(BadLevelFiles, CheckRunAndSimRefuseEachWithTheCheckMessage) {
  for (const Case& c : Cases()) {
    Make(c);
    std::string path = (dir / c.file).string();
    std::string where = path + c.message;
    ProgramOutput check = RunChipfall("check " + Quoted(dir / c.file));
    // For check the status must be exactly 1, while run and sim need only fail.
    EXPECT_EQ(check.status, 1) << c.file;
    EXPECT_THAT(check.out, HasSubstr(where)) << c.file;
    ProgramOutput run = RunChipfall("run " + Quoted(dir / c.file), true);
    EXPECT_NE(run.status, 0) << c.file;
    EXPECT_THAT(run.out, HasSubstr(where)) << c.file;
    // The word belongs to the summary of a play, so its absence shows that the level was refused
    // before playing.
    EXPECT_THAT(run.out, ::testing::Not(HasSubstr("result"))) << c.file;
    ProgramOutput sim = RunChipfall("sim --runs 1 " + Quoted(dir / c.file), true);
    EXPECT_NE(sim.status, 0) << c.file;
    EXPECT_THAT(sim.out, HasSubstr(where)) << c.file;
  }
}

TEST_F(BadLevelFiles, ALevelThatCannotBeBuiltIsAnErrorNotAPlay) {
  // Content without a slot template: the level passes the check, but no board can be built.
  namespace fs = std::filesystem;
  fs::path content = dir / "content";
  fs::copy(ShippedContent(), content, fs::copy_options::recursive);
  std::ifstream in(content / "pieces.xml");
  std::string pieces((std::istreambuf_iterator<char>(in)), {});
  // The file is closed before it is opened again for writing, which empties it. The text is
  // already held in memory.
  in.close();
  std::ofstream(content / "pieces.xml")
      << std::regex_replace(pieces, std::regex("<template name=\"Slot\"[^>]*/>"), "");
  // The fault appears when the board is built, not in the check, so run still prints a result
  // line, marked as an error. The sim ends with 2 and gives no win rate.
  ProgramOutput run = RunChipfall("--content " + Quoted(content) + " run 1", true);
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.out, HasSubstr("result error"));
  EXPECT_THAT(run.out, HasSubstr("cannot be played: The slot template is missing"));
  ProgramOutput sim = RunChipfall("--content " + Quoted(content) + " sim --runs 2 1", true);
  EXPECT_EQ(sim.status, 2);
  EXPECT_THAT(sim.out, HasSubstr("level 1 cannot be played: The slot template is missing"));
  EXPECT_THAT(sim.out, ::testing::Not(HasSubstr("win rate")));
}

TEST_F(BadLevelFiles, TheContentFolderIsHonouredByEverySubcommand) {
  namespace fs = std::filesystem;
  // The option stands before the subcommand, and the missing folder must be reported whichever one
  // follows.
  for (const char* sub : {"check", "run 1", "sim --runs 1", "shot 1 --out /dev/null", "play"}) {
    ProgramOutput r = RunChipfall("--content " + Quoted(dir / "missing") + " " + sub, true);
    EXPECT_EQ(r.status, 1) << sub;
    EXPECT_THAT(r.out, HasSubstr("the content folder \"" + (dir / "missing").string() +
                                 "\" does not exist"))
        << sub;
  }
  // A content folder of its own: check looks at it, not at the shipped one.
  fs::path content = dir / "content";
  fs::copy(ShippedContent(), content, fs::copy_options::recursive);
  EXPECT_EQ(RunChipfall("--content " + Quoted(content) + " check").status, 0);
  // Counted before the broken level is added. With 15 shipped levels the run below asks for 16,
  // the number the broken one would have taken; counting later would ask for 17 and prove nothing.
  int shipped = 0;
  for (const auto& e : fs::directory_iterator(content / "Levels"))
    shipped += e.path().extension() == ".xml";
  std::ofstream(content / "Levels" / "level_99.xml")
      << Replaced(ShippedLevelText(), "moves=\"15\"", "moves=\"-1\"");
  ProgramOutput check = RunChipfall("--content " + Quoted(content) + " check");
  EXPECT_EQ(check.status, 1);
  EXPECT_THAT(check.out, HasSubstr("level_99.xml:1: moves -1 is not 1 or more"));
  EXPECT_EQ(RunChipfall("check").status, 0);  // the shipped content is still clean
  // run and sim play the folder's catalogue, in which the broken level is left out: the number
  // it would have had after the shipped levels names no level.
  ProgramOutput run =
      RunChipfall("--content " + Quoted(content) + " run " + std::to_string(shipped + 1));
  EXPECT_NE(run.status, 0);
}

TEST_F(BadLevelFiles, ALooseLevelIsCheckedAgainstTheShippedTemplatesAndSaysSo) {
  namespace fs = std::filesystem;
  // The Levels folder makes "mine" look like a content folder, but it holds no templates.
  fs::create_directories(dir / "mine" / "Levels");
  std::ofstream(dir / "mine" / "Levels" / "1.xml") << ShippedLevelText();
  ProgramOutput r = RunChipfall("check " + Quoted(dir / "mine" / "Levels" / "1.xml"));
  // Falling back to the shipped templates is a notice, not a finding, so the status stays 0
  // although something is printed.
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr((dir / "mine").string() + " has no template files"));
  EXPECT_THAT(r.out, HasSubstr("pieces.xml"));
  EXPECT_THAT(r.out, HasSubstr("board.xml"));
  std::ofstream(dir / "loose.xml") << ShippedLevelText();
  r = RunChipfall("check " + Quoted(dir / "loose.xml"));
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("not inside a content folder; checked against the templates"));
}

}  // namespace
}  // namespace chipfall::test
