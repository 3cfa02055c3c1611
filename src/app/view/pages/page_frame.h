// What a pop-up page draws with: its place on screen, its fade, and the buttons it adds.
#pragma once

#include <functional>
#include <string>

#include "app/view/button_builder.h"
#include "app/view/player_status.h"
#include "platform/canvas.h"

namespace chipfall {

/// The frame of one page being drawn. The canvas is already scaled for the page's show or hide
/// clip; buttons added here are hit-tested where they show, and only while the page is fully
/// shown.
class PageFrame {
 public:
  PageFrame(Canvas& canvas, ButtonBuilder& buttons, const std::string& pressed,
            const PlayerStatus& player, RectF rect, Vec2 screen, float unit, float alpha,
            bool interactive);

  Canvas& canvas;
  const PlayerStatus& player;
  /// The page's rectangle, logical pixels, and its centre.
  const RectF rect;
  const Vec2 center;
  /// The whole screen's size.
  const Vec2 screen;
  /// Size factor against the 540-pixel-wide design.
  const float u;
  /// How far the page is shown, 0..1: multiply every colour's alpha by it.
  const float alpha;
  /// The page takes input (its show clip has ended).
  const bool interactive;

  /// Adds a button when the page takes input.
  void Act(std::string id, RectF rect, std::function<void()> action);
  /// A candy button with a label, added as Act does.
  void Button(std::string id, RectF rect, const std::string& label, CanvasColor color,
              std::function<void()> action);
  /// The ribbon across the page's top edge with the page's title.
  void Title(const std::string& text, CanvasColor ribbon);
  /// The round red cross at the top right corner, a button named "close".
  void CloseButton(std::function<void()> action);
  /// Bold centred text, faded with the page.
  void Label(const std::string& text, Vec2 at, float size, CanvasColor color) const;
  /// The usual place of a full-width button: `top` down from the page's top, `height` tall.
  RectF ButtonRow(float top, float height) const;
  /// The music and sound switches, from `at` rightwards (only while the page takes input).
  void SoundToggles(Vec2 at, float size);

 private:
  ButtonBuilder& buttons_;
  const std::string& pressed_;
};

}  // namespace chipfall
