// A game killed while a tutorial runs resumes at the last save point before it: the board as
// it was built, with the tutorial run again on it (so what the tutorial adds is added once).
#include <gmock/gmock.h>

#include <chrono>
#include <random>
#include <set>

#include "board/session_info.h"
#include "common/resume_check.h"
#include "common/store_kill.h"
#include "dialogues/dialogue.h"
#include "dialogues/speech_bubble.h"
#include "framework/live_content.h"
#include "platform/settings_store.h"

namespace chipfall::test {
namespace {

class TutorialResumeTest : public ResumeTest {};

std::string Tutorial() {
  return "<exten type=\"Dialogue\"><level name=\"actions\" value=\"0\" coord=\"(0, 0)\" "
         "color=\"100\"><![CDATA[<actions>"
         "<ActionAddBomb prefab=\"LineBombH\" slots=\"(1, 1)\"/>"
         "<ActionSay corner=\"0\" localized=\"0\" text=\"A bomb for you\"/>"
         "<ActionWaitNextMove/>"
         "<ActionDelay>3</ActionDelay>"
         "<ActionSay corner=\"0\" localized=\"0\" text=\"Well done\"/>"
         "</actions>]]></level></exten>";
}

TEST_F(TutorialResumeTest, AGameKilledDuringATutorialResumesAtThePlayBeginSave) {
  LevelText l = LevelText::OpenLevel();
  l.extensions = Tutorial();
  AddLevel(l);
  const uint64_t seed = 3;
  auto file = root() / "settings.db";
  std::string atTutorialWait;
  int movesAtStart = 0;
  {
    auto& a = MakeGame(seed, std::make_unique<SqliteSettingsStore>(file), true);
    a.Start(*a.FindLevel("1", nullptr));
    ASSERT_TRUE(a.RunUntilWaiting());
    ASSERT_EQ(ILiveContent::Count<Dialogue>(), 1u);
    atTutorialWait = PiecesText();
    ASSERT_TRUE(Slot::HasSlot({1, 1})->chip());
    ASSERT_EQ(Slot::HasSlot({1, 1})->chip()->name, "LineBombH");
    movesAtStart = a.movesLeft();
    // A move played during the tutorial is not saved: the tutorial turns saving off.
    auto moves = a.swapRule()->FindMoves();
    ASSERT_FALSE(moves.empty());
    a.Swap(moves[0].from, moves[0].to.x > moves[0].from.x ? Side::Right : Side::Top);
    ASSERT_LT(a.movesLeft(), movesAtStart);
    SqliteSettingsStore peek(file);
    auto saved = peek.Get(SessionInfo::sessionSaveKey);
    ASSERT_TRUE(saved);
    EXPECT_THAT(*saved, ::testing::HasSubstr("<Dialogue>"));
    // The board as built: no bomb piece yet (the script only names it).
    EXPECT_THAT(*saved, ::testing::Not(::testing::HasSubstr("<LineBombH")));
    // The game dies here, with the session in the store as it stands.
  }
  auto& b = MakeGame(seed, std::make_unique<SqliteSettingsStore>(file), true);
  b.world().StartLoading();
  ASSERT_TRUE(b.RunUntilWaiting());
  ASSERT_TRUE(b.playing());
  // The tutorial runs again and waits for the move, on the same board as before the kill.
  EXPECT_EQ(ILiveContent::Count<Dialogue>(), 1u);
  EXPECT_EQ(b.movesLeft(), movesAtStart);
  EXPECT_EQ(PiecesText(), atTutorialWait);
  EXPECT_EQ(Slot::HasSlot({1, 1})->chip()->name, "LineBombH");
}

TEST_F(TutorialResumeTest, KilledAtAnyMomentOfTheTutorialItResumesBeforeIt) {
  LevelText l = LevelText::OpenLevel();
  l.extensions = Tutorial();
  AddLevel(l);
  auto db = root() / "kill.db";
  std::mt19937 random(19);
  int duringTutorial = 0;
  for (int round = 0; round < 16; ++round) {
    SCOPED_TRACE(round);
    std::filesystem::remove(db);
    std::filesystem::remove(db.string() + "-wal");
    StoreReports reports;
    auto delay = std::chrono::milliseconds(std::uniform_int_distribution<int>(1, 60)(random));
    auto killAt = KillAfter([](const StoreReports& r) { return r.ready; }, delay,
                            KillClock::now() + std::chrono::seconds(20));
    ASSERT_NO_FATAL_FAILURE(RunAndKill(
        [&](int fd) {
          // Plays the tutorial level over and over, saving as the game does, until killed.
          Log::MuteDefaultSink(true);
          auto store =
              std::make_unique<ReportingStore>(std::make_unique<SqliteSettingsStore>(db), fd,
                                               std::set<std::string>{SessionInfo::sessionSaveKey});
          ReportingStore* reporter = store.get();
          auto& g = MakeGame(static_cast<uint64_t>(round) + 1, std::move(store), true);
          g.Start(*g.FindLevel("1", nullptr));
          g.RunUntilWaiting();  // the tutorial waits for the first move
          reporter->Send('S', "", "");
          for (uint64_t n = 2;; ++n) {
            for (int i = 0; i < 40 && !g.ended(); ++i) {
              if (!g.RunUntilWaiting() || g.ended()) break;
              auto moves = g.swapRule()->FindMoves();
              if (moves.empty()) break;
              g.Swap(moves[0].from, moves[0].to.x > moves[0].from.x ? Side::Right : Side::Top);
            }
            g.PrepareNewPlay(n);
            g.Start(*g.FindLevel("1", nullptr));
          }
        },
        killAt, reports));
    auto saved = SqliteSettingsStore(db).Get(SessionInfo::sessionSaveKey);
    if (!saved) continue;  // killed before the first save, or after the level ended
    bool inTutorial = saved->find("<Dialogue>") != std::string::npos;
    if (inTutorial) {
      ++duringTutorial;
      // Saved while the tutorial ran: only at play begin, before it dropped its bomb.
      EXPECT_EQ(saved->find("<LineBombH"), std::string::npos);
    }
    auto& b =
        MakeGame(static_cast<uint64_t>(round) + 1, std::make_unique<SqliteSettingsStore>(db), true);
    b.world().StartLoading();
    ASSERT_TRUE(b.RunUntilWaiting());
    EXPECT_NE(b.result(), "error") << b.error();
    if (inTutorial && b.playing()) {
      // The tutorial runs again from its start and drops its bomb once.
      EXPECT_EQ(ILiveContent::Count<Dialogue>(), 1u);
      ASSERT_TRUE(Slot::HasSlot({1, 1})->chip());
      EXPECT_EQ(Slot::HasSlot({1, 1})->chip()->name, "LineBombH");
      EXPECT_EQ(b.movesLeft(), l.moves);
    }
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GE(duringTutorial, 4) << "too few kills came while the tutorial ran";
}

}  // namespace
}  // namespace chipfall::test
