// Drawing helpers shared by the screens: colours, gradients, panels, buttons, icons, text.
#pragma once

#include <string_view>

#include "platform/canvas.h"

namespace chipfall {

/// The look of the game in one place.
namespace Palette {
inline constexpr CanvasColor skyTop = CanvasColor::FromBytes(52, 36, 112);
inline constexpr CanvasColor skyBottom = CanvasColor::FromBytes(214, 92, 146);
inline constexpr CanvasColor panel = CanvasColor::FromBytes(255, 248, 236);
inline constexpr CanvasColor panelEdge = CanvasColor::FromBytes(230, 196, 150);
inline constexpr CanvasColor ink = CanvasColor::FromBytes(74, 46, 96);
inline constexpr CanvasColor inkSoft = CanvasColor::FromBytes(128, 104, 146);
inline constexpr CanvasColor gold = CanvasColor::FromBytes(255, 200, 40);
inline constexpr CanvasColor goldDark = CanvasColor::FromBytes(200, 130, 20);
inline constexpr CanvasColor green = CanvasColor::FromBytes(88, 196, 72);
inline constexpr CanvasColor blue = CanvasColor::FromBytes(64, 150, 240);
inline constexpr CanvasColor red = CanvasColor::FromBytes(236, 76, 92);
inline constexpr CanvasColor white = CanvasColor{1, 1, 1, 1};
inline constexpr CanvasColor hud = CanvasColor::FromBytes(40, 24, 80, 200);
inline constexpr CanvasColor tileLight = CanvasColor::FromBytes(96, 120, 196, 215);
inline constexpr CanvasColor tileDark = CanvasColor::FromBytes(74, 96, 172, 215);
inline constexpr CanvasColor boardFrame = CanvasColor::FromBytes(34, 28, 84, 235);
}  // namespace Palette

CanvasColor Mix(CanvasColor a, CanvasColor b, float t);
/// The colour with its red, green and blue multiplied by `factor`.
CanvasColor Shade(CanvasColor c, float factor);

/// A rectangle filled top to bottom from `top` to `bottom`.
void FillVerticalGradient(Canvas& canvas, RectF rect, CanvasColor top, CanvasColor bottom);
/// A rounded rectangle with a soft drop shadow, a rim and a lighter upper half.
void DrawPanel(Canvas& canvas, RectF rect, float radius, CanvasColor fill,
               CanvasColor rim = Palette::panelEdge, float alpha = 1.0f);
/// A candy button: `pressed` sinks it, `enabled` false greys it out.
void DrawButton(Canvas& canvas, RectF rect, std::string_view label, CanvasColor color,
                bool pressed = false, float alpha = 1.0f, float textSize = 0.0f);
/// Text with a dark drop shadow for reading over busy backgrounds.
void ShadowText(Canvas& canvas, std::string_view text, Vec2 at, float size, CanvasColor color,
                TextAlignH h = TextAlignH::Center, TextAlignV v = TextAlignV::Middle,
                bool bold = true, float alpha = 1.0f);

/// The text size, at most `size`, at which bold `text` fits `width` (a longer text shrinks).
float FitTextSize(Canvas& canvas, std::string_view text, float size, float width);

/// Text broken into lines that fit `width`, drawn centred from `top` down; returns the height.
float WrappedText(Canvas& canvas, std::string_view text, Vec2 topCenter, float width, float size,
                  CanvasColor color, bool bold = false);

/// A five-pointed star; `filled` false draws an empty socket.
void DrawStar(Canvas& canvas, Vec2 center, float radius, bool filled, float alpha = 1.0f);
void DrawHeart(Canvas& canvas, Vec2 center, float size, CanvasColor color);
void DrawCoin(Canvas& canvas, Vec2 center, float radius);
/// A clock face (timer goals).
void DrawClock(Canvas& canvas, Vec2 center, float radius);
/// A padlock (locked levels).
void DrawLock(Canvas& canvas, Vec2 center, float size, CanvasColor color);
/// Two bars (pause) on a round button.
void DrawPauseGlyph(Canvas& canvas, Vec2 center, float size, CanvasColor color);
/// A music note or a speaker, crossed out when `off`.
void DrawSoundGlyph(Canvas& canvas, Vec2 center, float size, bool music, bool off);

}  // namespace chipfall
