// A swap-rule board with the special-chip templates, for the tests of those chips and their
// reactions.
#pragma once

#include <vector>

#include "board/playing_mode.h"
#include "pieces/block_board.h"
#include "pieces/extra_chips/dynamite.h"
#include "pieces/extra_chips/lava_chip.h"
#include "pieces/extra_chips/life_buoy_chip.h"
#include "pieces/extra_chips/stone_chip.h"

namespace chipfall::test {

class ExtraChipsBoardTest : public BlockBoardTest {
 protected:
  void SetUp() override {
    BlockBoardTest::SetUp();
    LavaChip::crushed = false;
    AddTemplate<Dynamite>("Dynamite");
    AddTemplate<StoneChip>("Stone");
    AddTemplate<LavaChip>("Lava");
    AddTemplate<LifeBuoyChip>("LifeBuoy");
  }
  void TearDown() override {
    LavaChip::crushed = false;
    BlockBoardTest::TearDown();
  }

  /// Clears the board, its sequences and listeners, for the next case of a table.
  static void NextBoard() {
    ResetEngine();
    Project::ClearDelegates();
    Slot::all().Clear();
    Slot::allActive().Clear();
  }

  void Resolve() {
    Play(PlayingMode::Matching);
    rule()->StartRoutine(rule()->MatchSolutions(rule()->FindSolutions()));
    Frames(40);
  }

  Dynamite* PutDynamite(int2 p, int count, ItemColor color = ItemColor::Red) {
    auto* d = Place<Dynamite>("Dynamite", p, color);
    d->SetLayer(count);
    d->OnChangeLayer(count);
    return d;
  }

  /// Slots whose chip is of class T, in board order.
  template <class T>
  static std::vector<int2> ChipsOf() {
    std::vector<int2> out;
    for (Slot* s : Slot::all())
      if (s->chip() && dynamic_cast<T*>(s->chip())) out.push_back(s->position);
    return out;
  }
};

}  // namespace chipfall::test
