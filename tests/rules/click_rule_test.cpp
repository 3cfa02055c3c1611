// The click rule on small boards: the group search, the bomb table, group taps with their bomb,
// bomb taps and mixes, moves, helpers and colour choice.
#include "rules/click_rule.h"

#include <gmock/gmock.h>

#include <map>

#include "board/bomb_mix.h"
#include "board/field_assistant.h"
#include "board/hit_context.h"
#include "board/project.h"
#include "board/slot_content.h"
#include "board/slot_generator.h"
#include "common/swap_board.h"
#include "common/test_mix.h"
#include "framework/urandom.h"
#include "pieces/chips/cross_bomb.h"
#include "pieces/chips/simple_bomb.h"
#include "pieces/chips/simple_chip.h"
#include "platform/platform_random.h"

namespace chipfall::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class ClickRuleTest : public PieceBoardTest {
 protected:
  void SetUp() override {
    PieceBoardTest::SetUp();
    field_ = std::make_unique<FieldAssistant>();
    // The only rule template, so the sessions of the tests play under it.
    Content::main->AddTemplate("ClickRule", std::make_unique<MatchClickRule>(), "Rules");
    AddTemplate<SimpleChip>("SimpleChip");
    AddTemplate<SimpleBomb>("SquareBomb");
    AddTemplate<SimpleBomb>("Rocket");
    AddTemplate<CrossBomb>("LineBombH", [](CrossBomb& b) { b.right = b.left = true; });
    AddTemplate<CrossBomb>("LineBombV", [](CrossBomb& b) { b.top = b.bottom = true; });
    Content::main->AddTemplate("ColoredTestBlock", std::make_unique<ColoredTestBlock>(), "Blocks");
    Content::main->AddTemplate("ClickTestMix", std::make_unique<TestMix>(), "Mixes");
    TestMix::log.clear();
    SlotGenerator::tables() = SlotGenerator::Tables{};
  }
  void TearDown() override {
    SlotGenerator::tables() = SlotGenerator::Tables{};
    LevelRule::feedback = nullptr;
    PieceBoardTest::TearDown();
    field_.reset();
  }

  /// Rows top first: 'r' 'g' 'b' 'y' 'p' 'o' a simple chip of that colour, 'u' a universal
  /// chip, '.' an empty slot, '#' a hole.
  void Board(const std::vector<std::string>& rows) {
    LetterBoard(rows, [this](int2 p, char letter) {
      if (auto color = LetterColor(letter)) Place<SimpleChip>("SimpleChip", p, *color);
      if (letter == 'u') Place<SimpleChip>("SimpleChip", p, ItemColor::Universal);
    });
    session().design().movesCount = 10;
  }

  static SessionInfo& session() { return *SessionInfo::current; }
  static MatchClickRule* rule() {
    return dynamic_cast<MatchClickRule*>(SessionInfo::current->rule.get());
  }
  static Slot* At(int2 p) { return Slot::HasSlot(p); }
  static void Play(PlayingMode mode) {
    session().SetPlaying(true);
    rule()->ForceMode(mode);
  }
  /// The rule's bomb table: one row.
  static MatchClickRule::Combination Row(const char* bomb, int minCount, int minV, int minH,
                                         bool vert = false, const char* helper = "") {
    MatchClickRule::Combination r;
    r.bomb = TemplateRef(bomb);
    r.minCount = minCount;
    r.minVCount = minV;
    r.minHCount = minH;
    r.vert = vert;
    r.helper = helper;
    return r;
  }
  /// Taps a slot in Wait and lets the tap's sequence and the pieces' destruction run out.
  void Tap(int2 p, int frames = 60) {
    Play(PlayingMode::Wait);
    rule()->StartRoutine(rule()->Match(At(p)));
    Frames(frames);
  }
  static const char* TemplateAt(int2 p) {
    IChip* c = At(p)->chip();
    return c && c->original ? c->original->name.c_str() : "";
  }
  static std::vector<int2> Cells(const std::vector<Slot*>& slots) { return Positions(slots); }

 private:
  std::unique_ptr<FieldAssistant> field_;
};

// ---- the group search

struct GroupCase {
  const char* name;
  std::vector<std::string> rows;
  int2 tap;
  std::vector<int2> group;  // in the flood fill's order
};

class GroupSearchTest : public ClickRuleTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupSearchTest, FindsTheConnectedPiecesInFloodFillOrder) {
  const GroupCase& c = GetParam();
  Board(c.rows);
  EXPECT_THAT(Cells(MatchClickRule::Matcher({}, At(c.tap))), ElementsAreArray(c.group));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, GroupSearchTest,
    ::testing::Values(
        GroupCase{"Lone", {"gbg", "brb", "gbg"}, {1, 1}, {{1, 1}}},
        // Right first, then up; a branch is followed to its end before the next side.
        GroupCase{"LOfFour", {"rgg", "rgg", "rrb"}, {0, 0}, {{0, 0}, {1, 0}, {0, 1}, {0, 2}}},
        // Diagonal neighbours are not part of a group.
        GroupCase{"Diagonal", {"rg", "gr"}, {0, 0}, {{0, 0}}},
        // A universal piece matches the red it was reached from and carries the group on
        // into the blue next to it; the green beyond the blue does not match blue.
        GroupCase{"UniversalBridge", {"rubbg"}, {0, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        GroupCase{"Hole", {"r#r", "rgr"}, {0, 1}, {{0, 1}, {0, 0}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ClickRuleTest, MoveSearchListsEveryGroupOfTwoOrMoreOnce) {
  Board({"rrg", "bgg", "byr"});
  auto groups = rule()->FindMoves();
  ASSERT_EQ(groups.size(), 3u);
  // Found from the first slot of each group in board order (column by column here): blue at
  // (0,0), red at (0,2), green at (1,1); the lone yellow and red are no groups.
  EXPECT_THAT(Cells(groups[0]), ElementsAre(int2{0, 0}, int2{0, 1}));
  EXPECT_THAT(Cells(groups[1]), ElementsAre(int2{0, 2}, int2{1, 2}));
  EXPECT_THAT(Cells(groups[2]), ElementsAre(int2{1, 1}, int2{2, 1}, int2{2, 2}));
  for (const auto& g : groups) EXPECT_EQ(Cells(g), Cells(MatchClickRule::Matcher({}, g.front())));
}

// ---- the bomb table

struct SuitCase {
  const char* name;
  MatchClickRule::Combination row;
  std::vector<std::string> rows;  // 'x' marks the group
  bool suitable;
};

class SuitableTest : public ClickRuleTest, public ::testing::WithParamInterface<SuitCase> {};

TEST_P(SuitableTest, ShapeAndSizeDecide) {
  const SuitCase& c = GetParam();
  std::vector<std::string> rows = c.rows;
  for (auto& r : rows)
    for (char& ch : r) ch = ch == 'x' ? 'r' : 'g';
  Board(rows);
  std::vector<Slot*> group;
  int h = static_cast<int>(c.rows.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < static_cast<int>(c.rows[0].size()); ++x)
      if (c.rows[h - 1 - y][x] == 'x') group.push_back(At({x, y}));
  EXPECT_EQ(c.row.IsSuitable(group), c.suitable);
  std::vector<ISlotContent*> pieces;
  for (Slot* s : group) pieces.push_back(s->GetCurrentContent());
  EXPECT_EQ(c.row.IsSuitable(pieces), c.suitable);
}

MatchClickRule::Combination R(int n, int v, int h, bool vert = false) {
  MatchClickRule::Combination r;
  r.minCount = n;
  r.minVCount = v;
  r.minHCount = h;
  r.vert = vert;
  return r;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SuitableTest,
    ::testing::Values(SuitCase{"DefaultLOfFour", R(4, 1, 1), {"x..", "x..", "xx."}, true},
                      SuitCase{"DefaultLineOfFive", R(4, 1, 1), {"xxxxx"}, false},
                      SuitCase{"DefaultSquare", R(4, 1, 1), {"xx", "xx"}, true},
                      SuitCase{"TooFew", R(5, 1, 1), {"x..", "x..", "xx."}, false},
                      SuitCase{"RowAcceptsARowOfFour", R(4, 0, 3), {"xxxx"}, true},
                      SuitCase{"RowRefusesASquare", R(4, 0, 3), {"xx", "xx"}, false},
                      // Unequal minimums: vert false wants a group wider than tall.
                      SuitCase{"WideForAWideRow", R(4, 0, 2), {"xxx.", ".x.."}, true},
                      SuitCase{"TallForAWideRow", R(4, 0, 2), {"x..", "xxx", "x.."}, false},
                      SuitCase{"TallForATallRow", R(4, 2, 0, true), {"x.", "xx", "x."}, true},
                      SuitCase{"EvenExtentsForATallRow", R(4, 1, 0, true), {"xx", "xx"}, true}),
    [](const auto& info) { return info.param.name; });

// ---- group taps

TEST_F(ClickRuleTest, ATappedLOfFourMakesItsBombAtTheTappedSlotAndSpendsOneMove) {
  Board({"rgg", "rgb", "rrb"});
  rule()->combinations = {Row("Rocket", 4, 1, 1)};
  Tap({0, 2});
  EXPECT_STREQ(TemplateAt({0, 2}), "Rocket");
  EXPECT_EQ(At({0, 2})->chip()->colorOr(), ItemColor::Red);
  for (int2 p : {int2{0, 1}, int2{0, 0}, int2{1, 0}})
    EXPECT_EQ(At(p)->chip(), nullptr) << p.ToString();
  EXPECT_EQ(session().GetMovesCount(), 9);
  EXPECT_EQ(rule()->matchDate, 1);
  EXPECT_FALSE(rule()->matching);
  // Four chips destroyed, one point each: the one the bomb replaced was scored once, as it
  // began to go.
  EXPECT_EQ(session().score, 4);
}

TEST_F(ClickRuleTest, ALineThatFitsNoRowMakesNoBombButIsDestroyed) {
  Board({"gbgb", "rrrr"});
  rule()->combinations = {Row("Rocket", 4, 1, 1)};
  Tap({1, 0});
  for (int x = 0; x < 4; ++x) EXPECT_EQ(At({x, 0})->chip(), nullptr) << x;
  EXPECT_EQ(session().GetMovesCount(), 9);
  EXPECT_EQ(session().score, 4);
}

TEST_F(ClickRuleTest, TheFirstSuitableRowDecidesTheBomb) {
  Board({"rrr", "rrr", "gbg"});
  rule()->combinations = {Row("SquareBomb", 7, 1, 1), Row("LineBombH", 5, 0, 2),
                          Row("Rocket", 4, 1, 1)};
  Tap({0, 1});
  EXPECT_STREQ(TemplateAt({0, 1}), "LineBombH");
}

TEST_F(ClickRuleTest, EveryPieceUnderTheNewBombIsAnnouncedOnce) {
  // Chips that take as long to go as the shipped ones: the bomb arrives while the chip in its
  // slot is still destroying.
  Board({"rgg", "rgb", "rrb"});
  for (Slot* s : Slot::all())
    if (IChip* c = s->chip()) c->animator.AddClip("Destroying", 0.3f);
  rule()->combinations = {Row("Rocket", 4, 1, 1)};
  std::map<ISlotContent*, int> announced;
  Project::onSlotContentPrepareToDestroy.Add([&](ISlotContent* p) { announced[p]++; }, this);
  std::vector<ISlotContent*> group;
  for (int2 p : {int2{0, 2}, int2{0, 1}, int2{0, 0}, int2{1, 0}}) group.push_back(At(p)->chip());
  Tap({0, 2});
  ASSERT_STREQ(TemplateAt({0, 2}), "Rocket");
  EXPECT_EQ(announced.size(), 4u);
  for (ISlotContent* c : group) EXPECT_EQ(announced[c], 1) << "a piece of the group";
  Project::onSlotContentPrepareToDestroy.RemoveOwner(this);
}

TEST_F(ClickRuleTest, TheGroupsChipsGatherAtTheBombSlotWhileTheyGo) {
  Board({"rgg", "rgb", "rrb"});
  rule()->combinations = {Row("Rocket", 4, 1, 1)};
  Ref<IChip> far(At({1, 0})->chip());
  float3 from = At({1, 0})->worldPosition();
  float3 to = At({0, 2})->worldPosition();
  Play(PlayingMode::Wait);
  rule()->StartRoutine(rule()->Match(At({0, 2})));
  Frames(2);
  ASSERT_TRUE(far.alive());
  // Part of the way from its own slot to the tapped one.
  float3 at = far->worldPosition();
  EXPECT_LT((at - to).length(), (from - to).length() - 0.01f);
  EXPECT_GT((at - to).length(), 0.01f);
  EXPECT_TRUE(rule()->matching);
  EXPECT_EQ(session().GetMovesCount(), 10) << "the move is spent when the chips have gathered";
}

TEST_F(ClickRuleTest, ATapOnAColouredBlockPutsTheBombUnderASimpleChipOfTheGroup) {
  Board({"rgg", "rgb", "rrb"});
  rule()->combinations = {Row("Rocket", 4, 1, 1)};
  Place<ColoredTestBlock>("ColoredTestBlock", {0, 2})->c = ItemColor::Red;
  PlatformRandom::Seed(5);
  Tap({0, 2});
  int rockets = 0;
  for (int2 p : {int2{0, 1}, int2{0, 0}, int2{1, 0}})
    if (std::string(TemplateAt(p)) == "Rocket") ++rockets;
  EXPECT_EQ(rockets, 1);
  EXPECT_NE(std::string(TemplateAt({0, 2})), "Rocket");
}

// ---- taps that do nothing

struct IdleCase {
  const char* name;
  std::vector<std::string> rows;
  int2 tap;
  PlayingMode mode;
};

class IdleTapTest : public ClickRuleTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(IdleTapTest, ChangesNothingAndSpendsNoMove) {
  const IdleCase& c = GetParam();
  Board(c.rows);
  Play(c.mode);
  rule()->StartRoutine(rule()->Match(At(c.tap)));
  Frames(30);
  EXPECT_EQ(session().GetMovesCount(), 10);
  EXPECT_EQ(rule()->mode, c.mode);
  EXPECT_EQ(rule()->matchDate, 0);
  for (Slot* s : Slot::all())
    if (c.rows[c.rows.size() - 1 - s->y()][s->x()] != '.') {
      EXPECT_NE(s->chip(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdleTapTest,
    ::testing::Values(IdleCase{"LoneChip", {"gbg", "brb", "gbg"}, {1, 1}, PlayingMode::Wait},
                      IdleCase{"EmptySlot", {"rr.", "gbg"}, {2, 1}, PlayingMode::Wait},
                      IdleCase{"OutsideWait", {"rrg", "gbb"}, {0, 1}, PlayingMode::Gravity}),
    [](const auto& info) { return info.param.name; });

TEST_F(ClickRuleTest, ATapOnASlotOutsideTheInteractiveOnesDoesNothing) {
  Board({"rrg", "gbb"});
  Slot::interactive = std::vector<int2>{{2, 0}};
  Tap({0, 1});
  EXPECT_EQ(session().GetMovesCount(), 10);
  EXPECT_NE(At({0, 1})->chip(), nullptr);
  Slot::interactive.reset();
}

// ---- bomb taps and mixes

TEST_F(ClickRuleTest, ATappedBombWithoutAPartnerGoesOffAndSpendsAMove) {
  Board({"gbg", "b.b", "gbg"});
  Place<SimpleBomb>("SquareBomb", {1, 1}, ItemColor::Red);
  Play(PlayingMode::Wait);
  rule()->StartRoutine(rule()->Match(At({1, 1})));
  Frames(1);
  EXPECT_EQ(session().GetMovesCount(), 9) << "a bomb tap spends its move at once";
  EXPECT_EQ(rule()->mode, PlayingMode::Matching);
  Frames(60);
  EXPECT_EQ(At({1, 1})->chip(), nullptr);
  EXPECT_FALSE(BlastHits().empty());
  for (int2 p : {int2{0, 0}, int2{1, 0}, int2{2, 2}})
    EXPECT_EQ(At(p)->chip(), nullptr) << p.ToString();
}

TEST_F(ClickRuleTest, ABombJustMadeByATapGoesOffWhenTapped) {
  Board({"rgg", "rgb", "rrb"});
  rule()->combinations = {Row("Rocket", 4, 1, 1)};
  Tap({0, 2});
  ASSERT_STREQ(TemplateAt({0, 2}), "Rocket");
  Tap({0, 2});
  EXPECT_EQ(session().GetMovesCount(), 8);
  EXPECT_EQ(At({0, 2})->chip(), nullptr);
}

TEST_F(ClickRuleTest, ATappedBombMixesWithTheFirstListedNeighbourAndPlaysMixNextGravity) {
  Board({"g.g", "b..", "gyg"});
  Place<CrossBomb>("LineBombV", {1, 1});
  Place<CrossBomb>("LineBombH", {1, 2});    // above: second in side order
  Place<SimpleBomb>("SquareBomb", {2, 1});  // right: first in side order, but not listed
  BombMix mix;
  mix.firstBomb = TemplateRef("LineBombH");
  mix.secondBomb = TemplateRef("LineBombV");
  mix.mix = TemplateRef("ClickTestMix");
  rule()->bombMixes = {mix};
  std::vector<std::string> feedback;
  LevelRule::feedback = [&](const std::string& n) { feedback.push_back(n); };
  IChip* moving = At({1, 2})->chip();
  float3 start = moving->worldPosition();
  Play(PlayingMode::Wait);
  rule()->StartRoutine(rule()->Match(At({1, 1})));
  Frames(6);
  EXPECT_EQ(session().GetMovesCount(), 9);
  EXPECT_TRUE(rule()->matching);
  EXPECT_TRUE(TestMix::log.empty()) << "the neighbour is still sliding";
  EXPECT_LT(moving->worldPosition().y, start.y);
  Frames(20);
  // The neighbour first: it is the one that moved.
  EXPECT_THAT(TestMix::log, ElementsAre("Prepare LineBombH LineBombV", "Activate"));
  EXPECT_EQ(At({1, 1})->chip(), nullptr);
  EXPECT_EQ(At({1, 2})->chip(), nullptr);
  EXPECT_TRUE(BlastHits().empty()) << "the two bombs are removed without their own blasts";
  EXPECT_STREQ(TemplateAt({2, 1}), "SquareBomb");
  EXPECT_FALSE(rule()->matching);
  EXPECT_EQ(rule()->matchDate, 1);
  EXPECT_TRUE(rule()->mixTrick);

  rule()->ForceMode(PlayingMode::Gravity);
  rule()->StartRoutine(rule()->SessionModes(PlayingMode::Gravity));
  Frames(2);
  EXPECT_THAT(feedback, ElementsAre("Mix"));
  EXPECT_FALSE(rule()->mixTrick);
}

// ---- moves, helpers, colours

TEST_F(ClickRuleTest, ABombOnABoardWithoutPairsIsStillAMove) {
  Board({"gbg", "brb", "gbg"});
  EXPECT_FALSE(rule()->IsThereAnyMoves());
  Place<SimpleBomb>("SquareBomb", {1, 1}, ItemColor::Red);
  EXPECT_TRUE(rule()->IsThereAnyMoves());
  EXPECT_FALSE(rule()->IsThereAnySolutions());
}

TEST_F(ClickRuleTest, ABombUnderABlockIsNoMove) {
  Board({"gbg", "brb", "gbg"});
  Place<SimpleBomb>("SquareBomb", {1, 1}, ItemColor::Red);
  Place<ColoredTestBlock>("ColoredTestBlock", {1, 1})->c = ItemColor::Red;
  // A tap reaches the block: nothing can be played, so the board must be shuffled.
  EXPECT_FALSE(rule()->IsThereAnyMoves());
  Tap({1, 1});
  EXPECT_EQ(session().GetMovesCount(), 10);
  EXPECT_STREQ(TemplateAt({1, 1}), "SquareBomb") << "the bomb stays under its block";
}

TEST_F(ClickRuleTest, HelpersMarkEveryPieceOfAGroupThatWouldLeaveABomb) {
  Board({"rgg", "rgb", "rrb"});
  rule()->combinations = {Row("Rocket", 4, 1, 1, false, "RocketHelper")};
  rule()->ShowHelpers();
  for (int2 p : {int2{0, 2}, int2{0, 1}, int2{0, 0}, int2{1, 0}}) {
    const std::string* h = rule()->HelperOf(At(p)->chip());
    ASSERT_NE(h, nullptr) << p.ToString();
    EXPECT_EQ(*h, "RocketHelper");
  }
  // The green group of three and the blue pair leave no bomb.
  for (int2 p : {int2{1, 1}, int2{1, 2}, int2{2, 2}, int2{2, 0}})
    EXPECT_EQ(rule()->HelperOf(At(p)->chip()), nullptr) << p.ToString();
  rule()->HideHelpers();
  EXPECT_EQ(rule()->HelperOf(At({0, 0})->chip()), nullptr);
  EXPECT_TRUE(rule()->helpers().empty());
}

TEST_F(ClickRuleTest, WaitShowsTheHelpersAndMatchingHidesThem) {
  Board({"rgg", "rgb", "rrb"});
  rule()->combinations = {Row("Rocket", 4, 1, 1, false, "RocketHelper")};
  Play(PlayingMode::Wait);
  rule()->StartRoutine(rule()->SessionModes(PlayingMode::Wait));
  Frames(1);
  EXPECT_EQ(rule()->helpers().size(), 4u);
  rule()->StartRoutine(rule()->SessionModes(PlayingMode::Matching));
  Frames(1);
  EXPECT_TRUE(rule()->helpers().empty());
}

TEST_F(ClickRuleTest, ColourGenerationByType) {
  Board({"rg"});
  using G = LevelRule::GenerationType;
  std::map<Side, ItemColor> nears{{Side::Left, ItemColor::Red},
                                  {Side::TopLeft, ItemColor::Blue},
                                  {Side::Top, ItemColor::Green}};
  std::vector<ItemColor> all{ItemColor::Red, ItemColor::Green, ItemColor::Blue};
  // Diagonal neighbours do not count.
  EXPECT_THAT(rule()->ColorGeneration(all, nears, G::AllUnkonwn), ElementsAre(ItemColor::Blue));
  EXPECT_TRUE(rule()->ColorGeneration(all, nears, G::EvenFinal).empty());
  PlatformRandom::Seed(3);
  for (int i = 0; i < 20; ++i) {
    auto even = rule()->ColorGeneration(all, nears, G::EvenSlots);
    ASSERT_EQ(even.size(), 1u);
    EXPECT_THAT(all, ::testing::Contains(even[0]));
    // Without candidates a colour of the neighbours is taken.
    auto odd = rule()->ColorGeneration({}, nears, G::OddSlots);
    ASSERT_EQ(odd.size(), 1u);
    EXPECT_THAT((std::vector<ItemColor>{ItemColor::Red, ItemColor::Blue, ItemColor::Green}),
                ::testing::Contains(odd[0]));
  }
}

}  // namespace
}  // namespace chipfall::test
