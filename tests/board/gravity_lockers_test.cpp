// The set of objects holding back gravity: membership through removals, deletions and reused
// scene handles.
#include "board/gravity_lockers.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/headless.h"
#include "platform/scene_object.h"

namespace chipfall {
namespace {

// Follows the set of gravity holders through adds, removals, deletions and purges. The set is
// static and shared by all tests, so it is cleared on both sides of each one. An entry whose
// object was deleted still counts and answers to a null lookup, until Purge drops it.
class GravityLockersTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GravityLockers::Clear();
  }
  void TearDown() override {
    GravityLockers::Clear();
    EngineTest::TearDown();
  }
};

TEST_F(GravityLockersTest, MembershipFollowsAddsRemovalsAndObjectsThatWentWithoutLeaving) {
  auto a = std::make_unique<SceneObject>();
  auto b = std::make_unique<SceneObject>();
  auto c = std::make_unique<SceneObject>();
  SceneObject outsider;
  // b is added twice, so four adds leave three entries.
  for (SceneObject* o : {a.get(), b.get(), c.get(), b.get()}) GravityLockers::Add(o);
  EXPECT_EQ(GravityLockers::Count(), 3u) << "an object is held once";
  // Removing an object that never joined changes nothing.
  GravityLockers::Remove(&outsider);
  GravityLockers::Remove(b.get());
  EXPECT_EQ(GravityLockers::Count(), 2u);
  EXPECT_FALSE(GravityLockers::Contains(b.get()));
  EXPECT_TRUE(GravityLockers::Contains(a.get()));
  EXPECT_TRUE(GravityLockers::Contains(c.get()));
  EXPECT_FALSE(GravityLockers::Contains(nullptr)) << "no entry has lost its object yet";

  // An object deleted while it holds gravity still holds it until the entry is purged; a new
  // object given the same scene handle is not taken for it.
  a.reset();
  EXPECT_EQ(GravityLockers::Count(), 2u);
  EXPECT_TRUE(GravityLockers::Contains(nullptr));
  auto d = std::make_unique<SceneObject>();
  EXPECT_FALSE(GravityLockers::Contains(d.get()));
  GravityLockers::Add(d.get());
  GravityLockers::Add(b.get());
  // The four are the dead entry of a, then c, d and b. Removing c and purging the dead entry
  // leaves the two counted below.
  EXPECT_EQ(GravityLockers::Count(), 4u);
  GravityLockers::Remove(c.get());
  GravityLockers::Purge();
  EXPECT_EQ(GravityLockers::Count(), 2u);
  EXPECT_TRUE(GravityLockers::Contains(d.get()));
  EXPECT_TRUE(GravityLockers::Contains(b.get()));
  EXPECT_FALSE(GravityLockers::Contains(nullptr));
  GravityLockers::Remove(d.get());
  GravityLockers::Remove(b.get());
  EXPECT_TRUE(GravityLockers::Empty());
}

TEST_F(GravityLockersTest, AnEntryWithoutAnObjectHoldsUntilPurged) {
  GravityLockers::Add(nullptr);
  EXPECT_TRUE(GravityLockers::Contains(nullptr));
  auto a = std::make_unique<SceneObject>();
  GravityLockers::Add(a.get());
  GravityLockers::Purge();
  // Purge dropped the null entry and kept the live one.
  EXPECT_EQ(GravityLockers::Count(), 1u);
  EXPECT_TRUE(GravityLockers::Contains(a.get()));
  GravityLockers::Remove(a.get());
  GravityLockers::Add(nullptr);
  // A null entry can also be removed directly, without a purge.
  GravityLockers::Remove(nullptr);
  EXPECT_TRUE(GravityLockers::Empty());
}

}  // namespace
}  // namespace chipfall
