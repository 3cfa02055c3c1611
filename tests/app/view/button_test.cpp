// Button hit tests and presses.
#include "app/view/button.h"

#include <gtest/gtest.h>

namespace chipfall {
namespace {

class ButtonTest : public ::testing::Test {
 protected:
  // The first two overlap in the square from 50 to 100, and the later entry counts as the one on
  // top. The third stands apart.
  std::vector<Button> buttons{{"back", {0, 0, 100, 100}, nullptr},
                              {"front", {50, 50, 100, 100}, nullptr},
                              {"far", {300, 300, 40, 40}, nullptr}};
};

TEST_F(ButtonTest, TheTopmostButtonUnderThePointWins) {
  struct Case {
    Vec2 p;
    const char* id;
  };
  // Right and bottom edges are exclusive: "front" spans 50 to 150, so 149 hits and 150 misses. A
  // null id stands for a miss.
  for (Case c : {Case{{10, 10}, "back"}, Case{{60, 60}, "front"}, Case{{149, 149}, "front"},
                 Case{{150, 150}, nullptr}, Case{{320, 320}, "far"}, Case{{-1, 5}, nullptr}}) {
    const Button* b = HitButton(buttons, c.p);
    if (!c.id) {
      EXPECT_EQ(b, nullptr) << c.p.x << "," << c.p.y;
    } else {
      ASSERT_NE(b, nullptr) << c.p.x << "," << c.p.y;
      EXPECT_EQ(b->id, c.id);
    }
  }
}

TEST_F(ButtonTest, AButtonFiresOnlyWhenReleasedOverTheButtonPressed) {
  // One press object serves the whole test, so each Begin and End must leave no state behind for
  // the next pair.
  ButtonPress press;
  press.Begin(buttons, {10, 10});
  EXPECT_EQ(press.pressed(), "back");
  const Button* fired = press.End(buttons, {20, 20});
  ASSERT_NE(fired, nullptr);
  EXPECT_EQ(fired->id, "back");

  press.Begin(buttons, {10, 10});
  EXPECT_EQ(press.End(buttons, {320, 320}), nullptr);  // slid off onto another button
  press.Begin(buttons, {200, 10});                     // pressed on nothing
  EXPECT_EQ(press.End(buttons, {320, 320}), nullptr);
  // The earlier End has already used up its press, so a release over "back" finds nothing to fire.
  EXPECT_EQ(press.End(buttons, {10, 10}), nullptr);  // a release without a press
}

}  // namespace
}  // namespace chipfall
