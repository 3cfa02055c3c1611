// The game screen.
#include "app/view/game_view.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/view/board_view.h"
#include "app/view/booster_bar.h"
#include "app/view/chain_drawing.h"
#include "app/view/chip_shape.h"
#include "app/view/dialogue_view.h"
#include "app/view/goal_counters.h"
#include "app/view/layer_cache.h"
#include "app/view/pages/item_icon.h"
#include "app/view/pages/page_registry.h"
#include "app/view/paint.h"
#include "app/view/sound_toggles.h"
#include "app/view/ui_text.h"
#include "board/control_assistant.h"
#include "board/level_rule.h"
#include "board/project.h"
#include "board/session_assistant.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "framework/analytics.h"
#include "goals/score_stars.h"
#include "level/level_assistant.h"
#include "level/level_design.h"
#include "meta/pig_in_a_poke_rewarder.h"
#include "meta/spin_wheel_assistant.h"
#include "platform/game_time.h"
#include "platform/settings_store.h"
#include "presentation/audio_assistant.h"
#include "presentation/c_panel.h"
#include "presentation/game_camera.h"
#include "presentation/ui_assistant.h"
#include "profile/debug_commands.h"
#include "profile/true_time.h"
#include "services/advertising.h"

namespace chipfall {

// Runs the game screen: Update turns keys and pointer into page changes, map scrolling, button
// actions and board input, and Draw paints background, map, board, HUD and pages. Draw collects
// buttons in building_ and covered areas in blocking_, then hands the finished buttons to
// buttons_; the next Update tests the pointer against these and the board layout Draw left. How
// far a panel is shown, from 0 to 1, decides what is drawn and what can be tapped. Costly parts
// that seldom change sit in LayerCache pictures, each with a signature of the values it was drawn
// from.
float PanelShown(const CPanel* p) {
  if (!p || !p->visible()) return 0;
  if (p->IsAnimating()) {
    std::string clip = p->animator.currentClip();
    float t = std::clamp(p->animator.progress(), 0.0f, 1.0f);
    // Hiding counts down, so a hide clip at 0.3 returns 0.7. A clip that is neither of the panel's
    // two falls through to the plain shown state.
    if (clip == p->hideClip) return 1 - t;
    if (clip == p->showClip) return t;
  }
  return p->shown() ? 1.0f : 0.0f;
}

// Returns 0 while there is no UIAssistant, and for an unknown name when GetPanel yields null, so
// callers need no checks of their own.
float PanelShown(const std::string& name) {
  return UIAssistant::main ? PanelShown(UIAssistant::main->GetPanel(name)) : 0.0f;
}

// The ten bokeh layers must match the loop of ten in DrawBackground. The page callback is
// registered with this view as its owner, so that the destructor can take it off again.
GameView::GameView()
    : map_(MakeLevelMap()),
      background_(std::make_unique<LayerCache>()),
      boardBase_(std::make_unique<LayerCache>()),
      bokeh_(std::make_unique<LayerCache[]>(10)),
      hudTop_(std::make_unique<LayerCache>()),
      hudBottom_(std::make_unique<LayerCache>()),
      hudGoals_(std::make_unique<LayerCache>()) {
  // The map shows the latest progress whenever it comes back.
  UIAssistant::onShowPage.Add(
      [this](const UIAssistant::Page& page) {
        // Reads map_ when the page opens, so a map set later through SetLevelMap is refreshed too,
        // and a null one is skipped.
        if (page.HasPanel("Map") && map_) map_->Refresh();
      },
      this);
}
GameView::~GameView() {
  // The callback holds a raw pointer to this view and must not outlive it.
  UIAssistant::onShowPage.RemoveOwner(this);
}

// Takes ownership and destroys the previous map. Null is accepted: the code here tests map_ before
// using it.
void GameView::SetLevelMap(std::unique_ptr<ILevelMap> map) {
  map_ = std::move(map);
}

// The button goes into the list being built and can be pressed once Draw has handed that list
// over.
void GameView::AddButton(std::string id, RectF r, std::function<void()> action) {
  building_.Add(std::move(id), r, std::move(action));
}

// Runs a button by id from the last finished Draw. True means the button exists, even if it has no
// action.
bool GameView::Press(const std::string& id) {
  const Button* b = FindButton(buttons_, id);
  if (!b) return false;
  // A copy keeps the function alive should the action itself lead to buttons_ being replaced.
  auto action = b->action;
  if (action) action();
  return true;
}

// A page counts from the first moment it is visible until it has faded out, so input below stays
// blocked during both animations. The loading screen counts as well.
bool GameView::PopupOpen() const {
  for (const PageEntry& page : Pages().pages())
    if (PanelShown(page.name) > 0) return true;
  return PanelShown("Loading") > 0;
}

// The field opens the pause page; another page does what its registry entry says. A page with no
// entry, or an entry without a back action, stays as it is.
void GameView::Back() {
  const UIAssistant::Page* page = UIAssistant::main ? UIAssistant::main->GetCurrentPage() : nullptr;
  if (!page) return;
  if (page->name == "Field") {
    OpenPage("Pause");
  } else if (const PageEntry* entry = Pages().Find(page->name); entry && entry->back) {
    entry->back();
  }
}

void GameView::Update(const FrameInfo& frame) {
  float dt = frame.dt;
  // A frame without a size keeps the last one, so the layout is not computed for a width of zero.
  if (frame.logicalSize.x > 0) size_ = frame.logicalSize;
  layout_ = LayoutScreen(size_);
  if (frame.WasPressed(Key::F1)) developer_ = !developer_;
  if (frame.WasPressed(Key::Escape) || frame.WasPressed(Key::Back)) {
    // The first press closes the developer panel and goes no further; the page changes on the
    // next.
    if (developer_)
      developer_ = false;
    else
      Back();
  }
  const PointerState& p = frame.pointer;
  // Buttons and blocking areas come from the last Draw, so the test matches what the player sees.
  bool overButton = HitButton(buttons_, p.position) != nullptr;
  bool overPopup = std::any_of(blocking_.begin(), blocking_.end(),
                               [&](const RectF& r) { return r.Contains(p.position); });
  // A dialogue's line covers the board until it is tapped; the tap goes to the line only.
  bool bubble = PanelShown("Field") >= 1 && !PopupOpen() && DialogueWaitsForTap();
  if (p.isBegan) {
    press_.Begin(buttons_, p.position);
    // Decided once, when the press begins, and kept for its whole length.
    pressOverUI_ = overButton || overPopup || PopupOpen() || bubble;
    // A button over the bubble wins, so the pause button works without also advancing the
    // dialogue.
    if (bubble && !overButton) TapDialogue();
  }
  // A press that began on a button and is dragged over the board stays with the UI until release,
  // so it cannot start a move there.
  overUI_ = overButton || overPopup || PopupOpen() || (p.isPress && pressOverUI_);

  // The map scrolls and takes taps while it is the page on top.
  bool mapOnTop = PanelShown("Map") >= 1 && !PopupOpen() && !developer_;
  if (map_ && mapOnTop) {
    // The map gets its own copy of the pointer, from which presses that do not belong to it are
    // removed.
    PointerState mp = p;
    if (p.isBegan && pressOverUI_) mp.isBegan = false;
    // Set at the start of a press on the open map. Without it, a press begun on a button or popup
    // would scroll the map once it moved on.
    if (p.isBegan && !pressOverUI_) mapPressed_ = true;
    if (!mapPressed_) {
      mp.isPress = false;
      mp.isEnded = false;
    }
    map_->OnPointer(mp, dt);
    // Cleared after OnPointer, so the map still receives the release of its own press.
    if (p.isEnded) mapPressed_ = false;
    // A value of 0 or less is read as no tap. A map that selects its levels itself is left to do
    // so.
    if (int level = map_->TakePressedLevel(); level > 0 && !map_->selectsLevel())
      LevelAssistant::SelectDesign(level);
  } else if (p.isEnded) {
    // A page may cover the map in the middle of a press; the release still has to clear the flag.
    mapPressed_ = false;
  }

  if (p.isEnded) {
    if (const Button* b = press_.End(buttons_, p.position)) {
      // Copied for the same reason as in Press: the action may change the list that holds it.
      auto action = b->action;
      if (action) action();
    }
  }

  if (ControlAssistant::main) {
    // Sent on every update, pressed or not, with a flag telling the board that the UI has the
    // pointer. The open developer panel sets that flag for the whole screen. The position is
    // converted with the board layout of the last DrawField and is zero without a press.
    ControlAssistant::main->SetPointer({p.isBegan, p.isPress, overUI_ || developer_,
                                        p.isPress ? board_.ToBoard(p.position) : float2{0, 0}});
  }
}

void GameView::DrawBackground(Canvas& canvas) {
  // Rounded up to whole pixels, so a fractional canvas size leaves no uncovered strip at the right
  // or bottom.
  RectF all{0, 0, std::ceil(size_.x), std::ceil(size_.y)};
  // Cleared first so the kept picture is opaque and is copied without blending.
  background_->Show(canvas, all, {all.w, all.h}, [&](Canvas& c) {
    c.Clear(Palette::skyTop);
    FillVerticalGradient(c, all, Palette::skyTop, Palette::skyBottom);
  });
  // Soft bokeh circles drifting slowly.
  for (int i = 0; i < 10; ++i) {
    float fx = std::fmod(i * 0.37f + 0.05f * std::sin(time_ * 0.2 + i), 1.0f);
    // Each circle rises at its own speed, and the remainder of 1 sends it back to the start.
    float fy = std::fmod(i * 0.61f + 0.02f * static_cast<float>(time_) * (0.3f + 0.05f * i), 1.0f);
    float r = (30 + (i * 17) % 50) * layout_.unit;
    // At fy 0 the centre lies one radius below the screen and at fy 1 one radius above it, so the
    // jump back happens out of sight.
    Vec2 c{fx * size_.x, size_.y - fy * (size_.y + 2 * r) + r};
    CanvasColor color{1, 1, 1, 0.05f + 0.015f * (i % 3)};
    // Kept as sprites: big blended circles are slow in a software renderer.
    float side = std::ceil(2 * r + 4);
    // The signature holds radius and alpha but not the position, so a drifting circle reuses its
    // picture.
    bokeh_[i].Show(
        canvas, {c.x - side / 2, c.y - side / 2, side, side}, {r, color.a},
        [&](Canvas& k) { k.FillCircle(c, r, color); }, true);
  }
}

void GameView::Draw(Canvas& canvas) {
  time_ = GameTime::unscaledTime();
  // The canvas decides the size for drawing, and the layout is recomputed from it, replacing what
  // Update worked out.
  size_ = {canvas.Width(), canvas.Height()};
  layout_ = LayoutScreen(size_);
  player_ = ReadPlayerStatus();
  // Only the list under construction is emptied; buttons_ keeps the previous frame's buttons until
  // the end of Draw.
  building_.Clear();
  blocking_.clear();

  DrawBackground(canvas);
  DrawChainBackground(canvas, {0, 0, size_.x, size_.y});
  float mapShown = PanelShown("Map");
  if (mapShown > 0 && map_) {
    int count = LevelAssistant::main ? LevelAssistant::main->count() : 0;
    // The number of levels can change after the map was made, so a new count refreshes it before
    // drawing.
    if (count != lastMapLevelCount_) {
      lastMapLevelCount_ = count;
      map_->Refresh();
    }
    map_->Draw(canvas, layout_.mapArea);
    // The map is drawn without an alpha of its own; covering it with the sky colour makes the
    // fade.
    if (mapShown < 1) canvas.FillRect(layout_.mapArea, Palette::skyTop.WithAlpha(1 - mapShown));
  }
  float fieldShown = PanelShown("Field");
  // The board is also drawn under the loading screen as soon as slots exist, so it is already
  // there when that screen fades. The HUD then gets shown 0.
  if (fieldShown > 0 || (!Slot::allActive().empty() && PanelShown("Loading") > 0))
    DrawField(canvas, std::max(fieldShown, 0.0f));
  float barShown = PanelShown("InventoryBar");
  if (barShown > 0) DrawInventoryBar(canvas, barShown);
  // From here on, order is stacking: pages over the bars, the notice over pages, then loading,
  // with the developer panel on top.
  DrawPopups(canvas);
  DrawUnsavedNotice(canvas);
  float loading = PanelShown("Loading");
  if (loading > 0) DrawLoading(canvas, loading);
  if (developer_) DrawDeveloper(canvas);
  // Handed over in one step when complete, so input never meets a half-built list.
  buttons_ = building_.Take();
}

void GameView::DrawField(Canvas& canvas, float shown) {
  float off = Project::main ? Project::main->slot_offset : 0.7f;
  float cameraOffset = 0;
  // Measures how far the camera still is from its target, so a resting camera gives 0. The clamp
  // below keeps a far jump within 40 either way.
  if (GameCamera::main) cameraOffset = GameCamera::main->position - GameCamera::main->target;
  cameraOffset = std::clamp(cameraOffset, -40.0f, 40.0f);
  // Must come before the drawing below, which uses this layout; Update also needs it to turn the
  // pointer into board coordinates.
  board_ =
      FitBoard(layout_.boardArea, ActiveBoardBounds(), off, 84.0f * layout_.unit, cameraOffset);
  // The base is repainted when its signature changes, while the contents after it are drawn every
  // frame. The board stays at full alpha whatever shown is; the chain hint and the HUD follow
  // shown.
  boardBase_->Show(canvas, BoardBaseArea(board_), BoardBaseSignature(board_, 1.0f),
                   [&](Canvas& c) { DrawBoardBase(c, board_, 1.0f); });
  DrawBoardContents(canvas, board_, time_, 1.0f);
  DrawChainLine(canvas, board_, 1.0f);
  DrawChainHint(canvas, board_, shown);
  DrawDialogueBoard(canvas, board_, time_);
  DrawHud(canvas, shown);
  // Lets the booster overlay add buttons without knowing this class.
  AddButtonFn add = [this](std::string id, RectF r, std::function<void()> action) {
    AddButton(std::move(id), r, std::move(action));
  };
  DrawBoosterOverlay(canvas, board_, layout_.unit, time_, add);
  DrawBoosterRefusal(canvas, board_, layout_.unit);
  // Drawn last, so characters and speech bubble lie over the HUD.
  DrawDialogueOverlay(canvas, {0, 0, size_.x, size_.y}, layout_.unit, time_);
}

namespace {

/// Numbers standing for a text in a layer signature.
void AddText(std::vector<float>& sig, const std::string& text) {
  // A float holds whole numbers exactly up to 24 bits, so the hash goes in as two 24-bit pieces.
  // Cast in one go, it would be rounded and different texts could look the same.
  size_t h = std::hash<std::string>{}(text);
  sig.push_back(static_cast<float>(h & 0xFFFFFF));
  sig.push_back(static_cast<float>((h >> 24) & 0xFFFFFF));
  sig.push_back(static_cast<float>(text.size()));
}

/// The smallest whole-pixel rectangle around both, grown by `margin`.
RectF Around(RectF a, RectF b, float margin) {
  // Rounds outwards: a left edge of 10.5 with margin 4 starts at 6, and a right edge of 20.2 ends
  // at 25, which gives width 19. Passing one rectangle twice just grows and rounds it.
  float x0 = std::floor(std::min(a.x, b.x) - margin), y0 = std::floor(std::min(a.y, b.y) - margin);
  float x1 = std::ceil(std::max(a.x + a.w, b.x + b.w) + margin);
  float y1 = std::ceil(std::max(a.y + a.h, b.y + b.h) + margin);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// Draws the parts of the HUD that do not change during play. DrawHudLayers calls it once for each
// half with full alpha, and DrawHud calls it directly for both while sliding. A new value used
// here must also enter the matching signature in DrawHudLayers, or the kept picture goes stale.
void GameView::DrawHudFrame(Canvas& canvas, float a, bool top, bool bottom, int level,
                            bool pauseDown) {
  float u = layout_.unit;
  if (top) {
    RectF mb = layout_.movesBox;
    DrawPanel(canvas, mb, 22 * u, CanvasColor::FromBytes(110, 70, 200),
              CanvasColor::FromBytes(60, 30, 130), a);
    ShadowText(canvas, UiText("ui/moves"), {mb.x + mb.w / 2, mb.y + 24 * u}, 18 * u, Palette::white,
               TextAlignH::Center, TextAlignV::Middle, true, a);
    RectF gb = layout_.goalsBox;
    DrawPanel(canvas, gb, 22 * u, Palette::panel, Palette::panelEdge, a);
    canvas.Text(UiText("ui/goals"), {gb.x + gb.w / 2, gb.y + 20 * u},
                TextStyle{15 * u, Palette::inkSoft.WithAlpha(a), TextAlignH::Center,
                          TextAlignV::Middle, true});
    RectF pb = layout_.pauseButton;
    // Moves the face and glyph of a held button down by 3 units; the dark disc behind them stays
    // put.
    float sink = pauseDown ? 3 * u : 0;
    canvas.FillCircle({pb.Center().x, pb.Center().y + 5 * u}, pb.w / 2,
                      CanvasColor::FromBytes(40, 20, 90, 200));
    canvas.FillCircle({pb.Center().x, pb.Center().y + sink}, pb.w / 2,
                      CanvasColor::FromBytes(255, 120, 150));
    canvas.FillCircle({pb.Center().x, pb.Center().y + sink}, pb.w / 2 - 5 * u,
                      CanvasColor::FromBytes(240, 80, 120));
    DrawPauseGlyph(canvas, {pb.Center().x, pb.Center().y + sink}, pb.w * 0.6f, Palette::white);
    RectF sb = layout_.scoreBar;
    canvas.FillRoundedRect(sb, sb.h / 2, Palette::hud.WithAlpha(a));
    // The same rectangle as the track in DrawScoreBar, which paints the fill and stars over it.
    // Change both together.
    RectF track{sb.x + 140 * u, sb.y + sb.h / 2 - 9 * u, sb.w - 160 * u, 18 * u};
    canvas.FillRoundedRect(track, track.h / 2, CanvasColor{0, 0, 0, 0.35f * a});
  }
  if (bottom) {
    RectF bb = layout_.bottomBar;
    canvas.FillRoundedRect(bb, bb.h / 2, Palette::hud.WithAlpha(a * 0.8f));
    ShadowText(canvas, UiText("ui/level", std::to_string(level)),
               {bb.x + bb.w / 2, bb.y + bb.h / 2}, 22 * u, Palette::white, TextAlignH::Center,
               TextAlignV::Middle, true, a);
  }
}

void GameView::DrawHud(Canvas& canvas, float shown) {
  auto& s = SessionInfo::current;
  // Without a session or its design there is no HUD at all, and so no pause button.
  if (!s || !s->_design) return;
  const LevelDesign& d = s->design();
  // At shown 0.25 and unit 1 the HUD sits 120 pixels above its place, and it comes down to 0 when
  // fully shown.
  float slide = (1 - shown) * 160 * layout_.unit;
  bool down = ButtonDown("pause");
  // Panels, frames and labels change only with the layout: kept in layers once the HUD is in
  // place, drawn straight while it slides in.
  if (shown >= 1) DrawHudLayers(canvas, d.number, down);
  canvas.PushTransform({0, -slide}, 1);
  if (shown < 1) DrawHudFrame(canvas, shown, true, true, d.number, down);
  DrawMovesLeft(canvas, *s, shown);
  DrawHudGoals(canvas, shown);
  // The button's rectangle is registered without the slide, so it is added once the HUD stands
  // where the layout puts it.
  if (shown >= 1) AddButton("pause", layout_.pauseButton, [] { OpenPage("Pause"); });
  DrawScoreBar(canvas, *s, shown);
  DrawHudPlayer(canvas, shown);
  DrawBoosterBar(
      canvas, layout_.boosterBar, layout_.unit, shown, shown >= 1,
      [this](std::string id, RectF r, std::function<void()> action) {
        AddButton(std::move(id), r, std::move(action));
      },
      press_.pressed());
  canvas.PopTransform();
}

void GameView::DrawHudLayers(Canvas& canvas, int level, bool pauseDown) {
  float u = layout_.unit;
  RectF mb = layout_.movesBox;
  RectF gb = layout_.goalsBox;
  RectF pb = layout_.pauseButton;
  RectF sb = layout_.scoreBar;
  RectF bb = layout_.bottomBar;
  // Lists the inputs of the top half. The level number is missing on purpose: it is drawn in the
  // bottom half and must not repaint this one.
  std::vector<float> sig = {u,    mb.x, mb.y, mb.w, mb.h, gb.x, gb.y, gb.w, gb.h,
                            pb.x, pb.y, pb.w, pb.h, sb.x, sb.y, sb.w, sb.h, pauseDown ? 1.f : 0.f};
  // The label texts are part of the signature, so a change of wording or language repaints the
  // panel.
  AddText(sig, UiText("ui/moves"));
  AddText(sig, UiText("ui/goals"));
  // The nested calls join four boxes into one area, and the margin leaves room for edges and
  // shadows that reach beyond them.
  RectF topArea = Around(Around(mb, gb, 0), Around(pb, sb, 0), 12 * u + 10);
  hudTop_->Show(canvas, topArea, sig,
                [&](Canvas& c) { DrawHudFrame(c, 1, true, false, level, pauseDown); });
  std::vector<float> bottomSig = {u, bb.x, bb.y, bb.w, bb.h};
  // The finished label contains the level number, so a new level repaints the bottom bar.
  AddText(bottomSig, UiText("ui/level", std::to_string(level)));
  hudBottom_->Show(canvas, Around(bb, bb, 4), bottomSig,
                   [&](Canvas& c) { DrawHudFrame(c, 1, false, true, level, pauseDown); });
}

void GameView::DrawMovesLeft(Canvas& canvas, SessionInfo& s, float a) {
  float u = layout_.unit;
  RectF mb = layout_.movesBox;
  int moves = s.GetMovesCount();
  // The number turns pink as a warning for the last five moves: 5 is tinted, 6 is still white.
  ShadowText(canvas, std::to_string(moves), {mb.x + mb.w / 2, mb.y + 68 * u}, 48 * u,
             moves <= 5 ? CanvasColor::FromBytes(255, 190, 190) : Palette::white,
             TextAlignH::Center, TextAlignV::Middle, true, a);
}

void GameView::DrawHudGoals(Canvas& canvas, float a) {
  float u = layout_.unit;
  RectF gb = layout_.goalsBox;
  std::vector<GoalCounter> counters = SessionGoalCounters();
  auto draw = [&](Canvas& c) { DrawGoalCounters(c, counters, a); };
  // While fading, the alpha changes from frame to frame and a kept picture would be of no use, so
  // the counters are drawn directly.
  if (a < 1) return draw(canvas);
  // The counters change only with a goal's progress: kept in a layer between changes.
  std::vector<float> sig = {u, gb.x, gb.y, gb.w, gb.h};
  for (const GoalCounter& c : counters) {
    // Tells apart goals that agree in icon, colour, count and text but have different targets. The
    // hash is cut to 24 bits, which a float stores exactly.
    size_t target = std::hash<const void*>{}(c.target);
    sig.insert(sig.end(), {static_cast<float>(c.icon), static_cast<float>(c.color),
                           static_cast<float>(target & 0xFFFFFF), static_cast<float>(c.count),
                           c.done ? 1.0f : 0.0f});
    AddText(sig, c.text);
  }
  hudGoals_->Show(canvas, Around(gb, gb, 0), sig, draw);
}

void GameView::DrawGoalCounters(Canvas& canvas, const std::vector<GoalCounter>& counters, float a) {
  float u = layout_.unit;
  RectF gb = layout_.goalsBox;
  int n = static_cast<int>(counters.size());
  // Counters share the box but are at most 86 units wide. With width 300 at unit 1, two get 86
  // each and four get 71. No counters give 0 instead of a division by zero.
  float slotW = n > 0 ? std::min(86 * u, (gb.w - 16 * u) / n) : 0;
  // Centres the row, however many counters there are.
  float startX = gb.x + gb.w / 2 - slotW * n / 2;
  for (int i = 0; i < n; ++i) {
    const GoalCounter& c = counters[i];
    Vec2 ic{startX + slotW * (i + 0.5f), gb.y + 52 * u};
    float r = std::min(20 * u, slotW * 0.32f);
    DrawGoalIcon(canvas, c, ic, r);
    // A finished goal swaps its number for a tick on a green disc, made of the two strokes below.
    if (c.done) {
      canvas.FillCircle({ic.x + r * 0.8f, ic.y + r * 0.8f}, r * 0.5f, Palette::green);
      canvas.DrawLine({ic.x + r * 0.55f, ic.y + r * 0.8f}, {ic.x + r * 0.75f, ic.y + r * 1.0f},
                      r * 0.16f, Palette::white);
      canvas.DrawLine({ic.x + r * 0.75f, ic.y + r * 1.0f}, {ic.x + r * 1.1f, ic.y + r * 0.55f},
                      r * 0.16f, Palette::white);
    } else {
      canvas.Text(c.text, {ic.x, ic.y + r + 16 * u},
                  TextStyle{20 * u, Palette::ink.WithAlpha(a), TextAlignH::Center,
                            TextAlignV::Middle, true});
    }
  }
}

void GameView::DrawScoreBar(Canvas& canvas, SessionInfo& s, float a) {
  const LevelDesign& d = s.design();
  float u = layout_.unit;
  RectF sb = layout_.scoreBar;
  // On another level the shown score jumps straight to the real one, so the count-up does not
  // start from the previous level's score.
  if (scoreLevel_ != d.number) {
    scoreLevel_ = d.number;
    shownScore_ = static_cast<float>(s.score);
  }
  // shownScore_ is carried from draw to draw, each call passing a step of 1/60. The number and the
  // bar use it, while the stars below compare the real score and so may light before the bar
  // reaches them.
  shownScore_ = ScoreStars::CounterStep(shownScore_, s.score, d.thirdStarScore, 1.0f / 60.0f);
  ShadowText(canvas, std::to_string(static_cast<int>(std::lround(shownScore_))),
             {sb.x + 70 * u, sb.y + sb.h / 2}, 24 * u, Palette::white, TextAlignH::Center,
             TextAlignV::Middle, true, a);
  RectF track{sb.x + 140 * u, sb.y + sb.h / 2 - 9 * u, sb.w - 160 * u, 18 * u};
  float fill =
      std::clamp(ScoreStars::BarFill(static_cast<int>(shownScore_), d.thirdStarScore), 0.0f, 1.0f);
  if (fill > 0) {
    // Never narrower than it is high, so the rounded ends keep their shape. In a track of 204 by
    // 18, a fill of 0.03 would be 6 wide and is raised to 14.
    RectF f{track.x + 2, track.y + 2, std::max((track.w - 4) * fill, track.h - 4), track.h - 4};
    canvas.FillRoundedRect(f, f.h / 2, CanvasColor::FromBytes(255, 196, 60).WithAlpha(a));
    canvas.FillRoundedRect({f.x + 4, f.y + 2, f.w - 8, f.h * 0.35f}, f.h * 0.2f,
                           CanvasColor{1, 1, 1, 0.4f * a});
  }
  int thresholds[3] = {d.firstStarScore, d.secondStarScore, d.thirdStarScore};
  for (int i = 0; i < 3; ++i) {
    // Places each star by its share of the third threshold: 1000, 2500 and 5000 land at 0.2, 0.5
    // and 1. With a third threshold of 0, all go to the end instead of dividing by zero.
    float t = d.thirdStarScore > 0
                  ? std::clamp(static_cast<float>(thresholds[i]) / d.thirdStarScore, 0.0f, 1.0f)
                  : 1.0f;
    // The last star is pulled in by 8 units, so it does not hang over the end of the track.
    Vec2 c{track.x + track.w * t - (i == 2 ? 8 * u : 0), track.y + track.h / 2};
    DrawStar(canvas, c, 15 * u, s.score >= thresholds[i], a);
  }
}

void GameView::DrawHudPlayer(Canvas& canvas, float a) {
  if (!player_.known) return;
  float u = layout_.unit;
  RectF bb = layout_.bottomBar;
  DrawHeart(canvas, {bb.x + 34 * u, bb.y + bb.h / 2}, 34 * u, Palette::red);
  ShadowText(canvas, player_.unlimitedLives ? std::string("\u221e") : std::to_string(player_.lives),
             {bb.x + 34 * u, bb.y + bb.h / 2 - 2 * u}, 16 * u, Palette::white, TextAlignH::Center,
             TextAlignV::Middle, true, a);
  // The text starts 60 units in and is fitted to end 10 units before the bar's middle.
  if (!player_.lifeTimer.empty())
    ShadowText(canvas, player_.lifeTimer, {bb.x + 60 * u, bb.y + bb.h / 2},
               FitTextSize(canvas, player_.lifeTimer, 16 * u, bb.w / 2 - 70 * u), Palette::white,
               TextAlignH::Left, TextAlignV::Middle, true, a);
  DrawCoin(canvas, {bb.x + bb.w - 34 * u, bb.y + bb.h / 2}, 16 * u);
  ShadowText(canvas, std::to_string(player_.coins), {bb.x + bb.w - 58 * u, bb.y + bb.h / 2}, 20 * u,
             Palette::white, TextAlignH::Right, TextAlignV::Middle, true, a);
}

void GameView::DrawInventoryBar(Canvas& canvas, float shown) {
  float u = layout_.unit;
  RectF bar = layout_.inventoryBar;
  // Slides down from above the screen edge: at shown 0 the bar is its own height plus 20 units
  // higher.
  bar.y -= (1 - shown) * (bar.h + 20 * u);
  // Lives.
  RectF lives{bar.x, bar.y, 190 * u, bar.h};
  canvas.FillRoundedRect(lives, bar.h / 2, Palette::hud);
  DrawHeart(canvas, {lives.x + 32 * u, lives.y + bar.h / 2}, 44 * u, Palette::red);
  ShadowText(canvas, player_.unlimitedLives ? std::string("\u221e") : std::to_string(player_.lives),
             {lives.x + 32 * u, lives.y + bar.h / 2 - 2 * u}, 20 * u, Palette::white);
  // No timer text means no life is being waited for, which the bar shows as "Full".
  std::string timer = player_.lifeTimer.empty() ? std::string("Full") : player_.lifeTimer;
  ShadowText(canvas, timer, {lives.x + 64 * u, lives.y + bar.h / 2},
             FitTextSize(canvas, timer, 22 * u, lives.w - 76 * u), Palette::white,
             TextAlignH::Left);
  // Coins.
  RectF coins{lives.x + lives.w + 10 * u, bar.y, 150 * u, bar.h};
  canvas.FillRoundedRect(coins, bar.h / 2, Palette::hud);
  DrawCoin(canvas, {coins.x + 30 * u, coins.y + bar.h / 2}, 20 * u);
  ShadowText(canvas, std::to_string(player_.coins), {coins.x + 60 * u, coins.y + bar.h / 2}, 24 * u,
             Palette::white, TextAlignH::Left);
  // Sound toggles and buttons wait until the bar has settled and no page covers it; the counters
  // themselves stay visible.
  if (shown >= 1 && !PopupOpen()) {
    DrawSoundToggles(canvas, building_, {bar.x + bar.w - 2 * 52 * u - 10 * u, bar.y + 6 * u},
                     52 * u, 10 * u);
    // The counters open the shop; the round buttons down the right edge open the wheel, the
    // surprise and the settings.
    AddButton("lives", lives, [] { OpenPage("Store"); });
    AddButton("coins", coins, [] { OpenPage("Store"); });
    DrawMapSideButtons(canvas, {bar.x + bar.w - 34 * u, bar.y + bar.h + 52 * u});
  }
}

void GameView::DrawMapSideButtons(Canvas& canvas, Vec2 top) {
  // The bar can be shown while the map is still fading or another page is up; these buttons wait
  // for the complete map.
  if (PanelShown("Map") < 1) return;
  float u = layout_.unit;
  float radius = 30 * u;
  // Draws one round button and registers its tap area under the same id that ButtonDown asks for.
  // Without an icon it draws the gear.
  auto round = [&](const char* id, Vec2 c, CanvasColor color, std::optional<ItemID> icon,
                   const std::string& label, std::function<void()> action) {
    bool down = ButtonDown(id);
    // The face sinks when held, but shadow, label and tap area stay, so the button does not slip
    // away from under the finger.
    Vec2 at{c.x, c.y + (down ? 3 * u : 0)};
    canvas.FillCircle({c.x, c.y + 5 * u}, radius, CanvasColor{0, 0, 0, 0.3f});
    canvas.FillCircle(at, radius, color);
    canvas.StrokeCircle(at, radius, 3 * u, Palette::white);
    if (icon) {
      DrawItemIcon(canvas, *icon, at, radius * 1.1f);
    } else {
      // A gear: teeth round a ring.
      for (int i = 0; i < 8; ++i) {
        // Eight teeth, 45 degrees apart.
        float a = i * 3.14159265f / 4;
        Vec2 d{std::cos(a), std::sin(a)};
        canvas.DrawLine({at.x + d.x * radius * 0.35f, at.y + d.y * radius * 0.35f},
                        {at.x + d.x * radius * 0.68f, at.y + d.y * radius * 0.68f}, radius * 0.22f,
                        Palette::white);
      }
      canvas.FillCircle(at, radius * 0.5f, Palette::white);
      canvas.FillCircle(at, radius * 0.22f, color);
    }
    ShadowText(canvas, label, {c.x, c.y + radius + 12 * u}, 14 * u, Palette::white);
    AddButton(id, {c.x - radius, c.y - radius, 2 * radius, 2 * radius}, std::move(action));
  };
  // Runs down the edge: each offered button moves the next one 94 units lower, and one that is not
  // offered leaves no gap. Settings is therefore always the last.
  Vec2 c = top;
  if (SpinWheelAssistant::main && SpinWheelAssistant::main->offered()) {
    round("wheel", c, CanvasColor::FromBytes(255, 150, 40), ItemID::spin, UiText("ui/spin"),
          [] { OpenPage("SpinWheel"); });
    c.y += 2 * radius + 34 * u;
  }
  // The surprise is the reward of a video: offered while one is ready.
  if (PigInAPokeRewarder::main && PigInAPokeRewarder::main->offered() && Advertising::main &&
      Advertising::main->CountOfReadyAds(AdType::Rewarded) > 0) {
    round("surprise", c, CanvasColor::FromBytes(160, 90, 230), ItemID::surprise,
          UiText("ui/surprise"), [] {
            // Checked again because the tap comes later than the draw that saw the service.
            if (!Advertising::main) return;
            Analytics::Event("Rewarded Ad Request");
            Advertising::main->ShowAds([] {
              // The reward is given inside the callback handed to ShowAds, not at the tap, and its
              // giver is looked up afresh at that moment.
              if (PigInAPokeRewarder::main) PigInAPokeRewarder::main->GetReward();
            });
          });
    c.y += 2 * radius + 34 * u;
  }
  round("settings", c, Palette::blue, std::nullopt, UiText("ui/settings"),
        [] { OpenPage("Settings"); });
}

void GameView::DrawUnsavedNotice(Canvas& canvas) {
  // A saved game that could not be opened: the player sees, on every page, that this run is
  // not saved and where the untouched file lies.
  const auto& unsaved = Settings::main().unsaved;
  if (!unsaved) return;
  float u = layout_.unit;
  std::string text = UiText("ui/not-saving", unsaved->untouchedFile);
  float width = size_.x - 24 * u;
  float size = 15 * u;
  // The band's height depends on how the text wraps, but the band must be painted first. The text
  // is therefore laid out once on a canvas that draws nothing, with the same width and size as
  // below.
  NullCanvas measure;
  float height = WrappedText(measure, text, {size_.x / 2, 0}, width, size, Palette::white) + 12 * u;
  // Sits on the bottom edge and grows upwards with the text; the 12 units added above are split
  // evenly over top and bottom.
  RectF band{0, size_.y - height, size_.x, height};
  canvas.FillRect(band, CanvasColor{0.6f, 0.12f, 0.12f, 0.92f});
  WrappedText(canvas, text, {size_.x / 2, band.y + 6 * u}, width, size, Palette::white, true);
}

void GameView::DrawLoading(Canvas& canvas, float shown) {
  RectF all{0, 0, size_.x, size_.y};
  FillVerticalGradient(canvas, all, Palette::skyTop.WithAlpha(shown),
                       Shade(Palette::skyBottom, 0.7f).WithAlpha(shown));
  Vec2 c{size_.x / 2, size_.y / 2};
  float u = layout_.unit;
  for (int i = 0; i < 6; ++i) {
    // 1.047 is a sixth of a full turn, so the six chips stay evenly spaced while the ring rotates.
    float a = static_cast<float>(time_) * 4 + i * 1.047f;
    // Relies on the values 0 to 5 of ItemColor being the six colours to show.
    ItemColor col = static_cast<ItemColor>(i);
    DrawChip(canvas, col, {c.x + std::cos(a) * 60 * u, c.y - 40 * u + std::sin(a) * 60 * u}, 18 * u,
             shown);
  }
  ShadowText(canvas, UiText("ui/loading"), {c.x, c.y + 70 * u}, 30 * u, Palette::white,
             TextAlignH::Center, TextAlignV::Middle, true, shown);
  // The whole screen blocks the pointer for as long as any of the loading screen is visible, its
  // fading included.
  blocking_.push_back(all);
}

void GameView::DrawPopups(Canvas& canvas) {
  for (const PageEntry& page : Pages().pages()) {
    CPanel* panel = UIAssistant::main ? UIAssistant::main->GetPanel(page.name) : nullptr;
    float a = PanelShown(panel);
    // A page is drawn throughout its animation, but is told it is interactive only once its panel
    // reports being shown.
    if (a > 0 && page.draw) DrawPage(canvas, page, a, panel && panel->shown());
  }
}

void GameView::DrawPage(Canvas& canvas, const PageEntry& page, float a, bool interactive) {
  float u = layout_.unit;
  const PageShape& shape = page.shape;
  // A banner is a strip across the full width, centred vertically; other pages get a rectangle
  // from PopupRect.
  RectF r = shape.banner ? RectF{0, size_.y / 2 - shape.height / 2 * u, size_.x, shape.height * u}
                         : PopupRect(size_, shape.width, shape.height);
  if (!shape.banner) {
    // Dims everything drawn so far. A banner neither dims nor adds a blocking area, yet it still
    // counts in PopupOpen.
    canvas.FillRect({0, 0, size_.x, size_.y}, CanvasColor{0.08f, 0.02f, 0.16f, 0.55f * a});
    blocking_.push_back(r);
  }
  Vec2 c = r.Center();
  float s = PanelScale(a);
  // Buttons added by the page must be scaled around the same centre as the canvas, or the tap
  // areas would not match the picture.
  building_.SetScale(c, s);
  // The shift keeps the centre in place: with c.x 200 and s 0.9 it is 20, and 200 * 0.9 + 20 is
  // 200 again.
  canvas.PushTransform({c.x - c.x * s, c.y - c.y * s}, s);
  if (!shape.banner) DrawPanel(canvas, r, 30 * u, Palette::panel, Palette::panelEdge, a);
  PageFrame frame(canvas, building_, press_.pressed(), player_, r, size_, u, a, interactive);
  page.draw(frame);
  canvas.PopTransform();
  // Both the transform and the scale must be undone here, since later pages and panels add buttons
  // in plain screen coordinates.
  building_.ClearScale();
}

void GameView::DrawDeveloper(Canvas& canvas) {
  float u = layout_.unit;
  RectF r{12 * u, size_.y * 0.38f, size_.x - 24 * u, size_.y * 0.6f};
  canvas.FillRoundedRect(r, 16 * u, CanvasColor{0.05f, 0.05f, 0.1f, 0.9f});
  // Taps between the commands stay on the panel and do not reach what lies under it.
  blocking_.push_back(r);
  auto& s = SessionInfo::current;
  // Shows "-" when there is no session, no rule, or a rule already destroyed.
  std::string mode =
      s && s->rule && !s->rule->destroyed() ? PlayingModeName(s->rule->GetMode()) : "-";
  std::string clock = TrueTime::IsKnown() ? TrueTime::Now().ToString() : std::string("unknown");
  TextStyle st{16 * u, Palette::white, TextAlignH::Left, TextAlignV::Top, false};
  canvas.Text("Developer (F1)", {r.x + 14 * u, r.y + 10 * u},
              TextStyle{20 * u, Palette::gold, TextAlignH::Left, TextAlignV::Top, true});
  canvas.Text("Mode: " + mode, {r.x + 14 * u, r.y + 40 * u}, st);
  canvas.Text("Trusted time: " + clock, {r.x + 14 * u, r.y + 62 * u}, st);
  // Each command once, and only where it can work.
  std::vector<std::pair<std::string, std::function<void()>>> commands;
  for (const auto& [name, action] : DebugCommands::All()) {
    if (!DebugCommands::Available(name)) continue;
    // The action runs long after this loop, so it needs its own copy of the name.
    std::string id = name;
    commands.push_back({name, [this, id] {
                          DebugCommands::Run(id);
                          // A command may have changed the progress the map shows.
                          if (map_) map_->Refresh();
                        }});
  }
  float bw = (r.w - 42 * u) / 2, bh = 46 * u;
  for (size_t i = 0; i < commands.size(); ++i) {
    // Two columns filled row by row: index 3 is the right column of the second row, 152 units
    // below the panel's top.
    RectF b{r.x + 14 * u + (i % 2) * (bw + 14 * u), r.y + 96 * u + (i / 2) * (bh + 10 * u), bw, bh};
    // The prefix keeps these ids apart from those of ordinary buttons such as "pause" or
    // "settings".
    std::string id = "dev:" + commands[i].first;
    DrawButton(canvas, b, commands[i].first, CanvasColor::FromBytes(120, 90, 200), ButtonDown(id),
               1.0f, 16 * u);
    AddButton(id, b, commands[i].second);
  }
}

}  // namespace chipfall
