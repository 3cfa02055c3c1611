// Session state: moves, score and stars, goals, the colour mask and the bake's colours.
#include "board/session_info.h"

#include <gmock/gmock.h>

#include "common/game_fixture.h"
#include "level/level_assistant.h"
#include "level/level_design.h"
#include "platform/log.h"
#include "platform/platform_random.h"

#include <fstream>
#include <set>

namespace chipfall::test {
namespace {

// These tests build a SessionInfo straight from a level design and read its state, without
// starting play. Design adds the level text, makes the game and looks the level up as "1"; the
// session built from it then picks its colour mask and fills the open cells while it is
// constructed. For that reason a seed or a log capture has to be in place before the constructor
// runs. Most tests vary the small board from Plain, and the last one loads the shipped levels
// instead.
class SessionInfoTest : public GameTest {
 protected:
  std::shared_ptr<LevelDesign> Design(const LevelText& l) {
    AddLevel(l);
    auto& g = MakeGame();
    return g.FindLevel("1", nullptr);
  }
  // The thresholds are small so that a test can step just below, onto and just past each of them
  // with a few points.
  static LevelText Plain(int colors = 4) {
    LevelText l;
    l.rows = {"????", "????", "????", "????"};
    l.colors = colors;
    l.star1 = 10;
    l.star2 = 20;
    l.star3 = 30;
    return l;
  }
};

TEST_F(SessionInfoTest, MovesBurnDownToZeroAndNoFurther) {
  LevelText l = Plain();
  l.moves = 1;
  SessionInfo s(*Design(l));
  EXPECT_FALSE(s.OutOfLimit());
  EXPECT_TRUE(s.BurnMove());
  EXPECT_EQ(s.GetMovesCount(), 0);
  // The second burn finds no move left: it returns false and the count stays at 0 instead of going
  // to -1.
  EXPECT_FALSE(s.BurnMove());
  EXPECT_EQ(s.GetMovesCount(), 0);
  EXPECT_TRUE(s.OutOfLimit());
}

TEST_F(SessionInfoTest, StarsCountFromTheThresholdsAndAnnounceOnce) {
  SessionInfo s(*Design(Plain()));
  int reached = 0;
  Project::onReachedTheStar.Add([&] { ++reached; });
  // A score equal to the first threshold already earns the star, so the comparison is inclusive.
  s.AddScorePoint(10);
  EXPECT_EQ(s.GetStarCount(), 1);
  EXPECT_EQ(reached, 1);
  // 10 + 9 = 19 is one short of the second star at 20, so nothing is announced.
  s.AddScorePoint(9);
  EXPECT_EQ(reached, 1);
  s.AddScorePoint(1);  // exactly the second threshold
  EXPECT_EQ(s.GetStarCount(), 2);
  EXPECT_EQ(reached, 2);
  // At 21 the second star is already held and the third needs 30, so the count of announcements
  // stays at 2.
  s.AddScorePoint(1);
  EXPECT_EQ(reached, 2);
}

TEST_F(SessionInfoTest, WithoutGoalsTheTargetIsComplete) {
  LevelText l = Plain();
  l.goals = "";
  SessionInfo s(*Design(l));
  EXPECT_TRUE(s.goals.empty());
  // With no goal left unmet the target counts as complete from the start, and it must not count as
  // failed as well.
  EXPECT_TRUE(s.IsCompleteTarget());
  EXPECT_FALSE(s.IsFaildedTarget());
}

TEST_F(SessionInfoTest, TheSameSeedGivesTheSameMask) {
  auto design = Design(Plain());
  std::set<std::vector<std::pair<ItemColor, ItemColor>>> masks;
  // Seed 9 comes twice in a row: the first pass only stores its mask, and the second must find the
  // same pairs in the set.
  for (int seed : {9, 9, 100, 500}) {
    Project::randomSeed = seed;
    SessionInfo s(*design);
    if (seed == 9) {
      if (!masks.empty()) {
        EXPECT_TRUE(masks.count(s.colorMask.pairs()));
      }
    }
    masks.insert(s.colorMask.pairs());
    // The seed changes only what the colours map to. The keys are the first four colours in a
    // fixed order, since the level has four.
    EXPECT_THAT(s.colorMask.Keys(), ::testing::ElementsAre(ItemColor::Red, ItemColor::Green,
                                                           ItemColor::Blue, ItemColor::Yellow));
  }
  // A size of 1 would mean that the seed has no effect on the mask.
  EXPECT_GT(masks.size(), 1u);
}

TEST_F(SessionInfoTest, ColoursBeyondTheLevelsCountBecomeRed) {
  LevelText l = Plain(3);
  l.rows = {"rp??", "????", "????", "????"};
  SessionInfo s(*Design(l));
  auto& slots = s.design().slots;
  // The position is searched for rather than computed, and Unknown comes back when no slot has it.
  auto colorAt = [&](int2 p) {
    for (auto& st : slots)
      if (st.position == p) return (*st.chip())["color"].ItemColor;
    return ItemColor::Unknown;
  };
  // The top text row is y = 3. Its "r" is among the three colours of the level and goes through
  // the mask, while "p" is not and becomes plain Red, whatever Red itself is mapped to.
  EXPECT_EQ(colorAt({0, 3}), s.colorMask.Get(ItemColor::Red));
  EXPECT_EQ(colorAt({1, 3}), ItemColor::Red);
  // The catalogue's design keeps the designer's colours.
  EXPECT_EQ((*LevelAssistant::main->GetDesign(1)->slots[13].chip())["color"].ItemColor,
            ItemColor::Purple);
}

TEST_F(SessionInfoTest, SevenColoursAreCutToSixWithAnError) {
  LevelText l = Plain(7);
  MakeGame();
  auto design = UncheckedDesign(l);  // the level check refuses 7 colours
  // The capture starts before the session is built because the error is logged by the constructor.
  LogCapture log;
  SessionInfo s(*design);
  EXPECT_EQ(s.colorMask.size(), 6u);
  EXPECT_TRUE(log.Contains("7 colours", LogLevel::Error));
}

// The bake chooses open colours against ready matches. Its passes fall back to a random colour
// where every colour touches the cell, so a rare board still starts with a match; a broken pass
// would make them common.
TEST_F(SessionInfoTest, ShippedLevelsRarelyBakeAReadyMatch) {
  int bakes = 0, withMatch = 0;
  for (auto& e : std::filesystem::directory_iterator(ShippedContent() / "Levels")) {
    std::ifstream in(e.path());
    AddLevelText(e.path().filename().string(), std::string((std::istreambuf_iterator<char>(in)),
                                                           std::istreambuf_iterator<char>()));
  }
  auto& g = MakeGame();
  for (int level = 1; level <= LevelAssistant::main->count(); ++level) {
    auto design = g.FindLevel(std::to_string(level), nullptr);
    for (int seed = 9; seed < 29; ++seed) {
      // Both generators are seeded for every bake, so a failing level and seed can be run again
      // with the same board.
      Project::randomSeed = seed;
      PlatformRandom::Seed(static_cast<uint64_t>(seed));
      SessionInfo s(*design);
      std::map<int2, ItemColor> colors;
      // Colourless chips (stones, lava) say so in their entries and take no colour.
      for (auto& st : s.design().slots)
        if (SlotContent* c = st.current();
            c && c->HasParameter("color") && (*c)["color"].ItemColor != ItemColor::Uncolored)
          colors[st.position] = (*c)["color"].ItemColor;
      // A cell that is missing or colourless equals nothing, so it breaks a line or a square.
      auto same = [&](int2 a, int2 b) {
        auto i = colors.find(a), j = colors.find(b);
        return i != colors.end() && j != colors.end() && i->second == j->second;
      };
      bool match = false;
      // Looking right and up from each cell is enough: every line of three has a leftmost or
      // lowest cell, and every square has a lower left one.
      for (auto& [p, c] : colors) {
        ASSERT_TRUE(ItemColorUtils::IsPhysicalColor(c)) << level << " " << p.ToString();
        match |= same(p, p + int2{1, 0}) && same(p, p + int2{2, 0});
        match |= same(p, p + int2{0, 1}) && same(p, p + int2{0, 2});
        match |= same(p, p + int2{1, 0}) && same(p, p + int2{0, 1}) && same(p, p + int2{1, 1});
      }
      ++bakes;
      // A board counts once, however many matches it holds.
      withMatch += match;
    }
  }
  // With 20 seeds a level this needs at least 16 levels, so an empty or half-read folder cannot
  // pass unnoticed.
  EXPECT_GT(bakes, 300);
  // Fewer than one board in a hundred may start with a match: of 320 bakes 3 pass (300 < 320) and
  // 4 fail (400 > 320).
  EXPECT_LT(withMatch * 100, bakes) << withMatch << " of " << bakes << " boards start with a match";
}

}  // namespace
}  // namespace chipfall::test
