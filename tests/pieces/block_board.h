// A swap-rule board with the block and modifier templates, for the tests of those pieces.
#pragma once

#include <string>
#include <vector>

#include "board/score_effect.h"
#include "common/swap_board.h"
#include "pieces/blocks/ice.h"
#include "pieces/blocks/lock_block.h"
#include "pieces/blocks/sandwich.h"
#include "pieces/blocks/shell.h"
#include "pieces/blocks/undead_blocker.h"
#include "pieces/extra_chips/pearl.h"
#include "pieces/modifiers/dirt.h"
#include "pieces/modifiers/glass.h"
#include "pieces/modifiers/gummy_bear.h"
#include "pieces/modifiers/teleport.h"

namespace chipfall::test {

class BlockBoardTest : public SwapBoardTest {
 protected:
  void SetUp() override {
    SwapBoardTest::SetUp();
    Ice::crushed = false;
    ScoreEffect::Clear();
    AddTemplate<Ice>("Ice");
    AddTemplate<Sandwich>("Sandwich");
    AddTemplate<LockBlock>("LockBlock");
    AddTemplate<UndeadBlocker>("UndeadBlocker");
    AddTemplate<Pearl>("Pearl");
    AddTemplate<Shell>("Shell", [](Shell& s) { s.reference = TemplateRef("Pearl"); });
    AddTemplate<Dirt>("Dirt");
    AddTemplate<Glass>("Glass");
    AddTemplate<Teleport>("Teleport");
    AddTemplate<GummyBear>("GummyBear");
  }
  void TearDown() override {
    Ice::crushed = false;
    SwapBoardTest::TearDown();
  }

  /// A piece of the named template in the slot at `p` (colourless pieces keep no colour).
  template <class T>
  T* Put(const char* name, int2 p) {
    auto* piece = Content::Emit<T>(name);
    piece->Setup(At(p));
    return piece;
  }
  template <class T>
  T* PutLayered(const char* name, int2 p, int layers) {
    T* piece = Put<T>(name, p);
    piece->SetLayer(layers);
    return piece;
  }
  /// A multi-slot piece anchored at `p`.
  template <class T>
  T* PutBig(const char* name, int2 p) {
    auto* piece = Content::Emit<T>(name);
    piece->BigSetup(At(p));
    if (auto* n = CachedCast<INeedToBeSetup>(piece)) n->OnSetup(piece->slot);
    return piece;
  }
  /// Sum of the floating scores shown since the last clear.
  static int ShownScore() {
    int sum = 0;
    for (auto& e : ScoreEffect::Active()) sum += e.score;
    return sum;
  }
  /// A blast with its own group, hitting the listed slots as a bomb does.
  static int Blast(std::vector<int2> cells) {
    std::vector<Slot*> group;
    for (int2 c : cells) group.push_back(At(c));
    auto ctx = HitContext::Make(group, HitReason::BombExplosion);
    int sum = 0;
    for (Slot* s : group) sum += s->HitAndScore(ctx);
    return sum;
  }
  /// Runs one reaction pass to its end, a frame per wait; the last result it yielded
  /// (Complete when it yielded none).
  static ReactionResult RunPass(Routine pass) {
    ReactionResult result = ReactionResult::Complete;
    for (int i = 0; i < 600 && pass.Resume(); ++i) {
      if (pass.current().Is<ReactionResult>())
        result = pass.current().As<ReactionResult>();
      else
        Frames(1);
    }
    return result;
  }
};

}  // namespace chipfall::test
