// A picture kept in a canvas layer and redrawn only when what it shows has changed.
#pragma once

#include <functional>
#include <vector>

#include "platform/canvas.h"

namespace chipfall {

/// Keeps one canvas layer for drawing that rarely changes. The caller describes what the picture
/// shows by a signature (any numbers that change whenever the picture would); the drawing is run
/// again only when the signature or the area changes, or the canvas lost the layer (another
/// canvas, a new pixel density). On a canvas without layers it draws straight every time.
class LayerCache {
 public:
  LayerCache() = default;
  LayerCache(const LayerCache&) = delete;
  LayerCache& operator=(const LayerCache&) = delete;

  /// Shows the picture over `area` (current units, whole logical pixels), first running `draw`
  /// (in the same coordinates, clipped to the area) when the kept picture is out of date.
  /// A `movable` picture is only moved when the area moves, not drawn again (then make sure the
  /// drawing follows the area, as a sprite does); `alpha` fades the kept picture as a whole (on a
  /// canvas without layers the drawing goes straight on unfaded).
  void Show(Canvas& canvas, RectF area, const std::vector<float>& signature,
            const std::function<void(Canvas&)>& draw, bool movable = false, float alpha = 1.0f);
  /// Forgets the picture, so the next Show draws it again.
  void Invalidate() { signature_.clear(); }
  /// Times the drawing ran into the layer, for tests.
  int redraws() const { return redraws_; }
  /// Some cached picture is being drawn into its layer now: layers do not nest, so drawing
  /// that would open a layer of its own (chip sprites) draws straight instead.
  static bool DrawingIntoLayer() { return depth_ > 0; }

 private:
  int id_ = 0;
  RectF area_;
  std::vector<float> signature_;
  int redraws_ = 0;
  static inline thread_local int depth_ = 0;
};

}  // namespace chipfall
