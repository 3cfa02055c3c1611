// Drawing of the chain rule's chain: its line through the drawn slots and on to the pointer,
// and the screen tint in the chain's colour.
#include "app/view/chain_drawing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/view/chip_shape.h"
#include "app/view/paint.h"
#include "app/view/ui_text.h"
#include "board/control_assistant.h"
#include "board/field_assistant.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "framework/cached_cast.h"
#include "level/level_design.h"
#include "presentation/colored_background.h"
#include "rules/chain_rule.h"

namespace chipfall {
namespace {

// Finds the session's chain rule, or null when there is no session or another rule is in play; the
// three draw functions start from it and draw nothing without it. They only read the rule, the
// pointer and the background colour, so they can be called in any order that suits the layering.
MatchChainRule* ChainRule() {
  auto& session = SessionInfo::current;
  return session && session->rule ? CachedCast<MatchChainRule>(session->rule.get()) : nullptr;
}

void FillMesh(Canvas& canvas, const BoardLayout& layout, const Line::Mesh& mesh,
              CanvasColor color) {
  // The mesh lists three vertex indices per triangle, while the canvas takes plain vertices, so
  // shared corners are repeated and moved to screen space here.
  std::vector<CanvasVertex> vertices;
  vertices.reserve(mesh.triangles.size());
  for (int i : mesh.triangles) vertices.push_back({layout.ToScreen(mesh.vertices[i]), color});
  if (!vertices.empty()) canvas.FillTriangles(vertices);
}

}  // namespace

void DrawChainLine(Canvas& canvas, const BoardLayout& layout, float alpha) {
  MatchChainRule* rule = ChainRule();
  if (!rule || rule->lineSlots().empty()) return;
  // The rule's line runs through the slots; while the finger is down it goes on to the finger.
  Line line = rule->line;
  const auto* control = ControlAssistant::main;
  // The finger's point goes onto the local copy, so the rule's own line keeps running through its
  // slots alone.
  if (rule->filling && control && control->pointer.pressed)
    line.AddPoint(control->pointer.boardPoint);
  ItemColor k = rule->GetStackColor();
  // A chain without a physical colour of its own is drawn white.
  CanvasColor body = ItemColorUtils::IsPhysicalColor(k) ? ChipFill(k) : Palette::white;
  // A dark rim under the line keeps it readable over chips of its own colour.
  Line rim = line;
  rim.SetThickness(line.thickness() * 1.5f);
  FillMesh(canvas, layout, rim.mesh(), CanvasColor{0, 0, 0, 0.35f * alpha});
  FillMesh(canvas, layout, line.mesh(), body.WithAlpha(0.9f * alpha));
  // Thickness is in board units, hence the scale. The dots are 1.5 thicknesses across, matching
  // the rim's factor.
  float r = line.thickness() * 0.75f * layout.scale;
  for (Slot* s : rule->lineSlots()) {
    float3 c = FieldAssistant::SlotCenter(s->position);
    canvas.FillCircle(layout.ToScreen({c.x, c.y}), r, body.WithAlpha(alpha));
  }
}

void DrawChainHint(Canvas& canvas, const BoardLayout& layout, float alpha) {
  MatchChainRule* rule = ChainRule();
  auto& session = SessionInfo::current;
  if (!rule || !session || rule->GetMode() != PlayingMode::Wait) return;
  std::string text;
  const int length = static_cast<int>(rule->slot_stack.size());
  // The long-chain hint starts two short of the limit: with maxStackSize 10 it shows from 8 slots
  // on. The other hint needs an idle chain and a move count still equal to the level's starting
  // one, so it goes away once a move is spent.
  if (rule->filling && length >= rule->maxStackSize - 2)
    text = UiText("chain/long-hint", std::to_string(rule->maxStackSize));
  else if (!rule->filling && LevelDesign::selected &&
           LevelDesign::selected->movesCount == session->GetMovesCount())
    text = UiText("chain/hint");
  if (text.empty()) return;
  Vec2 at{layout.frame.x + layout.frame.w * 0.5f,
          layout.frame.y + layout.frame.h + layout.cell * 0.55f};
  float width = std::min(layout.frame.w, canvas.Width() * 0.9f);
  // The text shrinks to fit the narrower of the board frame and 90% of the canvas.
  float size = FitTextSize(canvas, text, layout.cell * 0.32f, width);
  ShadowText(canvas, text, at, size, Palette::white, TextAlignH::Center, TextAlignV::Middle, true,
             alpha);
}

void DrawChainBackground(Canvas& canvas, RectF screen) {
  if (!ChainRule()) return;
  Color c = ColoredBackground::main().color();
  if (c.a <= 0.01f) return;
  // Takes 0.45 of the background's opacity, so the tint stays translucent even at full colour.
  canvas.FillRect(screen, CanvasColor{c.r, c.g, c.b, c.a * 0.45f});
}

}  // namespace chipfall
