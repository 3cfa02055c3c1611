// A fast chip displaced sideways comes to rest on its centre instead of swinging around it.
#include <gtest/gtest.h>

#include "app/headless_game.h"
#include "board/slot.h"
#include "board/slot_content.h"

namespace chipfall {
namespace {

TEST(ChipMotion, AFastChipNeverSwingsAroundItsCentre) {
  HeadlessGame game({});
  std::string error;
  auto design = game.FindLevel("1", &error);
  ASSERT_TRUE(design) << error;
  game.Start(*design);
  ASSERT_TRUE(game.RunUntilWaiting());
  for (float start : {-0.45f, 0.3f, -0.152605f}) {
    IChip* chip = Slot::HasSlot(0, 0)->chip();
    ASSERT_TRUE(chip);
    chip->velocity = 17;  // the highest falling speed
    chip->localPosition = float3{start, 0, 0};
    chip->Wake();  // a direct write: the resting chip learns of it only this way
    for (int frame = 0; frame < 30; ++frame) {
      game.Step();
      // The count of falling chips answers as a walk over them would.
      bool any = false;
      for (IChip* c : IChip::allChips()) any = any || c->falling;
      ASSERT_EQ(IChip::AnyFalling(), any) << "frame " << frame;
    }
    EXPECT_EQ(chip->localPosition, float3{}) << "from " << start;
    EXPECT_FALSE(chip->falling);
  }
}

}  // namespace
}  // namespace chipfall
