// The game in a real window under Xvfb: map, level page, a swap by mouse drag, a restart from
// the Pause page, the saved profile.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/headless_game.h"
#include "app/view/board_layout.h"
#include "app/view/map_view.h"
#include "app/view/screen_layout.h"
#include "board/field_assistant.h"
#include "level/level_design.h"
#include "meta/level_map_assistant.h"
#include "meta/map_location_info.h"
#include "platform/canvas.h"
#include "rules/match_three_swap_rule.h"

extern char** environ;

namespace chipfall {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool OnPath(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

/// A child process, killed by its id when the test leaves early.
class Child {
 public:
  Child(std::vector<std::string> args, std::vector<std::string> env) {
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
  }
  ~Child() { Kill(); }
  bool started() const { return pid_ > 0; }
  /// Waits for the exit; the exit status, or -1 when it did not end in time.
  int Wait(std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (pid_ > 0 && std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(50ms);
    }
    return -1;
  }
  void Signal(int sig) {
    if (pid_ > 0) ::kill(pid_, sig);
  }
  /// Asks the process to end (SIGTERM), so it can remove what it made (Xvfb its lock and socket),
  /// and kills it when it has not ended within `limit`.
  void Stop(std::chrono::milliseconds limit) {
    Signal(SIGTERM);
    Wait(limit);
    Kill();
  }
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

std::vector<std::string> Lines(const fs::path& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

bool HasLine(const fs::path& file, const std::string& part) {
  for (auto& l : Lines(file))
    if (l.find(part) != std::string::npos) return true;
  return false;
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return done();
}

// True when display `n`'s lock file names a process that no longer runs (a server killed
// before it could clean up); its lock and socket are then removed, where this user may.
bool ClearedStaleDisplay(int n) {
  fs::path lock = "/tmp/.X" + std::to_string(n) + "-lock";
  fs::path socket = "/tmp/.X11-unix/X" + std::to_string(n);
  std::error_code ec;
  if (fs::exists(lock, ec)) {
    long pid = 0;
    std::ifstream(lock) >> pid;
    if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH))
      fs::remove(lock, ec);
    else
      return false;
  }
  fs::remove(socket, ec);
  return !fs::exists(lock, ec) && !fs::exists(socket, ec);
}

// A display number nobody uses. The search starts at a number of this process's own, so two
// window tests started together (ctest -j) do not both take the first free one. Numbers left
// behind by servers that died are taken back only when no number is untouched.
int FreeDisplay() {
  constexpr int first = 90, count = 400;
  int start = static_cast<int>(getpid() % count);
  auto number = [&](int i) { return first + (start + i) % count; };
  for (int i = 0; i < count; ++i) {
    int n = number(i);
    if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
        !fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
      return n;
  }
  for (int i = 0; i < count; ++i)
    if (ClearedStaleDisplay(number(i))) return number(i);
  return -1;
}

std::string StoredValue(const fs::path& db, const std::string& key) {
  sqlite3* h = nullptr;
  std::string value;
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "SELECT value FROM kv WHERE key = ?", -1, &st, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW)
        value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(h);
  return value;
}

size_t CountLines(const fs::path& file, const std::string& part) {
  size_t n = 0;
  for (auto& l : Lines(file))
    if (l.find(part) != std::string::npos) ++n;
  return n;
}

/// The game started in a window on its own Xvfb display, over a fresh data folder, and shown
/// up to its map.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  }
  void TearDown() override {
    if (game) game->Kill();
    if (xvfb) xvfb->Stop(5s);
    if (!dir.empty()) fs::remove_all(dir);
  }

  /// Starts Xvfb and the game with `seed` and the `extra` arguments of `play`; `name` tells the
  /// data folder apart.
  void StartGame(const std::string& name, const std::string& seed,
                 const std::vector<std::string>& extra = {}) {
    int display = FreeDisplay();
    ASSERT_GT(display, 0) << "no free X display number";
    d = ":" + std::to_string(display);
    xvfb = std::make_unique<Child>(
        std::vector<std::string>{"Xvfb", d, "-screen", "0", "720x1100x24", "-nolisten", "tcp"},
        std::vector<std::string>{});
    ASSERT_TRUE(xvfb->started());
    ASSERT_TRUE(
        WaitFor([&] { return fs::exists("/tmp/.X11-unix/X" + std::to_string(display)); }, 10s))
        << "Xvfb did not start";
    dir = fs::temp_directory_path() / ("chipfall_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    trace = dir / "trace.jsonl";
    std::vector<std::string> args{
        CHIPFALL_BINARY, "play",   "--data", (dir / "data").string(), "--trace",
        trace.string(),  "--seed", seed,     "--time-server",         "127.0.0.1:9"};
    args.insert(args.end(), extra.begin(), extra.end());
    game = std::make_unique<Child>(std::move(args),
                                   std::vector<std::string>{"DISPLAY=" + d, "SDL_AUDIODRIVER=dummy",
                                                            "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(game->started());
    ASSERT_TRUE(WaitFor([&] { return HasLine(trace, "\"LevelList\""); }, 30s))
        << "the map never showed";
    window = Output("DISPLAY=" + d + " timeout 10 xdotool search --sync --name Chipfall | head -1");
    while (!window.empty() && (window.back() == '\n' || window.back() == ' ')) window.pop_back();
    ASSERT_FALSE(window.empty()) << "no window named Chipfall";
    std::this_thread::sleep_for(600ms);  // the map's show clip
  }
  /// Runs xdotool with `args` on the game's display.
  int Xdo(const std::string& args) const {
    return std::system(("DISPLAY=" + d + " xdotool " + args + " >/dev/null 2>&1").c_str());
  }
  /// The xdotool words that move the mouse to `p` in the game's window.
  std::string At(Vec2 p) const {
    return "mousemove --window " + window + " " + std::to_string(static_cast<int>(p.x)) + " " +
           std::to_string(static_cast<int>(p.y));
  }
  /// Presses Play on the level page that is showing (and on the booster page after it) and waits
  /// for the board.
  void PressPlayOnTheLevelPage() {
    std::this_thread::sleep_for(500ms);
    RectF popup = PopupRect({540, 960}, 470, 600);
    size_t fields = CountLines(trace, "\"Field\"");
    Xdo(At({popup.x + popup.w / 2, popup.y + popup.h - 72}) + " click 1");
    ASSERT_TRUE(WaitFor([&] { return CountLines(trace, "\"Field\"") > fields; }, 20s))
        << "the level never started";
    ASSERT_NO_FATAL_FAILURE(PassTheBoosterPageIfShown());
    std::this_thread::sleep_for(1500ms);  // loading curtain, camera and the input delay
  }
  /// The booster page before a level, when the level shows it (a tutorial may keep it away):
  /// its play button starts without a booster.
  void PassTheBoosterPageIfShown() {
    size_t menus = CountLines(trace, "\"BoostersMenu\"");
    if (!WaitFor([&] { return CountLines(trace, "\"BoostersMenu\"") > menus; }, 3s)) return;
    std::this_thread::sleep_for(600ms);
    RectF menu = PopupRect({540, 960}, 470, 460);
    size_t fieldsBefore = CountLines(trace, "\"Field\"");
    Xdo(At({menu.x + menu.w / 2, menu.y + menu.h - 100 + 35}) + " click 1");
    ASSERT_TRUE(WaitFor([&] { return CountLines(trace, "\"Field\"") > fieldsBefore; }, 20s))
        << "the booster page's play button did not start the level";
  }
  /// Taps every slot of `design`'s board in turn until one tap spends a move (the click rule's
  /// move); false when none did.
  bool TapUntilAMove(const LevelDesign& design) {
    BoardLayout layout = FitBoard(LayoutScreen({540, 960}).boardArea,
                                  AreaBounds(design.activeArea(), 0.7f), 0.7f, 84);
    size_t moves = CountLines(trace, "\"move\"");
    for (int y = 0; y < design.height(); ++y)
      for (int x = 0; x < design.width(); ++x) {
        float3 c = FieldAssistant::SlotCenter({x, y});
        Xdo(At(layout.ToScreen({c.x, c.y})) + " click 1");
        if (WaitFor([&] { return CountLines(trace, "\"move\"") > moves; }, 700ms)) return true;
      }
    return false;
  }
  /// Drags chips of `design`'s board onto their neighbours, row by row then column by column,
  /// until one drag spends a move; false when none did.
  bool DragUntilAMove(const LevelDesign& design) {
    std::vector<std::pair<int2, int2>> tries;
    BoardLayout layout = FitBoard(LayoutScreen({540, 960}).boardArea,
                                  AreaBounds(design.activeArea(), 0.7f), 0.7f, 84);
    for (int y = 0; y < design.height(); ++y)
      for (int x = 0; x + 1 < design.width(); ++x) tries.push_back({{x, y}, {x + 1, y}});
    for (int y = 0; y + 1 < design.height(); ++y)
      for (int x = 0; x < design.width(); ++x) tries.push_back({{x, y}, {x, y + 1}});
    size_t moves = CountLines(trace, "\"move\"");
    for (auto& [a, b] : tries) {
      float3 ca = FieldAssistant::SlotCenter(a), cb = FieldAssistant::SlotCenter(b);
      Vec2 pa = layout.ToScreen({ca.x, ca.y}), pb = layout.ToScreen({cb.x, cb.y});
      Vec2 mid{(pa.x + pb.x) / 2, (pa.y + pb.y) / 2};
      Xdo(At(pa) + " mousedown 1 sleep 0.05 " + At(mid) + " sleep 0.05 " + At(pb) +
          " sleep 0.05 mouseup 1");
      if (WaitFor([&] { return CountLines(trace, "\"move\"") > moves; }, 700ms)) return true;
    }
    return false;
  }
  /// Closing the window (SIGTERM becomes SDL's quit) ends the game cleanly.
  void CloseWindow() {
    game->Signal(SIGTERM);
    EXPECT_EQ(game->Wait(15s), 0);
    game->Kill();
    xvfb->Stop(5s);
  }

  std::string d;  // the display, ":N"
  std::unique_ptr<Child> xvfb, game;
  fs::path dir, trace;
  std::string window;
};

TEST_F(WindowTest, PlayerPicksALevelSwapsAChipRestartsFromPauseAndTheProfileIsSaved) {
  const uint64_t seed = 7;
  ASSERT_NO_FATAL_FAILURE(StartGame("window", std::to_string(seed)));

  // Level 1 on the map, then Play on the level page.
  // Where a fresh player's map shows level 1 (the same headless world as the one that plays).
  HeadlessGame headless({});
  MapView map(*LevelMapAssistant::main);
  NullCanvas canvas;
  map.Draw(canvas, {0, 0, 540, 960});
  float2 level1;
  ASSERT_NE(map.displayer().FindButton(1, &level1), nullptr);
  Xdo(At(map.ToScreen(level1)) + " click 1");
  ASSERT_TRUE(WaitFor([&] { return HasLine(trace, "\"LevelSelectedPopup\""); }, 10s))
      << "the level page never showed";
  std::this_thread::sleep_for(500ms);
  RectF popup = PopupRect({540, 960}, 470, 600);
  Xdo(At({popup.x + popup.w / 2, popup.y + popup.h - 72}) + " click 1");
  ASSERT_TRUE(WaitFor([&] { return HasLine(trace, "\"Field\""); }, 20s))
      << "the level never started";
  PassTheBoosterPageIfShown();
  std::this_thread::sleep_for(1500ms);  // loading curtain, camera and the input delay

  // Drags onto a neighbour: first the swap a headless game with the same seed would keep, then
  // every other one until a move is spent.
  auto design = headless.FindLevel("1", nullptr);
  ASSERT_NE(design, nullptr);
  bool moved = DragUntilAMove(*design);
  EXPECT_TRUE(moved) << "no drag spent a move";

  // Pause, then Restart: the running level is left (one escape, one life) and the level's page
  // comes back; Play starts the level again, alone.
  std::this_thread::sleep_for(800ms);  // the turn settles
  size_t startsBefore = CountLines(trace, "\"LevelSelectedPopup\"");
  Xdo(At(LayoutScreen({540, 960}).pauseButton.Center()) + " click 1");
  ASSERT_TRUE(WaitFor([&] { return HasLine(trace, "\"Pause\""); }, 10s))
      << "the pause page never showed";
  std::this_thread::sleep_for(600ms);
  RectF pause = PopupRect({540, 960}, 470, 500);
  Xdo(At({pause.x + pause.w / 2, pause.y + 70 + 90 + 35}) + " click 1");
  ASSERT_TRUE(
      WaitFor([&] { return CountLines(trace, "\"LevelSelectedPopup\"") > startsBefore; }, 10s))
      << "Restart did not lead to the level's page";
  std::string left = StoredValue(dir / "data" / "settings.db", "currentUser");
  EXPECT_NE(left.find("escaped=\"1\""), std::string::npos) << left;
  EXPECT_NE(left.find("item=\"1\" count=\"4\""), std::string::npos) << left;
  EXPECT_TRUE(StoredValue(dir / "data" / "settings.db", "lastSession").empty());
  std::this_thread::sleep_for(500ms);
  size_t fields = CountLines(trace, "\"Field\"");
  Xdo(At({popup.x + popup.w / 2, popup.y + popup.h - 72}) + " click 1");
  ASSERT_TRUE(WaitFor([&] { return CountLines(trace, "\"Field\"") > fields; }, 20s))
      << "the restarted level never started";
  PassTheBoosterPageIfShown();
  std::this_thread::sleep_for(1500ms);

  // Closing the window writes the profile.
  CloseWindow();

  std::vector<std::string> pages;
  for (auto& l : Lines(trace))
    if (auto p = l.find("\"page\":\""); p != std::string::npos)
      pages.push_back(l.substr(p + 8, l.find('"', p + 8) - p - 8));
  auto index = [&](const std::string& name) {
    return std::find(pages.begin(), pages.end(), name) - pages.begin();
  };
  ASSERT_LT(index("LevelList"), index("LevelSelectedPopup"));
  ASSERT_LT(index("LevelSelectedPopup"), static_cast<long>(pages.size()));
  EXPECT_LT(index("LevelSelectedPopup"), index("Field"));
  if (moved) {
    EXPECT_TRUE(HasLine(trace, "\"moves\":" + std::to_string(design->movesCount - 1)));
  }
  std::string stored = StoredValue(dir / "data" / "settings.db", "currentUser");
  // The restarted level is still running when the window closes: only the left one counts.
  EXPECT_NE(stored.find("total=\"1\""), std::string::npos) << stored;
  EXPECT_NE(stored.find("escaped=\"1\""), std::string::npos) << stored;
}

TEST_F(WindowTest, TheCoinCounterOnTheMapOpensTheShopAndPagesReachTheAnalyticsFile) {
  ASSERT_NO_FATAL_FAILURE(StartGame("shop", "3"));

  // The coin counter sits right of the lives on the bar above the map.
  ScreenLayout layout = LayoutScreen({540, 960});
  RectF bar = layout.inventoryBar;
  float u = layout.unit;
  Vec2 coins{bar.x + 200 * u + 75 * u, bar.y + bar.h / 2};
  Xdo(At(coins) + " click 1");
  ASSERT_TRUE(WaitFor([&] { return HasLine(trace, "\"Store\""); }, 10s)) << "the shop never showed";
  std::this_thread::sleep_for(500ms);
  // Escape leaves the shop for the map again. A page that is still opening ignores it, so on a
  // slow machine the key is pressed again while the shop is the last page shown.
  auto onMap = [&] {
    auto lines = Lines(trace);
    return !lines.empty() && lines.back().find("\"LevelList\"") != std::string::npos;
  };
  bool closed = false;
  for (int attempt = 0; attempt < 3 && !closed; ++attempt) {
    Xdo("key --window " + window + " Escape");
    closed = WaitFor(onMap, 4s);
  }
  EXPECT_TRUE(closed) << "Escape did not close the shop";

  CloseWindow();
  // Every page shown is one line of the analytics file, its key split at the first colon.
  fs::path analytics = dir / "data" / "analytics.jsonl";
  EXPECT_TRUE(HasLine(analytics, "\"event\":\"Show Page\""));
  EXPECT_TRUE(HasLine(analytics, "\"keys\":{\"Page Name\":\"Store\"}"));
}

TEST_F(WindowTest, TheFirstLevelOfEveryLocationStartsAndTakesAMove) {
  HeadlessGame headless({});
  ASSERT_NE(LevelMapAssistant::main, nullptr);
  std::vector<int> firsts;
  for (const MapLocationInfo& info : LevelMapAssistant::main->locationsInfo)
    if (headless.FindLevel(std::to_string(info.firstLevel), nullptr))
      firsts.push_back(info.firstLevel);
  ASSERT_GE(firsts.size(), 2u);
  for (int level : firsts) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_NO_FATAL_FAILURE(
        StartGame("first" + std::to_string(level), "11", {"--level", std::to_string(level)}));
    ASSERT_TRUE(WaitFor([&] { return HasLine(trace, "\"LevelSelectedPopup\""); }, 10s))
        << "the level page never showed";
    ASSERT_NO_FATAL_FAILURE(PressPlayOnTheLevelPage());
    auto design = headless.FindLevel(std::to_string(level), nullptr);
    if (design->type.name == "ClickRule")
      EXPECT_TRUE(TapUntilAMove(*design)) << "no tap spent a move";
    else
      EXPECT_TRUE(DragUntilAMove(*design)) << "no drag spent a move";
    CloseWindow();
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace chipfall
