// The whole game screen: background, map, board and HUD, the pages over them and the developer
// overlay; turns the pointer into button presses, map scrolling and board input.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/view/board_layout.h"
#include "app/view/button.h"
#include "app/view/button_builder.h"
#include "app/view/level_map_panel.h"
#include "app/view/player_status.h"
#include "app/view/screen_layout.h"
#include "platform/canvas.h"
#include "platform/pointer_input.h"

namespace chipfall {

class CPanel;
class LayerCache;
struct PageEntry;
class SessionInfo;
struct GoalCounter;

/// How far a panel is shown: 0 hidden, 1 shown; in between while its show or hide clip runs
/// (driven by the clip's progress, so the picture follows what the logic waits on).
float PanelShown(const CPanel* panel);
/// The same for a panel by name, through UIAssistant::main (0 without one).
float PanelShown(const std::string& name);

/// Draws the game and routes input. Immediate mode: each Draw rebuilds the buttons, and the next
/// Update hit-tests the pointer against them.
class GameView {
 public:
  GameView();
  ~GameView();

  /// Replaces the level map (the simple path view by default).
  void SetLevelMap(std::unique_ptr<ILevelMap> map);
  ILevelMap* levelMap() { return map_.get(); }

  /// One frame of input: keys (F1 developer overlay, Escape back/pause), buttons fired on
  /// release, map scrolling and taps, and the board pointer fed to ControlAssistant::main.
  void Update(const FrameInfo& frame);
  /// Draws everything onto the canvas at its current size.
  void Draw(Canvas& canvas);

  /// The buttons of the last drawn frame, topmost last.
  const std::vector<Button>& buttons() const { return buttons_; }
  /// Runs a button of the last drawn frame by id; false when there is none.
  bool Press(const std::string& id);
  const BoardLayout& boardLayout() const { return board_; }
  const ScreenLayout& screenLayout() const { return layout_; }
  bool developerOverlay() const { return developer_; }
  void SetDeveloperOverlay(bool open) { developer_ = open; }
  /// The pointer was over a button or a pop-up in the last Update.
  bool pointerOverUI() const { return overUI_; }

 private:
  void DrawBackground(Canvas& canvas);
  void DrawField(Canvas& canvas, float shown);
  void DrawHud(Canvas& canvas, float shown);
  /// The HUD's still parts, kept in layers.
  void DrawHudLayers(Canvas& canvas, int level, bool pauseDown);
  void DrawMovesLeft(Canvas& canvas, SessionInfo& session, float alpha);
  void DrawHudGoals(Canvas& canvas, float alpha);
  void DrawGoalCounters(Canvas& canvas, const std::vector<GoalCounter>& counters, float alpha);
  /// The score counter and the star bar with its three stars.
  void DrawScoreBar(Canvas& canvas, SessionInfo& session, float alpha);
  /// Lives and coins in the bottom bar.
  void DrawHudPlayer(Canvas& canvas, float alpha);
  /// The parts of the HUD that change only with the layout, faded by `a`.
  void DrawHudFrame(Canvas& canvas, float a, bool top, bool bottom, int level, bool pauseDown);
  void DrawInventoryBar(Canvas& canvas, float shown);
  /// Every registered page whose panel is shown, in registration order.
  void DrawPopups(Canvas& canvas);
  void DrawPage(Canvas& canvas, const PageEntry& page, float shown, bool interactive);
  void DrawLoading(Canvas& canvas, float shown);
  void DrawDeveloper(Canvas& canvas);
  void AddButton(std::string id, RectF rect, std::function<void()> action);
  bool ButtonDown(const std::string& id) const { return press_.pressed() == id; }
  void Back();
  bool PopupOpen() const;

  std::unique_ptr<ILevelMap> map_;
  std::unique_ptr<LayerCache> background_;  ///< the sky gradient
  std::unique_ptr<LayerCache> boardBase_;   ///< board framing, tiles and walls
  std::unique_ptr<LayerCache[]> bokeh_;     ///< the background's soft circles
  std::unique_ptr<LayerCache> hudTop_;      ///< moves, goals, pause and score panels
  std::unique_ptr<LayerCache> hudBottom_;   ///< the level bar
  std::unique_ptr<LayerCache> hudGoals_;    ///< the goal counters
  std::vector<Button> buttons_;
  ButtonBuilder building_;
  std::vector<RectF> blocking_;  ///< pop-up areas of the last frame
  ButtonPress press_;
  BoardLayout board_;
  ScreenLayout layout_;
  Vec2 size_{540, 960};
  PlayerStatus player_;
  double time_ = 0;
  float shownScore_ = 0;
  int scoreLevel_ = -1;
  bool developer_ = false;
  bool overUI_ = false;
  bool pressOverUI_ = false;
  bool mapPressed_ = false;
  int lastMapLevelCount_ = -1;
};

}  // namespace chipfall
