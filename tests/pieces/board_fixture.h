// A small live board for the piece tests: registry, session, slots with hit probes, pieces.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/field_assistant.h"
#include "board/gravity_lockers.h"
#include "board/hit_context.h"
#include "board/level_rule.h"
#include "board/piece_capabilities.h"
#include "board/project.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "board/slot_content.h"
#include "common/headless.h"
#include "framework/content.h"
#include "level/level_design.h"
#include "pieces/register_pieces.h"
#include "platform/game_time.h"
#include "platform/log.h"

namespace chipfall::test {

/// A rule that only has a class name.
class NamedRule : public LevelRule {
 public:
  explicit NamedRule(std::string n) : className_(std::move(n)) {}
  std::unique_ptr<ILiveContent> Clone() const override {
    return std::make_unique<NamedRule>(className_);
  }
  const char* ClassName() const override { return className_.c_str(); }
  void Control(bool, bool, bool, float2) override {}
  bool IsThereAnyMoves() override { return true; }
  bool IsThereAnySolutions() override { return true; }
  std::vector<ItemColor> ColorGeneration(const std::vector<ItemColor>& colors,
                                         const std::map<Side, ItemColor>&,
                                         GenerationType) override {
    return colors;
  }

 private:
  std::string className_;
};

/// One hit that reached a slot.
struct HitRecord {
  int2 position;
  double time = 0;
  HitContextPtr context;
};

/// A modifier that only writes down the hits its slot takes.
class HitProbe : public ISlotModifier {
  CHIPFALL_LIVE_CLASS(HitProbe)
 public:
  static inline thread_local std::vector<HitRecord> log;
  int Hit(const HitContextPtr& context) override {
    log.push_back({slot ? slot->position : int2{}, GameTime::time(), context});
    return 0;
  }
};

class PieceBoardTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterPieceClasses();
    content_ = std::make_unique<Content>();
    project_ = std::make_unique<Project>();
    Content::main->AddTemplate("Slot", std::make_unique<Slot>(), "Board");
    Content::main->AddTemplate("HitProbe", std::make_unique<HitProbe>());
    HitProbe::log.clear();
    // Sessions made without a rule template say so in the log; the tests do not need to hear it.
    Log::MuteDefaultSink(true);
  }

  void TearDown() override {
    EngineTest::TearDown();
    Slot::all().Clear();
    Slot::allActive().Clear();
    SessionInfo::current.reset();
    GravityLockers::Clear();
    Project::ClearDelegates();
    HitProbe::log.clear();
    project_.reset();
    content_.reset();
    Log::MuteDefaultSink(false);
  }

  /// A template made in code; `setup` adjusts its prototype.
  template <class T, class F>
  T* AddTemplate(const char* name, F&& setup) {
    auto proto = std::make_unique<T>();
    setup(*proto);
    T* raw = proto.get();
    Content::main->AddTemplate(name, std::move(proto), "Chips");
    return raw;
  }
  template <class T>
  T* AddTemplate(const char* name) {
    return AddTemplate<T>(name, [](T&) {});
  }

  /// A width x height session and board with a probe in every slot except the holes.
  void MakeBoard(int width, int height, std::vector<int2> holes = {}) {
    LevelDesign design;
    design.fieldSize = {width, height};
    SessionInfo::current = std::make_shared<SessionInfo>(design);
    for (int x = 0; x < width; ++x) {
      for (int y = 0; y < height; ++y) {
        int2 p{x, y};
        if (std::find(holes.begin(), holes.end(), p) != holes.end()) continue;
        auto* slot = Content::Emit<Slot>("Slot");
        slot->position = p;
        slot->localPosition = FieldAssistant::SlotCenter(p);
        Slot::all().Add(slot);
        Content::Emit<HitProbe>("HitProbe")->Setup(slot);
      }
    }
    Slot::InitializeAll();
  }

  /// A board drawn as rows of letters, top row first: '#' is a hole, and every other letter is
  /// handed to `place` with its position once the board is made (bottom row first, left to
  /// right).
  template <class F>
  void LetterBoard(const std::vector<std::string>& rows, F&& place) {
    int h = static_cast<int>(rows.size());
    int w = static_cast<int>(rows[0].size());
    std::vector<int2> holes;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (rows[h - 1 - y][x] == '#') holes.push_back({x, y});
    MakeBoard(w, h, holes);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) place(int2{x, y}, rows[h - 1 - y][x]);
  }

  /// The real colour a board letter stands for ('r' 'g' 'b' 'y' 'p' 'o'), if any.
  static std::optional<ItemColor> LetterColor(char letter) {
    static const std::string letters = "rgbypo";
    auto i = letters.find(letter);
    if (i == std::string::npos) return std::nullopt;
    return static_cast<ItemColor>(i);
  }

  /// A piece of the named template standing in the slot at `p`.
  template <class T>
  T* Place(const char* name, int2 p, ItemColor color = ItemColor::Red) {
    auto* piece = Content::Emit<T>(name);
    piece->Setup(Slot::all().Get(p));
    if (IColored* c = piece->colored()) c->SetColor(color);
    return piece;
  }

  /// The hits that came with a bomb blast, in the order they happened.
  static std::vector<HitRecord> BlastHits() {
    std::vector<HitRecord> out;
    for (auto& h : HitProbe::log)
      if (h.context && h.context->reason == HitReason::BombExplosion) out.push_back(h);
    return out;
  }
  static std::vector<int2> Positions(const std::vector<HitRecord>& hits) {
    std::vector<int2> out;
    for (auto& h : hits) out.push_back(h.position);
    return out;
  }
  static std::vector<int2> Positions(const std::vector<Slot*>& slots) {
    std::vector<int2> out;
    for (Slot* s : slots) out.push_back(s->position);
    return out;
  }

 private:
  std::unique_ptr<Content> content_;
  std::unique_ptr<Project> project_;
};

}  // namespace chipfall::test
