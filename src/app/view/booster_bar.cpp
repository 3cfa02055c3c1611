// The level screen's boosters: the bar with the counts, the targeting overlay while a booster
// waits for its slot, each booster's own picture while it works, and refusals.
#include "app/view/booster_bar.h"

#include <algorithm>
#include <cmath>

#include "app/view/game_view.h"
#include "app/view/pages/item_icon.h"
#include "app/view/paint.h"
#include "app/view/ui_text.h"
#include "board/booster.h"
#include "board/booster_assistant.h"
#include "board/control_assistant.h"
#include "board/level_rule.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "framework/content.h"
#include "platform/game_time.h"
#include "presentation/localization_assistant.h"

namespace chipfall {
namespace {

// Each of the three draw functions reads BoosterAssistant::main afresh and keeps no state of its
// own between calls. The bar shows what the level offers, and its buttons call Choose or Cancel on
// the assistant. While currentLogic holds a booster the overlay can draw, and a recent lastRefusal
// brings up the refusal plate. Buttons go to the caller through the add callback, with actions
// that run later, on release.
constexpr double kRefusalSeconds = 2.0;

// Replaces the first "{0}" only, so "No {0} left" with "Bomb" gives "No Bomb left"; text without
// the mark comes back unchanged.
std::string Fill(std::string text, const std::string& value) {
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

}  // namespace

void DrawBoosterBar(Canvas& canvas, RectF bar, float u, float alpha, bool interactive,
                    const AddButtonFn& add, const std::string& pressed) {
  if (!SessionInfo::current || !BoosterAssistant::main) return;
  auto offered = BoosterAssistant::Offered(true);
  // Leaving here also protects the width sum below: size() is unsigned, so size() - 1 would wrap
  // round for an empty list.
  if (offered.empty()) return;
  const float size = std::min(bar.h, 64 * u);
  const float gap = 18 * u;
  // One gap fewer than there are icons. With u = 1 and a tall enough bar, three boosters take 3 *
  // 64 + 2 * 18 = 228, so in a bar 400 wide the row starts 86 from its left edge.
  const float total = offered.size() * size + (offered.size() - 1) * gap;
  float x = bar.x + (bar.w - total) / 2;
  const IBooster* running = BoosterAssistant::main->currentLogic.get();
  for (const Template* t : offered) {
    const IBooster& b = *t->As<IBooster>();
    RectF r{x, bar.y + (bar.h - size) / 2, size, size};
    Vec2 c = r.Center();
    // NotNow alone dims the icon. Any other refusal leaves it at full strength, and even a dimmed
    // booster gets its button, so the press still reaches Choose.
    const bool usable = BoosterAssistant::CanChoose(b) != BoosterRefusal::NotNow;
    const bool active = running && running->itemID == b.itemID;
    const std::string id = "booster:" + b.ItemName();
    // The shrink applies to the circle and icon, while the button keeps the full rectangle r. The
    // id compared here must be the same string that is given to add.
    const float press = pressed == id ? 0.92f : 1.0f;
    CanvasColor ring = active ? Palette::gold : Palette::white;
    canvas.FillCircle(c, size / 2 * press, Palette::hud.WithAlpha(alpha * (usable ? 1 : 0.5f)));
    canvas.StrokeCircle(c, size / 2 * press, 3 * u, ring.WithAlpha(alpha));
    DrawItemIcon(canvas, b.itemID, c, size * 0.62f * press, alpha * (usable ? 1 : 0.55f));
    // The count in a badge at the lower right; a "+" when none are left.
    int count = BoosterAssistant::Count(b.itemID);
    Vec2 badge{r.x + r.w - 8 * u, r.y + r.h - 8 * u};
    canvas.FillCircle(badge, 13 * u, (count > 0 ? Palette::red : Palette::green).WithAlpha(alpha));
    ShadowText(canvas, count > 0 ? std::to_string(count) : "+", badge, 15 * u, Palette::white,
               TextAlignH::Center, TextAlignV::Middle, true, alpha);
    if (interactive) {
      // The action runs after this function has returned, so it holds a copy of the template
      // pointer and looks up the assistant and its running booster again. The template has to
      // outlive the button.
      const Template* tt = t;
      add(id, r, [tt] {
        if (!BoosterAssistant::main) return;
        // A second press on the running booster cancels it.
        if (IBooster* cur = BoosterAssistant::main->currentLogic.get();
            cur && cur->itemID == tt->As<IBooster>()->itemID) {
          BoosterAssistant::main->Cancel();
          return;
        }
        BoosterAssistant::main->Choose(*tt->As<IBooster>());
      });
    }
    x += size + gap;
  }
}

void DrawBoosterOverlay(Canvas& canvas, const BoardLayout& board, float u, double time,
                        const AddButtonFn& add) {
  BoosterAssistant* assistant = BoosterAssistant::main;
  IBooster* b = assistant ? assistant->currentLogic.get() : nullptr;
  if (!b) return;
  // The panel's shown amount multiplies the opacities below, so the overlay fades with the panel.
  const float shown = PanelShown("BoosterUI");
  if (shown <= 0) return;
  const RectF f = board.frame;
  // Click mode is what tells that the booster is waiting for a slot; the dimming, the rings, the
  // first message and the cancel button all depend on it.
  const bool picking = ControlAssistant::main &&
                       ControlAssistant::main->GetMode() == ControlAssistant::ControlMode::Click;
  if (picking) {
    // The slots it takes pulse; the rest of the board dims a little.
    canvas.FillRect(f, CanvasColor{0, 0, 0, 0.18f * shown});
    // Swings between 0.2 and 1.0, a little under once a second, so the rings never vanish
    // completely.
    float pulse = 0.6f + 0.4f * static_cast<float>(std::sin(time * 6.0));
    for (Slot* s : BoosterAssistant::AllowedTargets(*b)) {
      RectF r = board.SlotRect(s->worldPosition().xy());
      canvas.StrokeCircle(r.Center(), r.w * 0.46f, 3 * u, Palette::gold.WithAlpha(pulse * shown));
    }
  }
  if (b->itemID == ItemID::tornado && assistant->boosterMode == PlayingMode::Gravity) {
    // The tornado's swirl over the board while the chips travel.
    Vec2 c = f.Center();
    for (int arm = 0; arm < 3; ++arm)
      for (int k = 0; k < 14; ++k) {
        // The arms start 2.094 radians apart, a third of a turn, and each further dot lags by
        // 0.35, which bends the arm into a spiral. The time term turns the whole figure.
        float a = static_cast<float>(time * 7.0) + arm * 2.094f + k * 0.35f;
        // The outermost dot, k = 13, has its centre at about 0.49 of the shorter side, just within
        // the board.
        float rr = (0.1f + k / 14.0f) * std::min(f.w, f.h) * 0.48f;
        canvas.FillCircle({c.x + std::cos(a) * rr, c.y + std::sin(a) * rr}, (4 + k * 0.6f) * u,
                          CanvasColor{1, 1, 1, 0.35f * (1 - k / 16.0f) * shown});
      }
  }
  // The booster's picture and its hint at the board's top edge.
  Vec2 at{f.x + f.w / 2, f.y - 6 * u};
  float bob = static_cast<float>(std::sin(time * 4.0)) * 3 * u;
  RectF plate{f.x + 20 * u, at.y - 26 * u, f.w - 40 * u, 44 * u};
  canvas.FillRoundedRect(plate, 22 * u, Palette::hud.WithAlpha(shown));
  DrawItemIcon(canvas, b->itemID, {plate.x + 26 * u, plate.y + plate.h / 2 + bob}, 34 * u, shown);
  // A booster with no first message falls back to its title.
  std::string hint = picking ? b->FirstMessage() : b->Title();
  if (hint.empty()) hint = b->Title();
  // The text starts 50 units in and may be plate.w - 150 wide, so it ends 100 units from the right
  // edge, 8 short of where the cancel button begins.
  ShadowText(canvas, hint, {plate.x + 50 * u, plate.y + plate.h / 2},
             FitTextSize(canvas, hint, 17 * u, plate.w - 150 * u), Palette::white, TextAlignH::Left,
             TextAlignV::Middle, true, shown);
  if (b->IsMultipleUse() && picking) {
    RectF cancel{plate.x + plate.w - 92 * u, plate.y + 6 * u, 86 * u, plate.h - 12 * u};
    DrawButton(canvas, cancel, UiText("booster/cancel"), Palette::red, false, shown, 15 * u);
    add("booster:cancel", cancel, [] {
      if (BoosterAssistant::main) BoosterAssistant::main->Cancel();
    });
  }
}

void DrawBoosterRefusal(Canvas& canvas, const BoardLayout& board, float u) {
  BoosterAssistant* assistant = BoosterAssistant::main;
  if (!assistant || assistant->lastRefusal == BoosterRefusal::None) return;
  double age = GameTime::unscaledTime() - assistant->lastRefusalTime;
  // A negative stamp or a stamp ahead of the clock counts as nothing to show.
  if (assistant->lastRefusalTime < 0 || age < 0 || age > kRefusalSeconds) return;
  // Opaque until 1.6 seconds, then fading over the last 0.4: at an age of 1.8 the opacity is 0.5.
  float a = static_cast<float>(std::min(1.0, (kRefusalSeconds - age) / 0.4));
  std::string name = assistant->lastRefusalItem;
  // The refusal stores an item name, which is turned back into an ID to find the booster's title.
  // If either lookup fails, the stored name itself is shown.
  if (const Template* t =
          ItemIDFromName(name) ? BoosterAssistant::FindByItem(*ItemIDFromName(name)) : nullptr)
    name = t->As<IBooster>()->Title();
  std::string text =
      Fill(LocalizationAssistant::Text(BoosterRefusalKey(assistant->lastRefusal)), name);
  const RectF f = board.frame;
  float size = FitTextSize(canvas, text, 20 * u, f.w - 40 * u);
  RectF plate{f.x + 14 * u, f.y + f.h * 0.7f, f.w - 28 * u, 46 * u};
  canvas.FillRoundedRect(plate, 23 * u, CanvasColor::FromBytes(150, 30, 60, 230).WithAlpha(a));
  ShadowText(canvas, text, plate.Center(), size, Palette::white, TextAlignH::Center,
             TextAlignV::Middle, true, a);
}

}  // namespace chipfall
