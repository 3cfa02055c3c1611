// Drawing of lava: a dark crust over glowing embers that breathe; new lava swells out of a
// bright flash as it spreads.
#include "app/view/pieces/lava_drawing.h"

#include <cmath>

#include "app/view/pieces/stone_drawing.h"
#include "platform/game_time.h"

namespace chipfall {

void DrawLava(const PieceDraw& d) {
  const float a = d.look.alpha;
  const float t = static_cast<float>(GameTime::unscaledTime());
  // Lava that has just spread: it grows from the middle of its slot with a flash around it.
  float spread = 1;
  if (d.piece.animator.currentClip() == "Awake" && d.piece.animator.IsPlaying("Awake"))
    spread = d.piece.animator.progress();
  PieceDraw grown = d;
  grown.r = d.r * (0.35f + 0.65f * spread);
  if (spread < 1) {
    d.canvas.FillCircle(d.center, d.r * (0.6f + 0.8f * spread),
                        CanvasColor{1.0f, 0.55f, 0.1f, 0.55f * (1 - spread) * a});
  }
  DrawRock(grown, CanvasColor{0.55f, 0.16f, 0.08f, 1}, CanvasColor{0.28f, 0.06f, 0.04f, 1},
           CanvasColor{1.0f, 0.62f, 0.12f, 1});
  // Embers: a glow that breathes, out of step from slot to slot.
  float breath = 0.5f + 0.5f * std::sin(t * 3.0f + d.center.x * 0.07f + d.center.y * 0.05f);
  Vec2 c = d.center;
  float r = grown.r;
  d.canvas.FillCircle({c.x + r * 0.1f, c.y + r * 0.15f}, r * (0.22f + 0.08f * breath),
                      CanvasColor{1.0f, 0.45f + 0.3f * breath, 0.1f, (0.55f + 0.35f * breath) * a});
  d.canvas.FillCircle({c.x - r * 0.3f, c.y + r * 0.35f}, r * 0.1f,
                      CanvasColor{1.0f, 0.8f, 0.3f, (0.4f + 0.4f * breath) * a});
}

}  // namespace chipfall
