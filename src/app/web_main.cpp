// The game in a browser page: the saved game from IndexedDB, then the map and the board drawn
// on the page's canvas, one browser frame at a time.
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/game_world.h"
#include "app/saved_game.h"
#include "app/view/game_view.h"
#include "app/view/map_view.h"
#include "board/field_assistant.h"
#include "board/level_rule.h"
#include "board/playing_mode.h"
#include "board/session_assistant.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "framework/cached_cast.h"
#include "framework/json.h"
#include "level/level_assistant.h"
#include "level/level_design.h"
#include "meta/level_map_assistant.h"
#include "platform/frame_loop.h"
#include "platform/game_time.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/settings_store.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_page.h"
#include "platform/web/web_saves.h"
#include "presentation/ui_assistant.h"
#include "profile/current_user.h"
#include "profile/profile_assistant.h"
#include "profile/true_time.h"
#include "rules/match_three_swap_rule.h"

namespace chipfall {
namespace {

// Everything the frames need; made once the saves are loaded, never destroyed (the page lives
// until it is closed).
struct WebGame {
  web::WebPage page;
  std::unique_ptr<web::WebAudio> audio;
  std::unique_ptr<GameWorld> world;
  /// Made after the world: its map is the world's.
  std::unique_ptr<GameView> view;
  std::string lastPage;
  std::string probe;
  bool mapDrawn = false;
  long long frames = 0;
  /// Milliseconds the last frames took (input, logic and drawing), oldest first.
  std::vector<double> frameMs;
};

WebGame* game = nullptr;

// clang-format off
// A parameter of the page's address ("?name=value"), or none.
EM_JS(char*, page_parameter, (const char* name), {
  var value = new URLSearchParams(location.search).get(UTF8ToString(name));
  if (value === null) return 0;
  var size = lengthBytesUTF8(value) + 1;
  var buffer = _malloc(size);
  stringToUTF8(value, buffer, size);
  return buffer;
});
// clang-format on

std::unique_ptr<ISettingsStore> OpenStore(const std::string& loadError) {
  if (!loadError.empty()) {
    // The browser keeps nothing for this page (storage turned off, private mode): the same
    // notice as a saved game that cannot be opened.
    Log::Error("The browser's storage cannot be used, playing without saving: " + loadError);
    auto store = std::make_unique<MemorySettingsStore>();
    store->unsaved = ISettingsStore::Unsaved{"IndexedDB", loadError};
    return store;
  }
  auto store = OpenSavedGame(web::kSavesDir);
  if (store->unsaved) return store;
  return std::make_unique<web::SyncedSettingsStore>(std::move(store));
}

void StartGame(const std::string& loadError) {
  GameWorldOptions options;
  options.contentRoot = "/content";
  options.store = OpenStore(loadError);
  options.ads = true;
  game->audio = std::make_unique<web::WebAudio>("/content/sounds.xml");
  options.audio = game->audio.get();
  options.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // The trusted clock asks the configured time endpoints over HTTPS; a "time" parameter of the
  // page's address names one instead, as --time-server does on the desktop.
  options.networkTime = true;
  if (char* time = page_parameter("time")) {
    if (*time != '\0') options.timeServers.push_back(time);
    std::free(time);
  }
  GameTime::UseRealWallClock(true);
  game->world = std::make_unique<GameWorld>(std::move(options));
  game->view = std::make_unique<GameView>();
  ProfileAssistant::refreshLevelMap = [] {
    if (game->view->levelMap()) game->view->levelMap()->Refresh();
  };
  UIAssistant::onShowPage.Add([](const UIAssistant::Page& page) { game->lastPage = page.name; });
  game->page.onPause = [](bool paused) {
    if (SessionAssistant::main) SessionAssistant::main->OnApplicationPause(paused);
    if (paused && CurrentUser::main) CurrentUser::main->Save();
  };
  game->world->StartLoading();
  game->page.Start([](FrameInfo& frame) {
    const double start = emscripten_get_now();
    ++game->frames;
    game->audio->Update();
    game->view->Update(frame);
    FrameLoop::Step(frame.dt);
    game->view->Draw(game->page.canvas());
    const double spent = emscripten_get_now() - start;
    if (game->frameMs.size() >= 240) game->frameMs.erase(game->frameMs.begin());
    game->frameMs.push_back(spent);
    if (!game->mapDrawn && game->lastPage == "LevelList") {
      // For the start-up figure of the benchmarks.
      game->mapDrawn = true;
      EM_ASM(performance.mark('chipfall-first-map'));
    }
    return true;
  });
}

}  // namespace
}  // namespace chipfall

extern "C" {

/// What the page shows, as JSON, for the browser tests: the last page, the level in play with
/// its moves left and moves spent, where level 1 is on a fresh map, the buttons of the last frame
/// and the board's slot centres on screen.
EMSCRIPTEN_KEEPALIVE const char* chipfall_probe() {
  using namespace chipfall;
  JsonMap m;
  if (game == nullptr || !game->world) {
    m.Set("page", JsonValue(std::string("starting")));
  } else {
    m.Set("page", JsonValue(game->lastPage));
    if (auto s = SessionInfo::current) {
      m.Set("level", JsonValue(s->level()));
      m.Set("moves", JsonValue(s->GetMovesCount()));
      m.Set("swaps", JsonValue(s->swapEvent));
      m.Set("playing", JsonValue(s->isPlaying));
      // Off while a tutorial runs: its lines wait for a tap and its moves are not saved.
      m.Set("saving", JsonValue(s->settings.allowsToSave));
      if (s->rule) m.Set("mode", JsonValue(std::string(PlayingModeName(s->rule->GetMode()))));
      JsonList slots;
      const int2 size = s->activeArea().size;
      for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
          const float3 c = FieldAssistant::SlotCenter({x, y});
          const Vec2 p = game->view->boardLayout().ToScreen({c.x, c.y});
          JsonList slot;
          slot.push_back(JsonValue(x));
          slot.push_back(JsonValue(y));
          slot.push_back(JsonValue(static_cast<double>(p.x)));
          slot.push_back(JsonValue(static_cast<double>(p.y)));
          slots.push_back(JsonValue(std::move(slot)));
        }
      }
      m.Set("slots", JsonValue(std::move(slots)));
      // The best swap of the board waiting for one, on screen: tests play by it.
      auto* swap = CachedCast<MatchThreeSwapRule>(s->rule.get());
      if (swap != nullptr && s->rule->GetMode() == PlayingMode::Wait) {
        auto moves = swap->FindMoves(false);
        // While a tutorial lets only some slots take input, the best swap is one among them.
        if (Slot::interactive && !Slot::interactive->empty())
          std::erase_if(moves, [](const MatchThreeSwapRule::Move& m) {
            return !Slot::IsInteractive(Slot::HasSlot(m.from)) ||
                   !Slot::IsInteractive(Slot::HasSlot(m.to));
          });
        auto best = std::max_element(moves.begin(), moves.end(), [](const auto& a, const auto& b) {
          return a.potencial < b.potencial;
        });
        if (best != moves.end()) {
          JsonList hint;
          for (int2 p : {best->from, best->to}) {
            const float3 c = FieldAssistant::SlotCenter(p);
            const Vec2 at = game->view->boardLayout().ToScreen({c.x, c.y});
            hint.push_back(JsonValue(static_cast<double>(at.x)));
            hint.push_back(JsonValue(static_cast<double>(at.y)));
          }
          m.Set("hint", JsonValue(std::move(hint)));
        }
      }
    }
    if (LevelMapAssistant::main) {
      MapView map(*LevelMapAssistant::main);
      const Vec2 size = game->page.logicalSize();
      NullCanvas canvas(size.x, size.y);
      map.Draw(canvas, game->view->screenLayout().mapArea);
      float2 level1;
      if (map.displayer().FindButton(1, &level1) != nullptr) {
        const Vec2 p = map.ToScreen(level1);
        JsonList at;
        at.push_back(JsonValue(static_cast<double>(p.x)));
        at.push_back(JsonValue(static_cast<double>(p.y)));
        m.Set("level1", JsonValue(std::move(at)));
      }
    }
    JsonList buttons;
    for (const Button& b : game->view->buttons()) {
      JsonMap button;
      button.Set("id", JsonValue(b.id));
      button.Set("x", JsonValue(static_cast<double>(b.rect.x + b.rect.w / 2)));
      button.Set("y", JsonValue(static_cast<double>(b.rect.y + b.rect.h / 2)));
      buttons.push_back(JsonValue(std::move(button)));
    }
    m.Set("buttons", JsonValue(std::move(buttons)));
    m.Set("savesPending", JsonValue(web::PendingSaveCopies()));
    m.Set("frames", JsonValue(game->frames));
    m.Set("trustedTime", JsonValue(TrueTime::IsKnown()));
    if (CurrentUser::main) m.Set("level1Score", JsonValue(CurrentUser::main->GetScore(1)));
  }
  game->probe = JSONUtility::Serialize(JsonValue(std::move(m)));
  return game->probe.c_str();
}

/// The level page of a level, as a tap on its map button opens it (benchmarks and tests reach
/// levels a fresh player has not unlocked).
EMSCRIPTEN_KEEPALIVE void chipfall_select_level(int level) {
  chipfall::LevelAssistant::SelectDesign(level);
}

/// The mean time of the last `frames` frames (at most 240), in milliseconds; -1 before any.
EMSCRIPTEN_KEEPALIVE double chipfall_frame_ms(int frames) {
  using chipfall::game;
  if (game == nullptr || game->frameMs.empty()) return -1.0;
  const size_t n = std::min(game->frameMs.size(), static_cast<size_t>(std::max(frames, 1)));
  double sum = 0.0;
  for (size_t i = game->frameMs.size() - n; i < game->frameMs.size(); ++i) sum += game->frameMs[i];
  return sum / static_cast<double>(n);
}

}  // extern "C"

int main() {
  using namespace chipfall;
  Resources::SetRoot("/content");
  game = new WebGame();
  web::LoadSaves([](const std::string& error) { StartGame(error); });
  return 0;
}
