// A picture kept in a canvas layer.
#include "app/view/layer_cache.h"

namespace chipfall {

void LayerCache::Show(Canvas& canvas, RectF area, const std::vector<float>& signature,
                      const std::function<void(Canvas&)>& draw, bool movable, float alpha) {
  if (area.w <= 0 || area.h <= 0) return;
  bool stale = id_ == 0 || !canvas.LayerReady(id_) || signature_ != signature ||
               area_.w != area.w || area_.h != area.h ||
               (!movable && (area_.x != area.x || area_.y != area.y));
  if (stale) {
    canvas.DestroyLayer(id_);
    id_ = canvas.CreateLayer({area.w, area.h});
    area_ = area;
    signature_ = signature;
    if (id_ == 0) {
      // No layers on this canvas: the drawing goes straight on, this frame and every frame.
      signature_.clear();
      canvas.PushClip(area);
      draw(canvas);
      canvas.PopClip();
      return;
    }
    ++redraws_;
    canvas.BeginLayer(id_);
    canvas.PushTransform({-area.x, -area.y}, 1);
    ++depth_;
    draw(canvas);
    --depth_;
    canvas.PopTransform();
    canvas.EndLayer();
  }
  canvas.DrawLayer(id_, area, alpha);
}

}  // namespace chipfall
