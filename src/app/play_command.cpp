// `chipfall play`.
#include "app/play_command.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>

#include "app/game_world.h"
#include "app/view/game_view.h"
#include "board/session_assistant.h"
#include "board/session_info.h"
#include "framework/json.h"
#include "level/level_assistant.h"
#include "platform/data_dir.h"
#include "platform/frame_loop.h"
#include "platform/game_time.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sqlite_settings_store.h"
#include "presentation/c_panel.h"
#include "presentation/ui_assistant.h"
#include "profile/current_user.h"
#include "profile/profile_assistant.h"
#include "profile/true_time.h"

namespace chipfall {
namespace {

/// Writes the trace lines, flushed at once so a reader sees them while the game runs.
class TraceWriter {
 public:
  explicit TraceWriter(const std::string& path) {
    if (path.empty()) return;
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_) Log::Error("Cannot write the trace file \"" + path + "\"");
  }
  void Line(JsonMap m) {
    // With an empty path the stream was never opened but still tests good, so the first write
    // fails and sets its error state; from then on this check returns early.
    if (!out_) return;
    out_ << JSONUtility::Serialize(JsonValue(std::move(m))) << "\n";
    out_.flush();
  }

 private:
  std::ofstream out_;
};

}  // namespace

// Splits at the first "x" and writes `w` and `h` only once every check has passed, so a caller's
// defaults survive a false return.
bool ParseWindowSize(const std::string& text, int& w, int& h) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  try {
    size_t a = 0, b = 0;
    int ww = std::stoi(text.substr(0, x), &a);
    int hh = std::stoi(text.substr(x + 1), &b);
    // std::stoi stops at the first character it cannot use, so the count it read must cover the
    // whole half: "540x960px" reads 3 characters of 5 and is refused.
    if (a != x || b != text.size() - x - 1) return false;
    if (ww < 200 || hh < 200 || ww > 4000 || hh > 4000) return false;
    w = ww;
    h = hh;
    return true;
  } catch (const std::exception&) {
    // std::stoi throws when a half has no number, as in "x960", or one too large for an int.
    return false;
  }
}

int RunPlay(const PlayOptions& o) {
  sdl::SdlWindow window;
  sdl::SdlWindowOptions wo;
  wo.width = o.width;
  wo.height = o.height;
  if (!window.Open(wo)) {
    std::fprintf(stderr, "chipfall play: cannot open a window: %s\n", window.error().c_str());
    return 1;
  }
  // The root must be set before the audio is built, since the path of sounds.xml is taken from it.
  if (!o.contentRoot.empty()) Resources::SetRoot(o.contentRoot);
  sdl::SdlAudio audio((Resources::Root() / "sounds.xml").string());

  GameWorldOptions go;
  go.contentRoot = o.contentRoot;
  go.store = OpenSavedGame(o.dataDir);
  go.dataDir = o.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(o.dataDir);
  go.ads = true;
  go.seed =
      o.seed ? o.seed
             : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  go.audio = &audio;
  go.networkTime = true;
  go.timeServers = o.timeServers;
  GameTime::UseRealWallClock(true);
  auto world = std::make_unique<GameWorld>(std::move(go));

  GameView view;
  // This hook and the page handler below capture locals by reference, so both are taken down
  // before the function returns.
  ProfileAssistant::refreshLevelMap = [&view] {
    if (view.levelMap()) view.levelMap()->Refresh();
  };
  TraceWriter trace(o.traceFile);
  // The level asked for opens once the map is up and its show clip has ended.
  bool levelPending = false;
  int pageToken = UIAssistant::onShowPage.Add([&](const UIAssistant::Page& page) {
    // Set each time the map page shows, so coming back to the map opens the level again.
    if (o.level != 0 && page.name == "LevelList") levelPending = true;
    JsonMap m;
    m.Set("page", JsonValue(page.name));
    trace.Line(std::move(m));
  });
  window.SetPauseCallback([](bool paused) {
    if (SessionAssistant::main) SessionAssistant::main->OnApplicationPause(paused);
  });
  world->StartLoading();

  // Held weakly, so tracing does not keep a finished session alive.
  std::weak_ptr<SessionInfo> tracedSession;
  int tracedMoves = 0;
  int status = 0;
  window.Run([&](FrameInfo& frame) {
    if (frame.quitRequested) return false;
    view.Update(frame);
    FrameLoop::Step(frame.dt);
    if (levelPending && CPanel::uiAnimation() <= 0 && LevelAssistant::main) {
      // Cleared before the lookup, so one showing of the map selects the level once.
      levelPending = false;
      if (!LevelAssistant::main->GetDesign(o.level)) {
        std::fprintf(stderr, "chipfall play: there is no level %d (the catalogue has %d)\n",
                     o.level, LevelAssistant::main->count());
        // Returning false ends only the window loop; the saving and teardown below still run
        // before status 2 is returned.
        status = 2;
        return false;
      }
      LevelAssistant::main->SelectDesign(o.level);
    }
    // One trace line per move spent.
    if (auto s = SessionInfo::current) {
      if (tracedSession.lock() != s) {
        // A new session sets the baseline from its own counter, so the change of session is not
        // itself traced as a move.
        tracedSession = s;
        tracedMoves = s->swapEvent;
      }
      if (s->swapEvent != tracedMoves) {
        tracedMoves = s->swapEvent;
        JsonMap m;
        m.Set("move", JsonValue(tracedMoves));
        m.Set("moves", JsonValue(s->GetMovesCount()));
        m.Set("score", JsonValue(s->score));
        trace.Line(std::move(m));
      }
    }
    view.Draw(window.canvas());
    return true;
  });

  UIAssistant::onShowPage.Remove(pageToken);
  ProfileAssistant::refreshLevelMap = nullptr;
  if (CurrentUser::main) CurrentUser::main->Save();
  Settings::main().Flush();
  // Destroyed by hand after the user and settings are saved: `view`, declared later, would
  // otherwise go before the world. The world was also given a pointer to `audio`, which is still
  // alive here.
  world.reset();
  return status;
}

}  // namespace chipfall
