// The reactions of a session: one fresh instance of every suitable kind, by priority, kinds of
// equal priority in the order they were registered (so replays run them in the same order).
#include "board/reaction.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>

namespace chipfall {
namespace {

using ::testing::ElementsAre;

/// Reactions for this test only: they take part only while `active` is set, so the games of
/// other tests in this program never see them.
bool active = false;
std::vector<std::string> made;

template <int Priority, char Name, bool Suitable = true>
class Probe : public Reaction {
 public:
  Probe() { made.push_back(std::string(1, Name)); }
  int GetPriority() override { return Priority; }
  ReactionType GetReactionType() override { return ReactionType::Match; }
  Routine React() override { co_return; }
  bool IsSuitable() override { return active && Suitable; }
};

TEST(ReactionTest, SuitableKindsComeByPriorityAndEqualOnesInRegistrationOrder) {
  Reaction::Register<Probe<5, 'a'>>("test.a");
  Reaction::Register<Probe<-1, 'b'>>("test.b");
  Reaction::Register<Probe<5, 'c'>>("test.c");
  Reaction::Register<Probe<0, 'd', false>>("test.d");
  Reaction::Register<Probe<5, 'e'>>("test.e");
  Reaction::Register<Probe<5, 'x'>>("test.a");  // a second registration of a name is ignored
  active = true;
  std::vector<std::string> order;
  for (int run = 0; run < 2; ++run) {
    made.clear();
    order.clear();
    for (Reaction* r : Reaction::GetReactions()) {
      for (char n : {'a', 'b', 'c', 'e'}) {
        bool is = (n == 'a' && dynamic_cast<Probe<5, 'a'>*>(r)) ||
                  (n == 'b' && dynamic_cast<Probe<-1, 'b'>*>(r)) ||
                  (n == 'c' && dynamic_cast<Probe<5, 'c'>*>(r)) ||
                  (n == 'e' && dynamic_cast<Probe<5, 'e'>*>(r));
        if (is) order.push_back(std::string(1, n));
      }
    }
    EXPECT_THAT(order, ElementsAre("b", "a", "c", "e")) << "run " << run;
    // Every session gets instances of its own; the unsuitable kind is made and dropped.
    EXPECT_EQ(std::count(made.begin(), made.end(), "d"), 1);
    EXPECT_EQ(std::count(made.begin(), made.end(), "x"), 0);
  }
  active = false;
  auto names = Reaction::RegisteredNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "test.a"), 1);
}

}  // namespace
}  // namespace chipfall
