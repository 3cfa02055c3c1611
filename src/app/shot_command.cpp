// `chipfall shot`.
#include "app/shot_command.h"

#include <ostream>

#include "app/headless_game.h"
#include "app/move_list.h"
#include "app/view/game_view.h"
#include "board/session_assistant.h"
#include "board/session_info.h"
#include "framework/xml_config.h"
#include "level/level_assistant.h"
#include "level/level_design.h"
#include "meta/pig_in_a_poke_rewarder.h"
#include "platform/frame_loop.h"
#include "platform/sdl/sdl_offscreen.h"
#include "presentation/c_panel.h"
#include "presentation/ui_assistant.h"
#include "services/advertising.h"
#include "services/stand_in_ad_network.h"

namespace chipfall {
namespace {

/// Steps until no panel clip runs (at most two seconds of frames).
void SettlePanels(HeadlessGame& game) {
  // The clip count is checked before each step, so a game with no clip running is not advanced. A
  // clip that outlasts the limit does not block the caller, which simply goes on.
  for (int i = 0; i < 120 && CPanel::uiAnimation() > 0; ++i) game.Step();
}

}  // namespace

// Takes one of three routes: the advert, a page over the map, or a page that needs a started
// level. The game must be constructed first, because the work goes through global objects such as
// UIAssistant::main.
bool ReachPage(HeadlessGame& game, const std::string& page, const std::string& level,
               std::string* error) {
  auto* ui = UIAssistant::main;
  // Handled before the page lookup below, because the advert is shown by a network and not looked
  // up as a page by this name.
  if (page == "Advert") {
    // The stand-in network's ad over the map, its countdown running.
    ui->ShowPage("LevelList", true);
    SettlePanels(game);
    auto network = std::make_unique<StandInAdNetwork>();
    network->fillRate = 1;
    network->loadDelay = 0;
    network->seed = 1;
    // Ownership moves to Advertising in the next statement; this pointer is kept only to check
    // later that the ad on screen is this network's.
    StandInAdNetwork* ad = network.get();
    Advertising::main->AddIntegration(std::move(network));
    game.Step();
    Advertising::main->ShowAds(nullptr, true);
    SettlePanels(game);
    if (StandInAdNetwork::Showing() != ad) {
      *error = "the stand-in ad did not show";
      return false;
    }
    return true;
  }
  if (!ui->GetPage(page)) {
    *error = "there is no page \"" + page + "\"";
    return false;
  }
  // Text that is not a whole number falls back to level 1, and so does an empty one: "12" gives
  // 12, a file name gives 1.
  int number = 1;
  if (!level.empty() && !ParseIntText(level, number)) number = 1;
  if (page == "LevelList" || page == "MoreLevels" || page == "NotEnoughLifes" ||
      page == "LevelSelectedPopup" || page == "Store" || page == "Settings" ||
      page == "SpinWheel" || page == "PigInAPoke") {
    // The map is opened and settled first, so that the requested page opens over it.
    // LevelSelectedPopup and PigInAPoke are then reached through the game's own calls and the
    // others by ShowPage, which also serves PigInAPoke when there is no rewarder.
    ui->ShowPage("LevelList", true);
    SettlePanels(game);
    if (page == "LevelSelectedPopup")
      LevelAssistant::SelectDesign(number);
    else if (page == "PigInAPoke" && PigInAPokeRewarder::main)
      PigInAPokeRewarder::main->GetReward();
    else if (page != "LevelList")
      ui->ShowPage(page);
    SettlePanels(game);
    return true;
  }
  auto design = game.FindLevel(std::to_string(number), error);
  if (!design) return false;
  game.Start(*design);
  game.RunUntilWaiting();
  // The end pages come from finishing the level, not from ShowPage. TargetIsReached shares the
  // completing command with YouWin and is caught on the way.
  if (page == "YouWin" || page == "YouLose" || page == "TargetIsReached") {
    if (page == "YouLose")
      SessionAssistant::main->DebugFailLevel();
    else
      SessionAssistant::main->DebugCompleteLevel();
    // The limit of 20000 frames is about 333 seconds of play at 60 frames a second. The wait
    // normally ends when the page is current and its clips are done.
    for (int i = 0; i < 20000; ++i) {
      const auto* current = ui->GetCurrentPage();
      if (current && current->name == page && CPanel::uiAnimation() == 0) break;
      // Once the game has ended, YouWin and YouLose are accepted with a clip still running;
      // SettlePanels then gives it a bounded time to finish.
      if (page != "TargetIsReached" && game.ended() && current && current->name == page) break;
      game.Step();
    }
    SettlePanels(game);
    return true;
  }
  // "Field" is the board itself, which the started level already shows, so no page is opened for
  // it.
  if (page != "Field") {
    ui->ShowPage(page);
    SettlePanels(game);
  }
  return true;
}

// Checks the options, brings the game to the wanted position, then draws it. Status 2 stands for
// bad options or an unknown page or level, 1 for a failed canvas or file. A bad move also gives 1,
// but the picture is still written.
int RunShot(const ShotOptions& o, std::ostream& out, std::ostream& err) {
  if (o.out.empty()) {
    err << "chipfall shot: --out FILE.png is required\n";
    return 2;
  }
  if (o.page.empty() && o.level.empty()) {
    err << "chipfall shot: give a LEVEL or --page NAME\n";
    return 2;
  }
  HeadlessGame::Options go;
  go.contentRoot = o.contentRoot;
  go.seed = o.seed;
  HeadlessGame game(std::move(go));
  std::string error;
  int status = 0;
  // A page takes precedence when both are given, and the level then only tells ReachPage which one
  // to use. Frames and moves apply to the board shots alone.
  if (!o.page.empty()) {
    if (!ReachPage(game, o.page, o.level, &error)) {
      err << "chipfall shot: " << error << "\n";
      return 2;
    }
  } else {
    auto design = game.FindLevel(o.level, &error);
    if (!design) {
      err << "chipfall shot: " << error << "\n";
      return 2;
    }
    game.Start(*design);
    if (o.frames > 0)
      game.Step(o.frames);
    else
      game.RunUntilWaiting();
    auto moves = ParseMoves(o.moves);
    for (size_t i = 0; i < moves.size(); ++i) {
      const ParsedMove& m = moves[i];
      if (!m.error.empty()) {
        err << "move " << i + 1 << " \"" << m.text << "\": " << m.error << "\n";
        status = 1;
        continue;
      }
      auto outcome = game.Play(m.action);
      if (const char* problem = ActionProblem(m.action, outcome)) {
        err << "move " << i + 1 << " \"" << m.text << "\": " << problem << "\n";
        status = 1;
      }
    }
    SettlePanels(game);
  }

  sdl::OffscreenCanvas canvas(o.width, o.height);
  if (!canvas.ok()) {
    err << "chipfall shot: " << canvas.error() << "\n";
    return 1;
  }
  GameView view;
  FrameInfo frame;
  // The logical size equals the picture size, so the view is laid out for exactly the canvas it is
  // drawn on.
  frame.logicalSize = {static_cast<float>(o.width), static_cast<float>(o.height)};
  // Two frames: the first lays out the map and buttons, the second draws them settled.
  for (int i = 0; i < 2; ++i) {
    view.Update(frame);
    canvas.canvas().BeginFrame();
    view.Draw(canvas.canvas());
  }
  if (!canvas.SavePng(o.out, &error)) {
    err << "chipfall shot: cannot write \"" << o.out << "\": " << error << "\n";
    return 1;
  }
  out << "wrote " << o.out << " (" << o.width << "x" << o.height << ")\n";
  return status;
}

}  // namespace chipfall
