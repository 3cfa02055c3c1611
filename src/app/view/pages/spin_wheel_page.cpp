// Drawing the wheel from SpinWheel's state: sectors turned by its angle, the pointer at the top,
// the reward flying out, the buttons.
#include "app/view/pages/spin_wheel_page.h"

#include <cmath>
#include <vector>

#include "app/view/pages/item_icon.h"
#include "app/view/paint.h"
#include "app/view/ui_text.h"
#include "meta/spin_wheel.h"
#include "platform/game_time.h"
#include "presentation/localization_assistant.h"
#include "profile/current_user.h"

namespace chipfall {
namespace {

// Paints the wheel from the state SpinWheel keeps and passes clicks back to it; the spin itself is
// not computed here. Draw lays out the page and calls DrawWheel for the disc, which takes rewards
// and colours from SpinWheelAssistant and the angle from SpinWheel. Blinking, pulsing, shaking and
// flying are worked out from the clock, mostly against start times stored in the wheel, so drawing
// keeps no state between frames. Button actions look up SpinWheel::main again when they run.
constexpr float kPi = 3.14159265f;

/// The screen direction of a wheel angle: 0 points up, positive turns counter-clockwise.
Vec2 Direction(float degrees) {
  // Screen y grows downwards, hence the minus on the cosine: 0 degrees gives (0, -1), which is up,
  // and 90 gives (-1, 0), which is left.
  float a = degrees * kPi / 180;
  return {-std::sin(a), -std::cos(a)};
}

CanvasColor SectorColor(const SpinWheelAssistant::Reward& r) {
  // The value is packed as 0xRRGGBB. The fallback 0xC8BED2 unpacks to 200, 190, 210, the same
  // colour DrawWheel gives a sector without a reward.
  uint32_t rgb = SpinWheelAssistant::main ? SpinWheelAssistant::main->SectorColor(r) : 0xC8BED2;
  return CanvasColor::FromBytes((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

void Back() {
  OpenPage("LevelList");
}

void DrawWheel(PageFrame& f, SpinWheel& wheel, Vec2 c, float radius) {
  Canvas& canvas = f.canvas;
  float a = f.alpha;
  canvas.FillCircle({c.x, c.y + 8 * f.u}, radius + 12 * f.u, CanvasColor{0, 0, 0, 0.25f * a});
  canvas.FillCircle(c, radius + 12 * f.u, Palette::goldDark.WithAlpha(a));
  // Without an assistant the list is empty and the sectors are still drawn, only without icons and
  // counts. The conditional makes a temporary, which the reference keeps alive until the function
  // ends.
  const auto& rewards = SpinWheelAssistant::main ? SpinWheelAssistant::main->rewards
                                                 : std::vector<SpinWheelAssistant::Reward>{};
  for (int i = 0; i < SpinWheelAssistant::itemCount; ++i) {
    // This is the middle of sector i, not its start, so at wheel angle 0 the first reward sits
    // right under the pointer.
    float mid = wheel.angle + i * SpinWheel::kSector;
    CanvasColor color = i < static_cast<int>(rewards.size())
                            ? SectorColor(rewards[i])
                            : CanvasColor::FromBytes(200, 190, 210);
    // The rim's curve is approximated by six triangles per sector. Each vertex has its own colour,
    // lighter at the centre and darker at the rim.
    std::vector<CanvasVertex> fan;
    const int steps = 6;
    for (int s = 0; s < steps; ++s) {
      float a0 = mid - SpinWheel::kSector / 2 + SpinWheel::kSector * s / steps;
      float a1 = a0 + SpinWheel::kSector / steps;
      Vec2 p0 = Direction(a0), p1 = Direction(a1);
      CanvasColor inner = Shade(color, 1.1f).WithAlpha(a), outer = Shade(color, 0.85f).WithAlpha(a);
      fan.push_back({c, inner});
      fan.push_back({{c.x + p0.x * radius, c.y + p0.y * radius}, outer});
      fan.push_back({{c.x + p1.x * radius, c.y + p1.y * radius}, outer});
    }
    canvas.FillTriangles(fan);
    Vec2 edge = Direction(mid - SpinWheel::kSector / 2);
    canvas.DrawLine(c, {c.x + edge.x * radius, c.y + edge.y * radius}, 2 * f.u,
                    Palette::white.WithAlpha(0.7f * a));
    // Sectors past the end of the reward list are already filled and edged; they stop here because
    // rewards[i] would not exist.
    if (i >= static_cast<int>(rewards.size())) continue;
    const auto& r = rewards[i];
    Vec2 d = Direction(mid);
    // Marks the won sector for 1.2 seconds after its reward is shown. Both optional values are
    // tested before they are read.
    bool shining = wheel.reward && wheel.reward->index == i && wheel.rewardShownAt &&
                   GameTime::unscaledTime() - *wheel.rewardShownAt < 1.2;
    // The icon's size swings between 0.8 and 1.2 of normal, a little over twice a second.
    float pulse =
        shining ? 1 + 0.2f * std::sin((GameTime::unscaledTime() - *wheel.rewardShownAt) * 14) : 1;
    DrawItemIcon(canvas, r.item, {c.x + d.x * radius * 0.72f, c.y + d.y * radius * 0.72f},
                 34 * f.u * pulse, a);
    ShadowText(canvas, std::to_string(r.count),
               {c.x + d.x * radius * 0.47f, c.y + d.y * radius * 0.47f}, 18 * f.u, Palette::white,
               TextAlignH::Center, TextAlignV::Middle, true, a);
  }
  // The lights on the rim.
  for (int i = 0; i < 24; ++i) {
    // The 24 lights stand 15 degrees apart and stay still while the wheel turns, as its angle is
    // not added. Quarter seconds plus the index decide the colour by parity, so neighbours differ
    // and swap four times a second.
    Vec2 d = Direction(i * 15.0f);
    bool on = (static_cast<int>(GameTime::unscaledTime() * 4) + i) % 2 == 0;
    canvas.FillCircle({c.x + d.x * (radius + 6 * f.u), c.y + d.y * (radius + 6 * f.u)}, 3.5f * f.u,
                      (on ? Palette::white : Palette::gold).WithAlpha(a));
  }
  // The pointer at the top.
  Vec2 tip{c.x, c.y - radius + 18 * f.u};
  // The tip reaches 18 units inside the rim and the base lies 22 outside it; drawn last, the
  // pointer stays above the sectors and lights.
  Vec2 pointer[] = {
      {tip.x - 20 * f.u, tip.y - 40 * f.u}, {tip.x + 20 * f.u, tip.y - 40 * f.u}, tip};
  canvas.FillPolygon(pointer, Palette::red.WithAlpha(a));
}

void Draw(PageFrame& f) {
  float u = f.u;
  RectF r = f.rect;
  f.Title(UiText("ui/spin-wheel"), CanvasColor::FromBytes(255, 150, 40));
  f.CloseButton(Back);
  SpinWheel* wheel = SpinWheel::main;
  if (!wheel) return;
  Vec2 c{f.center.x, r.y + 320 * u};
  float radius = 190 * u;
  DrawWheel(f, *wheel, c, radius);

  // The hub is the spin button; it sinks while pressed.
  float hub = 50 * u * wheel->buttonScale;
  f.canvas.FillCircle({c.x, c.y + 5 * u}, hub, CanvasColor{0, 0, 0, 0.3f * f.alpha});
  f.canvas.FillCircle(c, hub, Palette::green.WithAlpha(f.alpha));
  f.canvas.StrokeCircle(c, hub, 4 * u, Palette::white.WithAlpha(f.alpha));
  ShadowText(f.canvas, UiText("ui/spin"), c, 24 * u * wheel->buttonScale, Palette::white,
             TextAlignH::Center, TextAlignV::Middle, true, f.alpha);
  // The hit area is a fixed square that ignores buttonScale, so the target does not shrink with
  // the sinking hub. Act is enough here because the hub is painted by hand.
  f.Act("spin", {c.x - 50 * u, c.y - 50 * u, 100 * u, 100 * u}, [] {
    if (SpinWheel::main) SpinWheel::main->Spin();
  });

  // Spins left.
  int spins = CurrentUser::main ? CurrentUser::main->GetItem(ItemID::spin) : 0;
  float y = c.y + radius + 42 * u;
  DrawItemIcon(f.canvas, ItemID::spin, {f.center.x - 70 * u, y}, 30 * u, f.alpha);
  f.Label(UiText("ui/spins-left", std::to_string(spins)), {f.center.x + 14 * u, y}, 22 * u,
          Palette::ink);

  double now = GameTime::unscaledTime();
  y += 36 * u;
  // For 1.5 seconds this hint takes the line that otherwise names the reward.
  if (wheel->notEnoughAt && now - *wheel->notEnoughAt < 1.5) {
    // The swing fades in a straight line, from at most 6 * 1.5 = 9 units down to 0 at 1.5 seconds,
    // so the text comes to rest without a jump.
    float shake = std::sin(static_cast<float>(now - *wheel->notEnoughAt) * 40) * 6 * u *
                  static_cast<float>(1.5 - (now - *wheel->notEnoughAt));
    f.Label(UiText("ui/not-enough-spins"), {f.center.x + shake, y}, 22 * u, Palette::red);
  } else if (wheel->reward && !wheel->spinnig) {
    // Reached only while the wheel is not spinning, so a reward already set is not named while the
    // disc still turns.
    std::string what =
        LocalizationAssistant::Text(SpinWheelAssistant::ItemKey(wheel->reward->item)) + " x" +
        std::to_string(wheel->reward->count);
    f.Label(UiText("ui/you-won", what), {f.center.x, y}, 22 * u, Palette::green);
  }

  // The video spin: its button, or the time until it comes back.
  RectF video = f.ButtonRow(r.h - 92 * u, 64 * u);
  // The order of the tests matters: the timer is looked at only when the button is not visible. A
  // visible but disabled button becomes a grey shape with no action.
  if (wheel->rewardedVisible && wheel->rewardedEnabled) {
    f.Button("video-spin", video, UiText("ui/watch-for-spin"), Palette::blue, [] {
      if (SpinWheel::main) SpinWheel::main->WatchVideo();
    });
  } else if (wheel->rewardedVisible) {
    f.canvas.FillRoundedRect(video, video.h / 2,
                             CanvasColor::FromBytes(190, 184, 196).WithAlpha(f.alpha));
    ShadowText(f.canvas, UiText("ui/no-video"), video.Center(), 20 * u, Palette::white,
               TextAlignH::Center, TextAlignV::Middle, true, f.alpha);
  } else if (wheel->rewardedTimer == "...") {
    // The clock is not known yet (offline): no video spin can be offered.
    f.Label(UiText("ui/no-video"), video.Center(), 20 * u, Palette::inkSoft);
  } else {
    f.Label(UiText("ui/next-video-spin", wheel->rewardedTimer), video.Center(), 20 * u,
            Palette::inkSoft);
  }

  // The reward's icons fly from the top of the wheel up to the counters.
  Vec2 from{c.x, c.y - radius * 0.72f};
  // This point lies 30 units above the panel's top edge, so the icons leave the page's rectangle
  // on their way.
  Vec2 to{r.x + 40 * u, r.y - 30 * u};
  for (const SpinWheel::FlyingIcon& icon : wheel->flying) {
    // A flight lasts 0.7 seconds. Below 0 the icon's start is still ahead and above 1 it has
    // landed; both are skipped, and the list itself is left unchanged.
    float t = static_cast<float>((now - icon.startedAt) / 0.7);
    if (t < 0 || t > 1) continue;
    // Eases the flight at both ends: t = 0.25 gives 0.0625 * 2.5, about 0.16, while t = 0.5 gives
    // exactly 0.5.
    float e = t * t * (3 - 2 * t);
    // The sine lifts the path by up to 60 units halfway and is zero at both ends, so the arc still
    // meets its two end points.
    Vec2 p{from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e - std::sin(t * kPi) * 60 * u};
    DrawItemIcon(f.canvas, icon.item, p, (34 - 10 * t) * u, f.alpha * (1 - 0.3f * t));
  }
}

}  // namespace

PageEntry SpinWheelPage() {
  return {"SpinWheel", {500, 720}, Draw, Back};
}

}  // namespace chipfall
