// The live board drawing.
#include "app/view/board_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/view/chip_shape.h"
#include "app/view/click_helpers.h"
#include "app/view/effect_drawing.h"
#include "app/view/paint.h"
#include "board/field_assistant.h"
#include "board/level_extension.h"
#include "board/project.h"
#include "board/score_effect.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "board/slot_content.h"
#include "framework/cached_cast.h"
#include "goals/deep_level_edges.h"
#include "goals/flood_goal.h"

namespace chipfall {
namespace {

constexpr float kPi = 3.14159265f;

float OffsetUnits() {
  return Project::main ? Project::main->slot_offset : 0.7f;
}

/// World centre of the slot square at a coordinate, whether or not a slot stands there.
float3 CellCenter(int2 c) {
  if (Slot* s = Slot::HasSlot(c)) return s->worldPosition();
  float3 p = FieldAssistant::SlotCenter(c);
  if (FieldAssistant::main && FieldAssistant::main->sceneFolder)
    p += FieldAssistant::main->sceneFolder->worldPosition();
  return p;
}

/// Height of the board's scene root over the world origin (slot rows sit on it).
float BoardBaseY() {
  if (FieldAssistant::main && FieldAssistant::main->sceneFolder)
    return FieldAssistant::main->sceneFolder->worldPosition().y;
  return 0;
}

/// The edges of a deep level's window while they are shown, else none.
const DeepLevelEdges* ShownEdges() {
  const DeepLevelEdges* e = DeepLevelEdges::Current();
  return e && e->top.visible && e->bottom.visible ? e : nullptr;
}

/// The slots drawn: the active ones, or in a deep level every slot between the window's
/// edges, which glide when the window moves, so the rows scroll in and out smoothly.
const std::vector<Slot*>& ShownSlots() {
  static thread_local std::vector<Slot*> shown;
  const DeepLevelEdges* e = ShownEdges();
  if (!e) {
    shown.assign(Slot::allActive().begin(), Slot::allActive().end());
    return shown;
  }
  float off = OffsetUnits();
  float lo = e->bottom.y / off, hi = e->top.y / off;
  shown.clear();
  for (Slot* s : Slot::all())
    if (s->y() + 1 > lo + 1e-3f && s->y() < hi - 1e-3f) shown.push_back(s);
  return shown;
}

/// The water of a flood level: its surface in world units, or none before it shows.
const FloodGoal* ShownFlood() {
  auto& session = SessionInfo::current;
  if (!session) return nullptr;
  for (ILevelGoal* g : session->GetGoals())
    if (auto* f = CachedCast<FloodGoal>(g); f && f->surfaceVisible) return f;
  return nullptr;
}

}  // namespace

PieceLook LookOf(ISlotContent& piece, double time) {
  PieceLook look;
  std::string clip = piece.animator.currentClip();
  bool playing = !clip.empty() && piece.animator.IsPlaying(clip);
  float p = piece.animator.progress();
  if (piece.destroying()) {
    float t = (clip == "Destroying") ? (playing ? p : 1.0f) : 0.0f;
    look.scale = 1.0f + 0.15f * std::sin(t * kPi) - 0.85f * t * t;
    look.alpha = 1.0f - 0.8f * t;
    look.flash = t;
    look.glow = 0.6f * (1 - t);
  } else if (playing && clip == "Awake") {
    look.scale = 0.3f + 0.7f * (1 - (1 - p) * (1 - p));
  } else if (playing && clip == "Landing") {
    look.scale = 1.0f - 0.08f * std::sin(p * kPi);
  } else if (playing && clip == "Press") {
    look.glow = 0.4f;
  } else if (playing && (clip == "LayerDown" || clip == "Hit")) {
    // A block or modifier that took a hit brightens and shakes for a moment.
    look.glow = 0.8f * (1 - p);
    look.scale = 1.0f + 0.1f * std::sin(p * kPi * 3) * (1 - p);
  }
  if (piece.isChip() && static_cast<IChip&>(piece).flashing() && !piece.destroying()) {
    float w = 0.5f + 0.5f * std::sin(static_cast<float>(time) * 7.0f);
    look.glow = std::max(look.glow, 0.55f * w);
    look.scale *= 1.0f + 0.07f * w;
  }
  look.scale *= std::max(0.0f, piece.localScale.x);
  return look;
}

void DrawPiece(Canvas& canvas, ISlotContent& piece, Vec2 c, float radius, const PieceLook& look,
               const Template* from) {
  PieceDrawer draw = PieceDrawings().Find(piece, from);
  if (!draw) return;  // generators and other modifiers are not drawn
  float r = radius * 0.8f * look.scale;
  if (r < 0.5f) return;
  ItemColor color = piece.colorOr();
  if (look.flash > 0 && look.flash < 1)
    canvas.StrokeCircle(c, radius * (0.5f + 0.7f * look.flash), radius * 0.12f * (1 - look.flash),
                        ChipFill(color).WithAlpha(0.8f * (1 - look.flash)));
  draw({canvas, piece, c, radius, r, radius * 0.8f, look, color});
}

BoardBounds ActiveBoardBounds() {
  float off = OffsetUnits();
  bool any = false;
  BoardBounds b;
  for (Slot* s : Slot::allActive()) {
    float3 w = s->worldPosition();
    float2 lo{w.x - off * 0.5f, w.y - off * 0.5f}, hi{w.x + off * 0.5f, w.y + off * 0.5f};
    if (!any) {
      b = {lo, hi};
      any = true;
    } else {
      b.min = {std::min(b.min.x, lo.x), std::min(b.min.y, lo.y)};
      b.max = {std::max(b.max.x, hi.x), std::max(b.max.y, hi.y)};
    }
  }
  if (!any) {
    auto& s = SessionInfo::current;
    area a = s && s->_design ? s->activeArea() : area(int2::zero, int2(6, 6));
    return AreaBounds(a, off);
  }
  // A deep level's window is framed by its edges, so the view follows them as they glide.
  if (const DeepLevelEdges* e = ShownEdges()) {
    float base = BoardBaseY();
    b.min.y = base + e->bottom.y;
    b.max.y = base + e->top.y;
  }
  return b;
}

RectF BoardBaseArea(const BoardLayout& l) {
  // The frame's shadow and the walls reach a little past the slots.
  float m = l.cell * 0.22f + 2;
  float x0 = std::floor(l.frame.x - m), y0 = std::floor(l.frame.y - m);
  float x1 = std::ceil(l.frame.x + l.frame.w + m), y1 = std::ceil(l.frame.y + l.frame.h + m);
  return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<float> BoardBaseSignature(const BoardLayout& l, float alpha) {
  std::vector<float> sig = {l.origin.x, l.origin.y, l.scale,   l.cell, l.frame.x,
                            l.frame.y,  l.frame.w,  l.frame.h, alpha,  OffsetUnits()};
  const auto& active = ShownSlots();
  sig.reserve(sig.size() + active.size() * 3 + 16);
  for (Slot* s : active) {
    float3 w = s->worldPosition();
    sig.insert(sig.end(), {w.x, w.y, static_cast<float>((s->x() + s->y()) & 1)});
  }
  for (Wall* wall : ILiveContent::GetAll<Wall>()) {
    sig.push_back(-1);
    for (int2 c : wall->verticalWalls) {
      float3 p = CellCenter(c);
      sig.insert(sig.end(), {0, p.x, p.y});
    }
    for (int2 c : wall->horizontalWalls) {
      float3 p = CellCenter(c);
      sig.insert(sig.end(), {1, p.x, p.y});
    }
  }
  return sig;
}

void DrawBoardBase(Canvas& canvas, const BoardLayout& l, float alpha) {
  const auto& active = ShownSlots();
  if (active.empty()) return;
  float cell = l.cell;
  // The frame follows the board's outline: a larger dark rounded square behind each slot.
  for (Slot* s : active) {
    float3 w = s->worldPosition();
    RectF r = l.SlotRect({w.x, w.y});
    float pad = cell * 0.12f;
    canvas.FillRoundedRect({r.x - pad, r.y - pad + cell * 0.06f, r.w + 2 * pad, r.h + 2 * pad},
                           cell * 0.22f, CanvasColor{0, 0, 0, 0.25f * alpha});
  }
  for (Slot* s : active) {
    float3 w = s->worldPosition();
    RectF r = l.SlotRect({w.x, w.y});
    float pad = cell * 0.08f;
    canvas.FillRoundedRect({r.x - pad, r.y - pad, r.w + 2 * pad, r.h + 2 * pad}, cell * 0.2f,
                           Palette::boardFrame.WithAlpha(alpha));
  }
  for (Slot* s : active) {
    float3 w = s->worldPosition();
    RectF r = l.SlotRect({w.x, w.y});
    bool light = ((s->x() + s->y()) & 1) == 0;
    CanvasColor tile = light ? Palette::tileLight : Palette::tileDark;
    canvas.FillRoundedRect({r.x + 1.5f, r.y + 1.5f, r.w - 3, r.h - 3}, cell * 0.14f,
                           tile.WithAlpha(alpha));
  }
  // Walls: thick bars on the slot edges they stand on.
  float off = OffsetUnits();
  for (Wall* wall : ILiveContent::GetAll<Wall>()) {
    CanvasColor wc = CanvasColor::FromBytes(250, 214, 120).WithAlpha(alpha);
    for (int2 c : wall->verticalWalls) {
      float3 p = CellCenter(c);
      Vec2 a = l.ToScreen({p.x - off * 0.5f, p.y - off * 0.5f});
      Vec2 b = l.ToScreen({p.x - off * 0.5f, p.y + off * 0.5f});
      canvas.DrawLine(a, b, cell * 0.14f, wc);
    }
    for (int2 c : wall->horizontalWalls) {
      float3 p = CellCenter(c);
      Vec2 a = l.ToScreen({p.x - off * 0.5f, p.y - off * 0.5f});
      Vec2 b = l.ToScreen({p.x + off * 0.5f, p.y - off * 0.5f});
      canvas.DrawLine(a, b, cell * 0.14f, wc);
    }
  }
}

void DrawBoardContents(Canvas& canvas, const BoardLayout& l, double time, float alpha) {
  const auto& active = ShownSlots();
  if (active.empty()) return;
  float cell = l.cell;
  for (Slot* s : active) {
    if (!s->isPressed) continue;
    float3 w = s->worldPosition();
    RectF r = l.SlotRect({w.x, w.y});
    canvas.FillRoundedRect({r.x + 1.5f, r.y + 1.5f, r.w - 3, r.h - 3}, cell * 0.14f,
                           CanvasColor{1, 1, 1, 0.25f * alpha});
  }
  // Pieces, clipped to the board so new chips slide in from its top edge.
  RectF clip{l.frame.x - cell * 0.1f, l.frame.y - cell * 0.1f, l.frame.w + cell * 0.2f,
             l.frame.h + cell * 0.2f};
  canvas.PushClip(clip);
  auto drawAt = [&](ISlotContent& piece) {
    float3 w = piece.worldPosition();
    PieceLook look = LookOf(piece, time);
    look.alpha *= alpha;
    DrawPiece(canvas, piece, l.ToScreen({w.x, w.y}), cell * 0.5f, look);
  };
  // A piece covering several slots is drawn once, from the slot it stands in.
  auto drawnHere = [](ISlotContent* piece, Slot* s) {
    return !CachedCast<IBigObject>(piece) || piece->slot == s;
  };
  // Modifiers lie under everything: the big ones (a buried bear) first, then dirt, glass and
  // the rest over them, so the bear shows as the dirt over it goes.
  auto drawModifiers = [&](bool big, float fade) {
    for (Slot* s : active) {
      for (ISlotModifier* m : s->modifiers) {
        if ((CachedCast<IBigObject>(m) != nullptr) != big || !drawnHere(m, s)) continue;
        float3 w = m->worldPosition();
        PieceLook look = LookOf(*m, time);
        look.alpha *= alpha * fade;
        DrawPiece(canvas, *m, l.ToScreen({w.x, w.y}), cell * 0.5f, look);
      }
    }
  };
  drawModifiers(true, 1.0f);
  drawModifiers(false, 1.0f);
  // The flood: translucent water up to its surface, with a light wavy line on top.
  if (const FloodGoal* flood = ShownFlood()) {
    float surfaceY = l.ToScreen({0, BoardBaseY() + flood->surface}).y;
    float bottomY = clip.y + clip.h;
    if (surfaceY < bottomY) {
      float top = std::max(surfaceY, clip.y);
      canvas.FillRect({clip.x, top, clip.w, bottomY - top},
                      CanvasColor::FromBytes(40, 130, 230, 110).WithAlpha(alpha));
      if (surfaceY > clip.y) {
        int waves = std::max(4, static_cast<int>(clip.w / (cell * 0.5f)));
        float phase = static_cast<float>(time) * 2.2f;
        for (int i = 0; i < waves; ++i) {
          float x0 = clip.x + clip.w * i / waves, x1 = clip.x + clip.w * (i + 1) / waves;
          float y0 = surfaceY + std::sin(phase + i * 1.3f) * cell * 0.05f;
          float y1 = surfaceY + std::sin(phase + (i + 1) * 1.3f) * cell * 0.05f;
          canvas.DrawLine({x0, y0}, {x1, y1}, cell * 0.07f,
                          CanvasColor::FromBytes(190, 230, 255, 200).WithAlpha(alpha));
        }
      }
    }
  }
  // A faint ghost of the big ones through the dirt, so the player sees what lies buried.
  drawModifiers(true, 0.22f);
  // Blocks that hold no chip, then the chips, then the blocks around chips (ice, locks).
  for (Slot* s : active)
    if (s->block && !s->block->CanItContainChip() && drawnHere(s->block, s)) drawAt(*s->block);
  for (IChip* chip : IChip::allChips()) {
    if (!chip || chip->killed() || !chip->enabled) continue;
    drawAt(*chip);
  }
  for (Slot* s : active)
    if (s->block && s->block->CanItContainChip() && drawnHere(s->block, s)) drawAt(*s->block);
  DrawClickHelpers(canvas, l, time, alpha);
  canvas.PopClip();
  // Effects fly over the board's edge: strikes from above it, collected pieces to the counters.
  DrawEffects(canvas, l, time, alpha);
  // Floating scores rise and fade.
  for (const ScoreEffect::Entry& e : ScoreEffect::Active()) {
    float age = static_cast<float>(std::clamp((time - e.born) / ScoreEffect::lifetime, 0.0, 1.0));
    Vec2 p = l.ToScreen({e.position.x, e.position.y});
    p.y -= age * cell * 0.8f;
    float size = cell * 0.42f * std::max(0.6f, e.scale) * (1.0f + 0.2f * (1 - age));
    CanvasColor c = ItemColorUtils::IsPhysicalColor(e.color)
                        ? Mix(ChipFill(e.color), Palette::white, 0.35f)
                        : Palette::white;
    ShadowText(canvas, std::to_string(e.score), p, size, c, TextAlignH::Center, TextAlignV::Middle,
               true, (1 - age * age) * alpha);
  }
}

void DrawBoard(Canvas& canvas, const BoardLayout& layout, double time, float alpha) {
  DrawBoardBase(canvas, layout, alpha);
  DrawBoardContents(canvas, layout, time, alpha);
}

}  // namespace chipfall
