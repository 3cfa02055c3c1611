// A swap-rule board with the remote bombs, their strikes and the mixes registered, for the
// remote-bomb, mix and effect tests.
#pragma once

#include <algorithm>
#include <vector>

#include "board/gravity_lockers.h"
#include "common/swap_board.h"
#include "pieces/effects/node_effect.h"
#include "pieces/effects/rocket_effect.h"
#include "pieces/mixes/chip_mix.h"
#include "pieces/remote/node_bomb.h"
#include "pieces/remote/rocket_chip.h"

namespace chipfall::test {

class RemoteBoardTest : public SwapBoardTest {
 protected:
  void SetUp() override {
    SwapBoardTest::SetUp();
    // Node strikes land exactly half a second after launch, without a bend.
    AddTemplate<NodeEffect>("NodeStrike", [](NodeEffect& e) { e.speed = FloatRange(2, 2); });
    auto strikes = [](NodeBomb& b) { b.rocketEffect = TemplateRef("NodeStrike"); };
    AddTemplate<ColoredNodeBomb>("ColorBomb", strikes);
    AddTemplate<NodeBomb>("NodeBomb", strikes);
    AddTemplate<NodeGrayBomb>("GrayNodeBomb", strikes);
    AddTemplate<RocketChip>("Rocket",
                            [](RocketChip& r) { r.mixingNodeEffect = TemplateRef("NodeStrike"); });
    Content::main->AddTemplate("MixableMix", std::make_unique<IMixableChipMix>(), "Mixes");
    Content::main->AddTemplate("BigExplosion", std::make_unique<BigExplosionMix>(), "Mixes");
    RocketChip::stack.clear();
  }
  void TearDown() override {
    RocketChip::stack.clear();
    SwapBoardTest::TearDown();
  }

  /// Clears the board for the next case of a table.
  static void NextCase() {
    ILiveContent::KillEverything();
    SceneObject::DestroyPending();
    Slot::all().Clear();
    Slot::allActive().Clear();
    GravityLockers::Clear();
    RocketChip::stack.clear();
    HitProbe::log.clear();
  }
  /// Positions hit with a Matching context, in hit order.
  static std::vector<int2> MatchingHits() {
    std::vector<int2> out;
    for (auto& h : HitProbe::log)
      if (h.context && h.context->reason == HitReason::Matching) out.push_back(h.position);
    return out;
  }
  static std::vector<int2> Sorted(std::vector<int2> v) {
    std::sort(v.begin(), v.end(),
              [](int2 a, int2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return v;
  }
  /// Every slot whose chip has the colour, in board order.
  static std::vector<int2> SlotsOf(ItemColor color) {
    std::vector<int2> out;
    for (Slot* s : Slot::allActive())
      if (s->chip() && s->chip()->colorOr() == color) out.push_back(s->position);
    return out;
  }
  /// Runs a piece's mixing logic with `second` as its partner, as a mix would.
  static void Mix(IMixable* piece, IChip* second) { Scheduler::Start(piece->Mixing(second)); }
  /// Adds a mix row to the rule.
  void AddMix(const char* a, const char* b, const char* mix) {
    BombMix m;
    m.firstBomb = TemplateRef(a);
    m.secondBomb = TemplateRef(b);
    m.mix = TemplateRef(mix);
    rule()->bombMixes.push_back(m);
  }
};

}  // namespace chipfall::test
