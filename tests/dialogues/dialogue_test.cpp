// A level's dialogue played in a headless game: the script's run, its actions on the board, and
// what a dialogue that ends early leaves behind.
#include <gmock/gmock.h>

#include <algorithm>

#include "board/field_assistant.h"
#include "board/level_rule.h"
#include "board/session_assistant.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "common/game_fixture.h"
#include "dialogues/action_wait_next_move.h"
#include "dialogues/dialogue.h"
#include "dialogues/dialogue_character.h"
#include "dialogues/dialogue_helper.h"
#include "dialogues/slot_highlight.h"
#include "dialogues/speech_bubble.h"
#include "framework/live_content.h"
#include "rules/match_three_swap_rule.h"

namespace chipfall::test {
namespace {

/// A dialogue extension whose "actions" document holds these elements (none: no parameter).
std::string DialogueWith(const std::string& actions, bool withParameter = true) {
  // An extension with no "actions" entry at all is a different input from one whose <actions>
  // document is empty, so the two forms are built separately.
  if (!withParameter) return "<exten type=\"Dialogue\"></exten>";
  return "<exten type=\"Dialogue\"><level name=\"actions\" value=\"0\" coord=\"(0, 0)\" "
         "color=\"100\"><![CDATA[<actions>" +
         actions + "</actions>]]></level></exten>";
}

// Searches afresh on each call: null means that no dialogue has started yet or that it has already
// removed itself.
Dialogue* LiveDialogue() {
  auto all = ILiveContent::GetAll<Dialogue>();
  return all.empty() ? nullptr : all.front();
}

class DialogueTest : public GameTest {
 protected:
  // The tests that loop over cases call this once a pass and take the returned game anew, so no
  // case inherits the board or the script of the one before.
  HeadlessGame& Play(const std::string& actions, bool withParameter = true) {
    LevelText l = LevelText::OpenLevel();
    l.extensions = DialogueWith(actions, withParameter);
    AddLevel(l);
    return StartLevel(1);
  }
  /// Steps until the condition holds; false when `frames` pass first.
  static bool StepUntil(HeadlessGame& g, const std::function<bool()>& done, int frames = 2000) {
    // The condition is tested before each step, so one that already holds costs no frame, and once
    // more after the last step, so what the final frame brought about still counts.
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      g.Step();
    }
    return done();
  }
  /// A move the board offers.
  static std::pair<int2, Side> AnyMove(HeadlessGame& g) {
    auto moves = g.swapRule()->FindMoves();
    EXPECT_FALSE(moves.empty());
    auto& m = moves.front();
    // Relies on moves being listed as one step right or up: (1, 1) to (2, 1) gives Right, while
    // (1, 1) to (1, 2) leaves x unchanged and gives Top.
    return {m.from, m.to.x > m.from.x ? Side::Right : Side::Top};
  }
};

TEST_F(DialogueTest, AScriptWithoutActionsShowsHidesAndRemovesItself) {
  auto& g = Play("", false);
  Dialogue* d = nullptr;
  ASSERT_TRUE(StepUntil(g, [&] { return (d = LiveDialogue()) != nullptr; }));
  // The dialogue removes itself while the loop below runs, so it is watched through a Ref that can
  // tell when its object has gone; the raw pointer could not.
  Ref<Dialogue> ref(d);
  // The extension gains the empty parameter, so a later save writes it.
  auto& params = d->info.levelParameters;
  ASSERT_EQ(params.size(), 1u);
  EXPECT_EQ(params[0].name, "actions");
  EXPECT_EQ(params[0].Text, "");

  bool shown = false, hidden = false, savingOffWhileShown = false;
  // The lambda is both the stop condition and a probe: on every frame it notes which clip is
  // playing, and it ends the wait only when the dialogue is gone.
  ASSERT_TRUE(StepUntil(g, [&] {
    // Must come first, since the lines after it reach into the dialogue.
    if (!ref.alive()) return true;
    if (ref->animator.IsPlaying("Show")) {
      shown = true;
      // Written again on each frame of the clip, so the value kept is the one from the last frame
      // of "Show".
      savingOffWhileShown = !SessionInfo::current->settings.allowsToSave;
    }
    if (ref->animator.IsPlaying("Hide")) hidden = true;
    return false;
  }));
  EXPECT_TRUE(shown);
  EXPECT_TRUE(hidden);
  EXPECT_TRUE(savingOffWhileShown);
  EXPECT_TRUE(SessionInfo::current->settings.allowsToSave);
  EXPECT_EQ(LiveDialogue(), nullptr);
  EXPECT_TRUE(g.RunUntilWaiting());
  EXPECT_TRUE(g.playing());
}

TEST_F(DialogueTest, WaitNextMoveEndsOnlyAfterGravityAndThenWait) {
  // The delay of 30 behind the wait gives the script a different action to move on to and keeps
  // the dialogue alive, so `d` can still be read once the wait has ended.
  for (bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "skip" : "no skip");
    auto& g = Play(std::string("<ActionWaitNextMove skip=\"") + (skip ? "1" : "0") +
                   "\"/><ActionDelay>30</ActionDelay>");
    ASSERT_TRUE(g.RunUntilWaiting());
    Dialogue* d = LiveDialogue();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->currentAction() && d->currentAction()->WaitsForPlayer());
    // Listening starts only now, so a gravity phase from the level's opening can't be taken for
    // the one that follows the move.
    ModeRecorder modes;
    modes.Listen();
    auto [from, side] = AnyMove(g);
    int moves = g.movesLeft();
    float2 a = g.SlotPoint(from);
    float2 b = g.SlotPoint(from + side);
    // The drag ends 0.5 + 0.2 = 0.7 of the way to the neighbour: with a at (0, 0) and b at (1, 0)
    // that is (0.7, 0). The move is dragged rather than made with Swap, so the frames after it can
    // be stepped one at a time below.
    g.DrivePointer({a, (a + b) * 0.5f + (b - a) * 0.2f});
    ASSERT_TRUE(StepUntil(g, [&] { return g.movesLeft() < moves; }));
    // Until the wait ends, the current action is still the wait.
    ASSERT_TRUE(StepUntil(
        g, [&] { return dynamic_cast<ActionWaitNextMove*>(d->currentAction()) == nullptr; }));
    bool sawGravity = std::count(modes.modes.begin(), modes.modes.end(), PlayingMode::Gravity) > 0;
    // With skip the action ends as soon as the move is made, before the board reaches gravity;
    // without it the action lasts through gravity until the board waits again.
    if (skip) {
      EXPECT_FALSE(sawGravity);
      EXPECT_NE(g.mode(), PlayingMode::Wait);
    } else {
      EXPECT_TRUE(sawGravity);
      EXPECT_EQ(g.mode(), PlayingMode::Wait);
      // The newest recorded mode must be Wait too, which shows that the action ended on that wait
      // and not after a later change of mode.
      ASSERT_FALSE(modes.modes.empty());
      EXPECT_EQ(modes.modes.back(), PlayingMode::Wait);
    }
  }
}

TEST_F(DialogueTest, AnAddedBombOffTheBoardAddsNothingAndTakesNoTime) {
  struct Case {
    const char* slots;
    int bombs;
  };
  // (4, 0) is one column past (3, 3), which does take a bomb, and (-1, 0) tries the negative side.
  // The first case mixes both kinds, so a slot off the board must not cost the good one its bomb.
  for (Case c :
       {Case{"(1, 1);(9, 9)", 1}, Case{"(9, 9);(-1, 0);(4, 0)", 0}, Case{"(0, 0);(3, 3)", 2}}) {
    SCOPED_TRACE(c.slots);
    auto& g = Play(std::string("<ActionAddBomb prefab=\"LineBombH\" slots=\"") + c.slots +
                   "\"/><ActionDelay>30</ActionDelay>");
    Dialogue* d = nullptr;
    // Waits for the first action and not just for the dialogue, so the time spent on opening the
    // dialogue stays out of the measurement.
    ASSERT_TRUE(StepUntil(g, [&] {
      d = LiveDialogue();
      return d && d->currentAction();
    }));
    double started = GameTime::time();
    // The delay becoming current marks the end of the bomb action. There may be no current action
    // between two of them, hence the null test.
    ASSERT_TRUE(StepUntil(g, [&] {
      return d->currentAction() && std::string(d->currentAction()->ClassName()) == "ActionDelay";
    }));
    double took = GameTime::time() - started;
    int bombs = 0;
    // Any chip that isn't a SimpleChip counts as a bomb. The case that expects 0 would fail if the
    // level itself brought other chips.
    for (Slot* s : Slot::all())
      if (s->chip() && std::string(s->chip()->ClassName()) != "SimpleChip") ++bombs;
    EXPECT_EQ(bombs, c.bombs);
    // 0.2 s after each bomb placed, none for the others.
    EXPECT_NEAR(took, 0.2 * c.bombs, 0.05);
  }
}

TEST_F(DialogueTest, LimitedInteractionNamingSlotsOffTheBoardLimitsNothing) {
  struct Case {
    const char* slots;
    std::vector<int2> limited;
  };
  // When no named slot is on the board the limit is dropped, rather than leaving a board that
  // takes no input. Otherwise the valid slots stay: (0, 0);(9, 9);(1, 0) becomes (0, 0), (1, 0).
  for (const Case& c :
       {Case{"(7, 7);(-1, 2)", {}}, Case{"(0, 0);(9, 9);(1, 0)", {{0, 0}, {1, 0}}}}) {
    SCOPED_TRACE(c.slots);
    auto& g = Play(std::string("<ActionLimitInteraction slots=\"") + c.slots +
                   "\"/><ActionWaitNextMove/>");
    ASSERT_TRUE(g.RunUntilWaiting());
    // An unset limit and an empty one mean the same thing: nothing is limited.
    if (c.limited.empty()) {
      EXPECT_TRUE(!Slot::interactive || Slot::interactive->empty());
      // Every slot takes input: the board's own move is kept.
      auto [from, side] = AnyMove(g);
      EXPECT_EQ(g.Swap(from, side), ActionOutcome::Kept);
    } else {
      ASSERT_TRUE(Slot::interactive);
      EXPECT_EQ(*Slot::interactive, c.limited);
    }
  }
}

TEST_F(DialogueTest, ALevelEndedOrLeftWhileTheDialogueRunsLiftsItsLimits) {
  // Each action leaves something different behind: settings, a slot limit, a character and an
  // outline. The closing wait keeps the script from finishing, so all of it is in force when the
  // level ends. With rollback="0", the settings can only come back through the early end.
  const std::string script =
      "<ActionSettings mBooster=\"0\" sBooster=\"0\" hints=\"0\" rollback=\"0\" keyPath=\"x\"/>"
      "<ActionLimitInteraction slots=\"(0, 0);(1, 0)\"/>"
      "<ActionCharacter prefab=\"Owl\" corner=\"0\" type=\"0\" pose=\"talk\"/>"
      "<ActionHighlightSlots slots=\"(0, 0);(1, 0)\"/>"
      "<ActionWaitNextMove/>";
  for (const char* how : {"won", "lost", "left"}) {
    SCOPED_TRACE(how);
    auto& g = Play(script);
    ASSERT_TRUE(g.RunUntilWaiting());
    // Bound while the level runs, so the checks after the end read the settings of this same
    // session.
    auto& s = *SessionInfo::current;
    ASSERT_TRUE(Slot::interactive && !Slot::interactive->empty());
    ASSERT_FALSE(s.settings.allowsToSave);
    ASSERT_FALSE(s.settings.mBoostersEnable);
    if (std::string(how) == "won") g.rule()->Complete();
    if (std::string(how) == "lost") g.rule()->Fail();
    if (std::string(how) == "left") g.world().sessions->Quit();
    // Winning, losing and leaving may take different numbers of frames to finish, so the loop goes
    // by ended(), with 3000 frames as its limit.
    for (int i = 0; i < 3000 && !g.ended(); ++i) g.Step();
    EXPECT_TRUE(!Slot::interactive || Slot::interactive->empty());
    EXPECT_TRUE(s.settings.allowsToSave);
    EXPECT_TRUE(s.settings.mBoostersEnable);
    EXPECT_TRUE(s.settings.sBoostersEnable);
    EXPECT_TRUE(s.settings.showHints);
    EXPECT_EQ(LiveDialogue(), nullptr);
    EXPECT_EQ(ILiveContent::Count<DialogueCharacter>(), 0u);
    EXPECT_EQ(ILiveContent::Count<SlotHighlight>(), 0u);
  }
}

TEST_F(DialogueTest, SettingsStayAsSetWithoutRollbackAndComeBackWithIt) {
  // The loop variable is also the expected value: boosters and hints switched off by the script
  // read false without rollback and true with it. The "s" booster is set to 1, so it is true both
  // ways, and saving returns in both cases because the script has ended.
  for (bool rollback : {false, true}) {
    SCOPED_TRACE(rollback ? "rollback" : "no rollback");
    auto& g = Play(std::string("<ActionSettings mBooster=\"0\" sBooster=\"1\" hints=\"0\" "
                               "rollback=\"") +
                   (rollback ? "1" : "0") + "\"/>");
    ASSERT_TRUE(g.RunUntilWaiting());
    ASSERT_EQ(LiveDialogue(), nullptr);
    auto& st = SessionInfo::current->settings;
    EXPECT_EQ(st.mBoostersEnable, rollback);
    EXPECT_TRUE(st.sBoostersEnable);
    EXPECT_EQ(st.showHints, rollback);
    EXPECT_TRUE(st.allowsToSave);
  }
}

TEST_F(DialogueTest, TheSameCharacterAtItsCornerOnlyChangesItsPose) {
  auto& g = Play(
      "<ActionCharacter prefab=\"Owl\" corner=\"1\" type=\"0\" pose=\"talk\"/>"
      "<ActionCharacter prefab=\"Owl\" corner=\"1\" type=\"0\" pose=\"happy\"/>"
      "<ActionDelay>30</ActionDelay>");
  Dialogue* d = nullptr;
  ASSERT_TRUE(StepUntil(g, [&] {
    d = LiveDialogue();
    return d && d->currentAction() && std::string(d->currentAction()->ClassName()) == "ActionDelay";
  }));
  ASSERT_EQ(ILiveContent::Count<DialogueCharacter>(), 1u);
  // `current` is indexed by corner, so corner="1" is looked up at 1.
  DialogueCharacter* owl = d->current[1].get();
  ASSERT_NE(owl, nullptr);
  EXPECT_EQ(owl->pose, "happy");
  EXPECT_TRUE(owl->enabled);
  // Mirrored in the right-hand corner; shown once only.
  EXPECT_EQ(owl->localScale.x, -1.0f);
  EXPECT_EQ(owl->animator.currentClip(), "Show");
}

TEST_F(DialogueTest, TheDriverTapsALineAfterItsDelayAndThePlayerWaitsForIt) {
  auto& g = Play(
      "<ActionSay corner=\"0\" localized=\"0\" text=\"Hello\"/>"
      "<ActionSay corner=\"0\" localized=\"1\" key=\"greeting\"/>");
  SpeechBubble* b = nullptr;
  ASSERT_TRUE(StepUntil(g, [&] { return (b = SpeechBubble::Waiting()) != nullptr; }));
  EXPECT_EQ(b->label, "Hello");
  double said = b->saidAt;
  ASSERT_TRUE(StepUntil(g, [&] { return b->clicked; }));
  // The tap may come later than the delay, but never before the line has been up for readDelay.
  EXPECT_GE(GameTime::time() - said, b->readDelay);
  // The second line: a key without a phrase reads as its key.
  ASSERT_TRUE(StepUntil(g, [&] { return SpeechBubble::Waiting() && !b->clicked; }));
  EXPECT_EQ(b->label, "dialogue//greeting");
  // The board waits for the reader: the first move comes after both lines.
  ASSERT_TRUE(g.RunUntilWaiting());
  EXPECT_EQ(LiveDialogue(), nullptr);
  EXPECT_EQ(SpeechBubble::Waiting(), nullptr);
}

TEST_F(DialogueTest, TheHandWalksItsSlotsByItsLoopingMode) {
  struct Case {
    int looping;
    std::vector<int2> visits;  // slots reached, in order, over about two passes
  };
  // Modes 0 and 2 start over from the first slot after the last, and this test sees no difference
  // between them. Mode 1 walks back instead, and the slot where it turns is listed once: (1, 0),
  // (1, 1), (1, 0).
  const std::vector<Case> cases = {
      {0, {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 0}, {1, 1}}},
      {1, {{0, 0}, {1, 0}, {1, 1}, {1, 0}, {0, 0}, {1, 0}, {1, 1}}},
      {2, {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 0}, {1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("looping " + std::to_string(c.looping));
    auto& g = Play("<ActionHelper slots=\"(0, 0);(1, 0);(1, 1)\" looping=\"" +
                   std::to_string(c.looping) + "\" autohide=\"0\"/><ActionDelay>60</ActionDelay>");
    DialogueHelper* hand = nullptr;
    // The hand may exist before it is shown, so positions count only once it is enabled.
    ASSERT_TRUE(StepUntil(g, [&] {
      auto all = ILiveContent::GetAll<DialogueHelper>();
      hand = all.empty() ? nullptr : all.front();
      return hand && hand->enabled;
    }));
    std::vector<int2> reached;
    for (int i = 0; i < 600 && reached.size() < c.visits.size(); ++i) {
      for (int2 s : {int2{0, 0}, int2{1, 0}, int2{1, 1}}) {
        float3 at = FieldAssistant::SlotCenter(s);
        float3 d = hand->localPosition - at;
        // Within 0.001 of the centre counts as reached, as 0.001 squared is 1e-6; depth is
        // ignored. A hand resting on a slot for several frames is noted once, because a slot equal
        // to the last one noted is passed over.
        if (d.x * d.x + d.y * d.y < 1e-6f && (reached.empty() || reached.back() != s))
          reached.push_back(s);
      }
      g.Step();
    }
    EXPECT_EQ(reached, c.visits);
  }
}

TEST_F(DialogueTest, AnAutoHidingOutlineGoesOnceThePlayerHasMoved) {
  // The second wait keeps the dialogue running after the first move, so the outline can't have
  // gone merely because the script ended.
  auto& g = Play(
      "<ActionHighlightSlots slots=\"(0, 0);(1, 0)\" autohide=\"1\"/>"
      "<ActionWaitNextMove/><ActionWaitNextMove/>");
  ASSERT_TRUE(g.RunUntilWaiting());
  auto outlines = ILiveContent::GetAll<SlotHighlight>();
  ASSERT_EQ(outlines.size(), 1u);
  Ref<SlotHighlight> h(outlines.front());
  EXPECT_FALSE(h->hidden);
  EXPECT_EQ(h->slots, (std::vector<int2>{{0, 0}, {1, 0}}));
  // The dialogue goes on waiting for a second move; the outline has gone with the first.
  auto [from, side] = AnyMove(g);
  ASSERT_EQ(g.Swap(from, side), ActionOutcome::Kept);
  // Hiding empties the outline but doesn't delete it, so the object can still be inspected here.
  ASSERT_TRUE(h.alive());
  EXPECT_TRUE(h->hidden);
  EXPECT_TRUE(h->slots.empty());
  EXPECT_EQ(ILiveContent::Count<Dialogue>(), 1u);
}

TEST_F(DialogueTest, SkippingDialoguesLeavesThemOut) {
  LevelText l = LevelText::OpenLevel();
  l.extensions = DialogueWith(
      "<ActionSettings mBooster=\"0\" sBooster=\"0\" hints=\"0\"/>"
      "<ActionSay corner=\"0\" localized=\"0\" text=\"Hello\"/>");
  AddLevel(l);
  auto& g = MakeGame(7);
  // The flag is static rather than part of a game: it has to be on before Start and off again at
  // the end, or dialogues in later tests would be skipped too.
  Dialogue::skipDialogues = true;
  g.Start(*g.FindLevel("1", nullptr));
  ASSERT_TRUE(g.RunUntilWaiting());
  EXPECT_EQ(LiveDialogue(), nullptr);
  EXPECT_EQ(SpeechBubble::Waiting(), nullptr);
  // The script would have switched these off, so their being on shows that its settings action
  // never ran.
  EXPECT_TRUE(SessionInfo::current->settings.mBoostersEnable);
  EXPECT_TRUE(SessionInfo::current->settings.allowsToSave);
  Dialogue::skipDialogues = false;
}

}  // namespace
}  // namespace chipfall::test
