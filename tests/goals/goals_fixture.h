// A small playable world for the goal and bonus tests: test pieces, a test rule, a board.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/field_assistant.h"
#include "board/gravity_lockers.h"
#include "board/level_goal.h"
#include "board/level_rule.h"
#include "board/piece_capabilities.h"
#include "board/project.h"
#include "board/score_effect.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "board/slot_content.h"
#include "common/headless.h"
#include "framework/content.h"
#include "goals/register_goals.h"
#include "level/level_design.h"
#include "platform/xml.h"

namespace chipfall::test {

/// A plain coloured chip: destroyed after 0.1 s, worth 10 points.
class TestChip : public IChip, public IColored, public IDestroyable, public IDefaultSlotContent {
  CHIPFALL_LIVE_CLASS(TestChip)
 public:
  ItemColor color_ = ItemColor::Red;
  ItemColor color() const override { return color_; }
  void SetColor(ItemColor c) override { color_ = c; }
  Routine Destroying() override { co_yield Wait::Seconds{0.1}; }
  int destroyReward() const override { return 10; }
  bool CanBeSetInNewSlot(const LevelDesign&, const SlotSettings&) override { return true; }
};

/// A bomb that only destroys itself when set off; counts how often that happened.
class TestBomb : public IChip, public IColored, public IBomb {
  CHIPFALL_LIVE_CLASS(TestBomb)
 public:
  static inline thread_local int explosions = 0;
  ItemColor color_ = ItemColor::Red;
  ItemColor color() const override { return color_; }
  void SetColor(ItemColor c) override { color_ = c; }
  Routine Destroying() override { co_yield Wait::Seconds{0.1}; }
  int destroyReward() const override { return 50; }
  void Explode() override {
    ++explosions;
    StartDestroying();
  }
};

/// A rule that only carries its settings (the tests drive the modes themselves).
class TestRule : public LevelRule {
 public:
  // The rule's reactor list holds sequences and cannot be copied: copy the settings only.
  std::unique_ptr<ILiveContent> Clone() const override {
    auto copy = std::make_unique<TestRule>();
    copy->name = name;
    copy->scoreBonus = scoreBonus;
    return copy;
  }
  const char* ClassName() const override { return "TestRule"; }
  void Control(bool, bool, bool, float2) override {}
  bool IsThereAnyMoves() override { return true; }
  bool IsThereAnySolutions() override { return false; }
  std::vector<ItemColor> ColorGeneration(const std::vector<ItemColor>& colors,
                                         const std::map<Side, ItemColor>&,
                                         GenerationType) override {
    return colors;
  }
};

class GoalsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Project::ClearDelegates();
    ScoreEffect::Clear();  // a game of an earlier test may have left score pop-ups
    RegisterGoalClasses();
    ClassFactory::Register<Slot>("Slot");
    ClassFactory::Register<TestChip>("TestChip");
    ClassFactory::Register<TestBomb>("TestBomb");
    ClassFactory::Register<TestRule>("TestRule");
    content = std::make_unique<Content>();
    project = std::make_unique<Project>();
    field = std::make_unique<FieldAssistant>();
    content->AddTemplate("Slot", std::make_unique<Slot>());
    content->AddTemplate("TestRule", std::make_unique<TestRule>());
    content->AddTemplate("SimpleChip", std::make_unique<TestChip>());
    for (const char* bomb : {"LineBombH", "LineBombV", "SquareBomb"})
      content->AddTemplate(bomb, std::make_unique<TestBomb>());
    loadErrors = content->LoadDocument(
        LoadXmlFile(std::filesystem::path(CHIPFALL_TEST_DIR) / ".." / "content" / "goals.xml"));
    TestBomb::explosions = 0;
  }
  void TearDown() override {
    EngineTest::TearDown();
    SessionInfo::current.reset();
    Slot::all().Clear();
    Slot::allActive().Clear();
    GravityLockers::Clear();
    ScoreEffect::Clear();
    Project::ClearDelegates();
    field.reset();
    project.reset();
    content.reset();
  }

  /// A design of the given size with thresholds 100/200/300, its goals given as template
  /// names with their parameters.
  static std::shared_ptr<LevelDesign> Design(int2 size = {3, 3}) {
    auto design = std::make_shared<LevelDesign>();
    design->number = 1;
    design->type = TemplateRef("TestRule");
    design->fieldSize = size;
    design->colorCount = 4;
    return design;
  }
  static LevelGoalInfo& AddGoal(LevelDesign& design, const std::string& goalTemplate) {
    design.goals.emplace_back(TemplateRef(goalTemplate));
    return design.goals.back();
  }
  /// Makes the design's session current (baked: rule and goals exist).
  SessionInfo& Start(const LevelDesign& design) {
    SessionInfo::current = std::make_shared<SessionInfo>(design);
    SessionInfo::current->SetPlaying(true);
    return *SessionInfo::current;
  }
  /// Fills the whole active area with plain chips of the given real colour.
  static void BuildBoard(ItemColor color = ItemColor::Red) {
    area a = SessionInfo::current->activeArea();
    for (int2 p : a.GetPoints()) {
      auto* slot = Content::Emit<Slot>("Slot");
      slot->position = p;
      slot->localPosition = FieldAssistant::SlotCenter(p);
      Slot::all().Add(slot);
      auto* chip = Content::Emit<TestChip>("SimpleChip");
      chip->color_ = color;
      chip->Setup(slot);
    }
    Slot::InitializeAll();
  }
  /// A 3 x 3 level with a stars goal and `moves` moves, started on a full board of `color`
  /// chips: where a completion bonus starts from.
  SessionInfo& StartWithMoves(int moves, ItemColor color = ItemColor::Red) {
    auto design = Design();
    design->movesCount = moves;
    AddGoal(*design, "StarsGoal");
    auto& session = Start(*design);
    BuildBoard(color);
    return session;
  }
  template <class T>
  static T* Goal(size_t index = 0) {
    return dynamic_cast<T*>(SessionInfo::current->goals.at(index));
  }
  /// Runs frames until the sequence ends (or `maxFrames` pass); true when it ended.
  static bool RunToEnd(Routine routine, int maxFrames = 6000) {
    TaskId id = Scheduler::Start(std::move(routine));
    return FrameLoop::RunUntil([id] { return !Scheduler::IsRunning(id); }, maxFrames);
  }

  std::unique_ptr<Content> content;
  std::unique_ptr<Project> project;
  std::unique_ptr<FieldAssistant> field;
  std::vector<std::string> loadErrors;
};

}  // namespace chipfall::test
