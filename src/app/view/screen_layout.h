// Where the parts of the level screen go on a portrait window of any size.
#pragma once

#include "platform/canvas.h"

namespace chipfall {

/// Rectangles of the level screen, logical pixels.
struct ScreenLayout {
  RectF movesBox;  ///< moves left, top left
  RectF goalsBox;  ///< goal counters, top middle
  RectF pauseButton;
  RectF scoreBar;      ///< score and star bar under the top row
  RectF boardArea;     ///< what the board is fitted into
  RectF bottomBar;     ///< lives and coins
  RectF boosterBar;    ///< the level's boosters, between the board and the bottom bar
  RectF inventoryBar;  ///< lives, coins and sound toggles above the map
  RectF mapArea;       ///< under the inventory bar, to the bottom edge
  float unit = 1;      ///< size factor against the 540-pixel-wide design
};

ScreenLayout LayoutScreen(Vec2 size);
/// A centred pop-up of the design size (540-wide units), scaled down on small windows.
RectF PopupRect(Vec2 size, float width, float height);
/// Scale and fade of a panel from how far it is shown (0 hidden .. 1 shown): a quick ease-out
/// grow from 0.8 with the fade.
float PanelScale(float shown);

}  // namespace chipfall
