// The remembered cast answers exactly as dynamic_cast does, for every shape of inheritance.
#include "framework/cached_cast.h"

#include <gtest/gtest.h>

namespace chipfall {
namespace {

struct Base {
  virtual ~Base() = default;
  int base = 1;
};
struct Colored {
  virtual ~Colored() = default;
  int color = 2;
};
struct Shared {
  virtual ~Shared() = default;
  int shared = 3;
};
struct Bomb : virtual Shared {
  int power = 4;
};
struct Plain : Base {};
struct Chip : Base, Colored {};
struct BombChip : Base, Colored, Bomb {};
struct Diamond : Base, Bomb, virtual Shared {};

template <class T>
void ExpectSameAsDynamicCast(Base* object) {
  // Twice: the first answer is computed, the second comes from the table.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(CachedCast<T>(object), dynamic_cast<T*>(object));
  const Base* constant = object;
  EXPECT_EQ(CachedCast<const T>(constant), dynamic_cast<const T*>(constant));
}

TEST(CachedCast, AgreesWithDynamicCastAcrossTypesAndObjects) {
  Plain plain;
  Chip chip, chip2;
  BombChip bombChip;
  Diamond diamond;
  for (Base* o : std::initializer_list<Base*>{&plain, &chip, &bombChip, &diamond, &chip2}) {
    ExpectSameAsDynamicCast<Colored>(o);
    ExpectSameAsDynamicCast<Bomb>(o);
    ExpectSameAsDynamicCast<Shared>(o);
    ExpectSameAsDynamicCast<Chip>(o);
  }
  // The pointer found reaches the object's own part, not the first object's of that type.
  EXPECT_EQ(&CachedCast<Colored>(static_cast<Base*>(&chip2))->color, &chip2.color);
  EXPECT_EQ(CachedCast<Bomb>(static_cast<Base*>(&diamond))->shared, 3);
  EXPECT_EQ(CachedCast<Colored>(static_cast<Base*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace chipfall
