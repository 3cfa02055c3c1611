// A game killed at any moment of a level's end (won, lost or left) comes back either still
// in the level, unrecorded and unpaid, or with the level recorded once, the life burnt and no
// saved session to replay.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "board/session_assistant.h"
#include "board/session_info.h"
#include "common/game_fixture.h"
#include "common/store_kill.h"
#include "platform/sqlite_settings_store.h"
#include "platform/xml.h"
#include "profile/user_utils.h"

namespace chipfall::test {
namespace {

using Values = std::map<std::string, std::string, std::less<>>;

/// A memory store that keeps a copy of everything stored after each write: what a kill right
/// after that write would leave on the device.
class SnapshotStore : public MemorySettingsStore {
 public:
  void Set(std::string_view key, std::string_view value) override {
    MemorySettingsStore::Set(key, value);
    if (!inWrite_) Snap();
  }
  void Delete(std::string_view key) override {
    MemorySettingsStore::Delete(key);
    if (!inWrite_) Snap();
  }
  void Write(const std::vector<SettingsChange>& changes) override {
    inWrite_ = true;
    MemorySettingsStore::Write(changes);
    inWrite_ = false;
    Snap();
  }
  std::vector<Values> snapshots;

 private:
  void Snap() { snapshots.push_back(values()); }
  bool inWrite_ = false;
};

/// What a restarted game would find of level 1.
struct Found {
  bool savedSession = false;
  int total = 0, won = 0, lost = 0, left = 0;
  int lives = 5;  // the first-start count while the profile holds none

  bool operator==(const Found&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Found& f) {
  return out << "{saved " << f.savedSession << ", total " << f.total << ", won " << f.won
             << ", lost " << f.lost << ", left " << f.left << ", lives " << f.lives << "}";
}

Found Read(const Values& values) {
  Found f;
  auto session = values.find("lastSession");
  f.savedSession = session != values.end() && !session->second.empty();
  auto profile = values.find(UserUtils::userSaveKey);
  if (profile == values.end()) return f;
  XmlDocument doc = LoadXmlText(profile->second, "profile");
  pugi::xml_node user = doc.doc.document_element();
  for (pugi::xml_node item : user.child("inventory").children("item"))
    if (item.attribute("item").as_int() == 1) f.lives = item.attribute("count").as_int();
  for (pugi::xml_node s : user.child("sessions").children("session")) {
    if (s.attribute("level").as_int() != 1) continue;
    f.total = s.attribute("total").as_int();
    f.won = s.attribute("successed").as_int();
    f.lost = s.attribute("failed").as_int();
    f.left = s.attribute("escaped").as_int();
  }
  return f;
}

Found Read(ISettingsStore& store) {
  Values values;
  for (const char* key : {"lastSession", UserUtils::userSaveKey})
    if (auto v = store.Get(key)) values[key] = *v;
  return Read(values);
}

enum class End { Win, Loss, Leave };

/// The state a restart must find after the end has been written.
Found AfterEnd(const Found& before, End end) {
  Found f = before;
  f.savedSession = false;
  f.total++;
  if (end == End::Win) f.won++;
  if (end == End::Loss) f.lost++;
  if (end == End::Leave) f.left++;
  if (end != End::Win) f.lives--;
  return f;
}

const char* Name(End end) {
  return end == End::Win ? "won" : end == End::Loss ? "lost" : "left";
}

class SessionEndKillTest : public GameTest {
 protected:
  void SetUp() override { AddLevel(LevelText::OpenLevel()); }
  /// Plays level 1 until the player may move, then ends it the chosen way and lets the end
  /// play out; `eachFrame` runs once just before the end and after every frame from then on.
  static void PlayAndEnd(HeadlessGame& g, End end, const std::function<void()>& eachFrame) {
    g.Start(*g.FindLevel("1", nullptr));
    ASSERT_TRUE(g.RunUntilWaiting());
    ASSERT_TRUE(g.playing());
    eachFrame();  // the moment before the end
    if (end == End::Win) SessionAssistant::main->DebugCompleteLevel();
    if (end == End::Loss) SessionAssistant::main->DebugFailLevel();
    if (end == End::Leave) SessionAssistant::main->Quit();
    eachFrame();
    for (int i = 0; i < 2000 && !g.ended(); ++i) {
      g.Step();
      eachFrame();
    }
    for (int i = 0; i < 120; ++i) {  // the pages after the end
      g.Step();
      eachFrame();
    }
    ASSERT_TRUE(g.ended());
  }
};

TEST_F(SessionEndKillTest, AKillAfterAnyWriteFindsTheLevelEitherOpenOrRecordedOnceAndPaid) {
  for (End end : {End::Win, End::Loss, End::Leave}) {
    SCOPED_TRACE(Name(end));
    auto owned = std::make_unique<SnapshotStore>();
    SnapshotStore* store = owned.get();
    auto& g = MakeGame(7, std::move(owned), true);
    size_t playing = 0;
    bool sawPlay = false;
    PlayAndEnd(g, end, [&] {
      if (!sawPlay) {
        sawPlay = true;
        playing = store->snapshots.size();
      }
    });
    ASSERT_GT(playing, 0u);
    Found before = Read(store->snapshots[playing - 1]);
    ASSERT_TRUE(before.savedSession) << "play began without a saved session";
    Found after = AfterEnd(before, end);
    EXPECT_EQ(Read(store->snapshots.back()), after);
    for (size_t i = playing - 1; i < store->snapshots.size(); ++i) {
      Found f = Read(store->snapshots[i]);
      EXPECT_TRUE(f == before || f == after) << "a kill after write " << i << " finds " << f;
    }
  }
}

TEST_F(SessionEndKillTest, TheRealStoreReopenedAtEachFrameOfTheEndHoldsOneOfTheTwoStates) {
  namespace fs = std::filesystem;
  for (End end : {End::Win, End::Loss}) {
    SCOPED_TRACE(Name(end));
    fs::path data = root() / (std::string("data-") + Name(end));
    fs::create_directories(data);
    auto& g = MakeGame(7, SqliteSettingsStore::OpenInDir(data), true);
    std::vector<Found> seen;
    int frame = 0;
    PlayAndEnd(g, end, [&] {
      // What a kill now leaves: the files as they are on disk, opened by a new run.
      fs::path copy = root() / ("kill-" + std::to_string(frame++));
      CopyStoreFiles(data / SqliteSettingsStore::kFileName, copy, SqliteSettingsStore::kFileName);
      {
        SqliteSettingsStore reopened(copy / SqliteSettingsStore::kFileName);
        seen.push_back(Read(reopened));
      }
      fs::remove_all(copy);
    });
    ASSERT_FALSE(seen.empty());
    Found open = seen.front();
    ASSERT_TRUE(open.savedSession);
    Found after = AfterEnd(open, end);
    EXPECT_EQ(seen.back(), after);
    for (size_t i = 0; i < seen.size(); ++i)
      EXPECT_TRUE(seen[i] == open || seen[i] == after) << "frame " << i << " finds " << seen[i];
  }
}

}  // namespace
}  // namespace chipfall::test
