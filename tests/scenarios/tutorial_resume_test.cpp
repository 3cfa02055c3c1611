// A game killed while a tutorial runs resumes at the last save point before it: the board as
// it was built, with the tutorial run again on it (so what the tutorial adds is added once).
#include <gmock/gmock.h>

#include "board/session_info.h"
#include "common/resume_check.h"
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

}  // namespace
}  // namespace chipfall::test
