// The template registry, live objects, events and the time-slicing helpers.
#include <gtest/gtest.h>

#include "common/headless.h"
#include "framework/config.h"
#include "framework/content.h"
#include "framework/delayed_access.h"
#include "framework/event.h"
#include "framework/wait_with_delay.h"
#include "platform/xml.h"

namespace chipfall {
namespace {

// Has a setting of each kind the tests read (integer, float, text, template reference, list of
// rows) and a journal in which its life-cycle hooks leave a trace.
class Widget : public ILiveContent {
  CHIPFALL_LIVE_CLASS(Widget)
 public:
  int size = 1;
  float speed = 0.5f;
  std::string label;
  TemplateRef partner;
  struct Row {
    int count = 0;
    std::string kind;
  };
  std::vector<Row> rows;
  // Not a setting: a test sets it on the template, and every copy emitted afterwards carries the
  // same pointer. The test owns the vector, which must outlive the live objects because OnKill
  // writes to it.
  std::vector<std::string>* journal = nullptr;

  // The names given here are the whole vocabulary of the class in XML: an attribute or element
  // that matches none is reported as unknown, as with "colour" and <bogus> below.
  void Configure(Config& c) override {
    c.Value("size", size);
    c.Value("speed", speed);
    c.Value("label", label);
    c.Value("partner", partner);
    // The callback runs for each <row> element and fills one new Row, so two elements give two
    // rows in document order.
    c.List("row", rows, [](Config& rc, Row& r) {
      rc.Value("count", r.count);
      rc.Value("kind", r.kind);
    });
  }
  // The name is already set when this runs, which is why the journal can read "init W".
  void Initialize() override {
    if (journal) journal->push_back("init " + name);
  }
  void OnKill() override {
    if (journal) {
      bool listed = false;
      // Looks for itself in the live list at the moment of the kill, so the entry records whether
      // the removal came before this hook.
      for (auto* o : all()) listed |= (o == this);
      journal->push_back(std::string("kill ") + (listed ? "listed" : "unlisted"));
    }
  }
};

// Adds nothing of its own. It exists so that searches and lookups can be tried with a derived
// class: a Gadget is found as a Widget, but a Widget is not found as a Gadget.
class Gadget : public Widget {
  CHIPFALL_LIVE_CLASS(Gadget)
};

// Searched for the first time in one test only, while a killed one is still being dropped.
class Gizmo : public Widget {
  CHIPFALL_LIVE_CLASS(Gizmo)
};

class ContentTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Documents refer to classes by these strings, so registration has to come before any Load.
    ClassFactory::Register<Widget>("Widget");
    ClassFactory::Register<Gadget>("Gadget");
    ClassFactory::Register<Gizmo>("Gizmo");
    content = std::make_unique<Content>();
  }
  // The engine goes down first, so the templates still exist while it does.
  void TearDown() override {
    EngineTest::TearDown();
    content.reset();
  }
  // References are checked only after the whole document has been read, so a template may name one
  // that stands further down. Their errors therefore come after all the loading errors.
  std::vector<std::string> Load(const std::string& text) {
    auto doc = LoadXmlText(text, "test.xml");
    auto errors = content->LoadDocument(doc);
    auto refs = content->CheckReferences();
    errors.insert(errors.end(), refs.begin(), refs.end());
    return errors;
  }
  std::unique_ptr<Content> content;
};

TEST_F(ContentTest, TemplatesReadTheirSettings) {
  auto errors = Load(R"(<content>
  <template name="Small" class="Widget" size="3" speed="1.25" label="hi" partner="Big">
    <row count="2" kind="a"/>
    <row count="5" kind="b"/>
  </template>
  <template name="Big" class="Gadget" look="shiny"/>
</content>)");
  EXPECT_TRUE(errors.empty()) << errors.front();
  // The front end's "look" of a template, empty unless set.
  EXPECT_EQ(Content::GetTemplate("Big")->look, "shiny");
  EXPECT_EQ(Content::GetTemplate("Small")->look, "");
  auto* w = Content::GetTemplate<Widget>("Small");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->size, 3);
  EXPECT_FLOAT_EQ(w->speed, 1.25f);
  EXPECT_EQ(w->label, "hi");
  ASSERT_EQ(w->rows.size(), 2u);
  EXPECT_EQ(w->rows[1].count, 5);
  // "Small" names "Big" before it is defined, and the reference leads to the template itself, not
  // to a copy.
  EXPECT_EQ(w->partner.get(), Content::GetTemplate("Big"));
  EXPECT_TRUE(Content::GetTemplate<Gadget>("Big"));
  // A template that exists but is of another class gives null, just like a name that doesn't
  // exist.
  EXPECT_FALSE(Content::GetTemplate<Gadget>("Small"));
  EXPECT_FALSE(Content::GetTemplate("Nothing"));
}

TEST_F(ContentTest, ContentProblemsNameFileLineAndWhat) {
  auto errors = Load(R"(<content>
  <template name="A" class="Widget" size="many"/>
  <template name="A" class="Widget"/>
  <template name="B" class="NoSuchClass"/>
  <template name="C" class="Widget" colour="red"><bogus/></template>
  <template name="D" class="Widget" partner="Missing"/>
</content>)");
  ASSERT_EQ(errors.size(), 6u);
  EXPECT_EQ(errors[0], "test.xml:2: template \"A\": setting \"size\": \"many\" is not an integer");
  EXPECT_EQ(errors[1], "test.xml:3: template \"A\" is registered twice (first at test.xml:2)");
  EXPECT_EQ(errors[2], "test.xml:4: template \"B\": unknown class \"NoSuchClass\"");
  EXPECT_EQ(errors[3], "test.xml:5: template \"C\": unknown setting \"colour\"");
  EXPECT_EQ(errors[4], "test.xml:5: template \"C\": unknown element <bogus>");
  EXPECT_EQ(errors[5], "test.xml:6: template \"D\": no template is named \"Missing\"");
}

TEST_F(ContentTest, EmitMakesDistinctCopiesOfOneTemplateInCreationOrder) {
  Load(R"(<content><template name="W" class="Widget" size="4"/></content>)");
  std::vector<std::string> journal;
  Content::GetTemplate<Widget>("W")->journal = &journal;
  auto* a = Content::Emit<Widget>("W");
  auto* b = Content::Emit<Widget>("W");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->name, "W");
  EXPECT_EQ(a->size, 4);
  EXPECT_TRUE(a->EqualContent(b));
  EXPECT_TRUE(a->EqualContent(Content::GetTemplate<Widget>("W")));
  // Only the two copies are live; the template they came from is not in the list.
  ASSERT_EQ(ILiveContent::all().size(), 2u);
  EXPECT_EQ(ILiveContent::all()[0], a);
  EXPECT_EQ(ILiveContent::all()[1], b);
  EXPECT_EQ(journal, (std::vector<std::string>{"init W", "init W"}));
  EXPECT_EQ(ILiveContent::Count<Widget>(), 2u);
  EXPECT_EQ(ILiveContent::GetAll<Widget>([](Widget* w) { return w->size == 4; }).size(), 2u);
  ILiveContent::KillEverything();  // while the journal still exists
}

TEST_F(ContentTest, EmitFailsForUnknownNamesAndGivesNoneForOtherKinds) {
  Load(R"(<content><template name="W" class="Widget"/></content>)");
  // The inner block compares the message and throws again, so that the outer check can still see
  // the exception and its type.
  EXPECT_THROW(
      {
        try {
          Content::Emit<Widget>("Nope");
        } catch (const ContentError& e) {
          EXPECT_STREQ(e.what(),
                       "This is a wrong name. Content manager dosn't contain anything like this.");
          throw;
        }
      },
      ContentError);
  // Here the name is known and only the class is wrong, so the answer is null instead of an
  // exception, and no half-made object stays in the live list.
  EXPECT_EQ(Content::Emit<Gadget>("W"), nullptr);
  EXPECT_TRUE(ILiveContent::all().empty());
}

TEST_F(ContentTest, EmitLikeCopiesTheTemplateNotTheLiveState) {
  Load(R"(<content><template name="W" class="Widget" size="2"/></content>)");
  auto* a = Content::Emit<Widget>("W");
  a->size = 99;
  auto* b = Content::EmitLike<Widget>(a);
  EXPECT_EQ(b->size, 2);
  // Made directly and not from a template, so there is nothing to copy it from.
  Widget stray;
  EXPECT_THROW(Content::EmitLike<Widget>(&stray), ContentError);
}

TEST_F(ContentTest, KillUnlistsBeforeOnKillAndKillEverythingEmptiesTheList) {
  Load(R"(<content><template name="W" class="Widget"/></content>)");
  std::vector<std::string> journal;
  Content::GetTemplate<Widget>("W")->journal = &journal;
  auto* a = Content::Emit<Widget>("W");
  Content::Emit<Widget>("W");
  Content::Emit<Widget>("W");
  a->Kill();
  EXPECT_EQ(journal.back(), "kill unlisted");
  EXPECT_EQ(ILiveContent::all().size(), 2u);
  ILiveContent::KillEverything();
  EXPECT_TRUE(ILiveContent::all().empty());
  // Three "init" entries and three "kill" entries.
  EXPECT_EQ(journal.size(), 6u);
  // A kill takes effect in the live list at once, but the object is deleted only at the frame's
  // end, so the count of adopted objects is read after one more frame.
  Frames(1);
  EXPECT_EQ(SceneObject::AdoptedCount(), 0u);
}

TEST_F(ContentTest, SearchesByClassSeeEveryLiveObjectInCreationOrderThroughKillsAndDeletions) {
  Load(R"(<content><template name="W" class="Widget"/><template name="G" class="Gadget"/>
    <template name="Z" class="Gizmo"/></content>)");
  // Joins the labels into one string, so a single comparison checks both which objects were found
  // and their order.
  auto names = [](const auto& objects) {
    std::string out;
    for (const auto* o : objects) out += o->label;
    return out;
  };
  auto emit = [](const char* name, const char* label) {
    auto* w = Content::Emit<Widget>(name);
    w->label = label;
    return w;
  };
  Widget* w1 = emit("W", "a");
  Widget* g1 = emit("G", "b");
  Widget* z1 = emit("Z", "c");
  emit("W", "d");
  emit("G", "e");
  // Widget and Gadget are searched before anything is killed and Gizmo is not, so both kinds of
  // search are tried below: one already made before the kills, and one made for the first time
  // after them.
  EXPECT_EQ(names(ILiveContent::GetAll<Gadget>()), "be");
  EXPECT_EQ(names(ILiveContent::GetAll<Widget>()), "abcde");
  // Killed objects leave every search at once, although they are deleted only at the frame's
  // end; one searched for the first time now does not see them either.
  g1->Kill();
  z1->Kill();
  EXPECT_EQ(names(ILiveContent::GetAll<Gadget>()), "e");
  EXPECT_EQ(ILiveContent::Count<Gizmo>(), 0u);
  EXPECT_FALSE(ILiveContent::Contains<Widget>([](Widget* w) { return w->label == "b"; }));
  emit("G", "f");
  emit("Z", "g");
  EXPECT_EQ(names(ILiveContent::GetAll<Gadget>()), "ef");
  EXPECT_EQ(names(ILiveContent::GetAll<Gizmo>()), "g");
  Frames(1);  // the killed objects are deleted
  w1->Kill();
  emit("W", "h");
  // a, b and c have been killed by now. The Gadgets e and f and the Gizmo g are Widgets too, so
  // they appear among them at their own place in creation order.
  EXPECT_EQ(names(ILiveContent::GetAll<Widget>()), "defgh");
  EXPECT_EQ(names(ILiveContent::GetAll<Gadget>()), "ef");
  ASSERT_EQ(ILiveContent::all().size(), 5u);
  EXPECT_EQ(ILiveContent::all()[0]->name, "W");
  Frames(1);
  // Objects killed and deleted in between leave the order of the rest as it was.
  for (const char* label : {"d", "f"})
    for (Widget* w : ILiveContent::GetAll<Widget>([&](Widget* w) { return w->label == label; }))
      w->Kill();
  Frames(1);
  emit("G", "i");
  // Killing d and f leaves e, g and h, and the new Gadget i goes to the end.
  EXPECT_EQ(names(ILiveContent::GetAll<Widget>()), "eghi");
  EXPECT_EQ(names(ILiveContent::GetAll<Gadget>()), "ei");
  EXPECT_EQ(ILiveContent::Count<Gizmo>(), 1u);
  ILiveContent::KillEverything();
  EXPECT_TRUE(ILiveContent::GetAll<Widget>().empty());
  EXPECT_TRUE(ILiveContent::GetAll<Gadget>().empty());
  Frames(1);
}

TEST_F(ContentTest, KillEverythingCleansUpObjectsWhoseParentWentFirst) {
  // A piece under its slot: killing the slot destroys the piece's scene object with it; the
  // piece must still run its OnKill (a listener left behind would call into freed memory).
  Load(R"(<content><template name="W" class="Widget"/></content>)");
  std::vector<std::string> journal;
  Content::GetTemplate<Widget>("W")->journal = &journal;
  auto* parent = Content::Emit<Widget>("W");
  auto* child = Content::Emit<Widget>("W");
  child->SetParent(parent);
  // Drops the two "init" entries, so that only the kills remain to be compared.
  journal.clear();
  ILiveContent::KillEverything();
  EXPECT_EQ(journal, (std::vector<std::string>{"kill unlisted", "kill unlisted"}));
  // The child can still be read because its memory lasts until the frame below ends.
  EXPECT_TRUE(child->killed());
  Frames(1);
}

TEST(EventTest, RemovalDuringARaiseDoesNotDisturbIt) {
  Event<int> e;
  std::vector<std::string> log;
  // Declared ahead of the handler, which captures it by reference and reads it only when raised,
  // after Add has returned the token.
  Event<int>::Token self = 0;
  self = e.Add([&](int v) {
    log.push_back("a" + std::to_string(v));
    e.Remove(self);
  });
  e.Add([&](int v) { log.push_back("b" + std::to_string(v)); });
  e.Raise(1);
  e.Raise(2);
  // The first handler removes itself during Raise(1), yet the second is still called in that same
  // raise; Raise(2) then reaches only the second.
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "b2"}));
  Event<> empty;
  empty.Raise();  // nothing to call
  // Only its address matters, as the key under which the handler is added and removed.
  int owner;
  e.Add([&](int) { log.push_back("c"); }, &owner);
  e.RemoveOwner(&owner);
  e.Raise(3);
  // The owner's handler was added last, so had it survived the final entry would be "c".
  EXPECT_EQ(log.back(), "b3");
  e.Clear();
  EXPECT_EQ(e.count(), 0u);
}

class TimingTest : public test::EngineTest {};

TEST_F(TimingTest, DelayedAccessGrantsOncePerDelay) {
  // With false the first request is granted at once; with true, as for `later` below, the first
  // one has to wait as well. After a grant, 0.010 s is too soon, and 0.060 s in total is past the
  // 0.05 s delay.
  DelayedAccess gate(0.05f, false);
  EXPECT_TRUE(gate.GetAccess());
  FrameLoop::Step(0.010f);
  EXPECT_FALSE(gate.GetAccess());
  FrameLoop::Step(0.050f);
  EXPECT_TRUE(gate.GetAccess());
  DelayedAccess later(0.05f, true);
  EXPECT_FALSE(later.GetAccess());
  // Ends the wait early: access is granted although no time has passed.
  later.Break();
  EXPECT_TRUE(later.GetAccess());
}

TEST_F(TimingTest, WaitWithDelayRestartsWhenThePredicateFlickers) {
  bool value = true;
  bool done = false;
  auto r = [&]() -> Routine {
    co_yield WaitHeldFor([&] { return value; }, 0.1f);
    done = true;
  };
  Scheduler::Start(r());
  Frames(4);  // 0.067 s held
  // One frame of false starts the count again. Without that, the 0.067 s before it and the 0.1 s
  // after it would add up to more than the delay, and the routine would be done too early.
  value = false;
  Frames(1);
  value = true;
  Frames(6);  // 0.1 s held: not more than the delay yet
  EXPECT_FALSE(done);
  // The seventh frame brings the held time to about 0.117 s, the first value above 0.1 s.
  Frames(1);
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace chipfall
