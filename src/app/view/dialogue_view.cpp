// The dialogue's drawing: board shade, outline, hand, characters and speech bubble.
#include "app/view/dialogue_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/view/paint.h"
#include "board/field_assistant.h"
#include "board/slot.h"
#include "dialogues/dialogue.h"
#include "dialogues/dialogue_character.h"
#include "dialogues/dialogue_helper.h"
#include "dialogues/slot_highlight.h"
#include "dialogues/speech_bubble.h"
#include "framework/content.h"
#include "framework/live_content.h"

namespace chipfall {
namespace {

/// How far a Show/Hide clip has brought the object in: 0 hidden, 1 shown.
float Shown(const ContentAnimator& a, bool visible) {
  // The current clip outranks the flag: visible counts when neither Show nor Hide is the clip.
  // Progress is clamped, so callers can use the result directly as an alpha. A Hide clip at
  // progress 0.25 gives 0.75.
  std::string clip = a.currentClip();
  float p = std::clamp(a.progress(), 0.0f, 1.0f);
  if (clip == "Show") return p;
  if (clip == "Hide") return 1 - p;
  return visible ? 1.0f : 0.0f;
}

// Smooth step for t in 0..1, the range Shown returns: 0.25 becomes about 0.16, 0.5 stays 0.5, and
// the speed is zero at both ends.
float Ease(float t) {
  return t * t * (3 - 2 * t);
}

// The shade and the outline both take their rectangles from here, so a slot's darkening and its
// outline cover the same pixels.
RectF SlotRectAt(const BoardLayout& layout, int2 c) {
  float3 p = FieldAssistant::SlotCenter(c);
  return layout.SlotRect({p.x, p.y});
}

void DrawShade(Canvas& canvas, const BoardLayout& layout) {
  // A missing set and an empty one both mean no shade, so an empty set does not darken the whole
  // board.
  if (!Slot::interactive || Slot::interactive->empty()) return;
  const CanvasColor shade{0.05f, 0.02f, 0.12f, 0.55f};
  for (Slot* s : Slot::allActive()) {
    if (Slot::IsInteractive(s)) continue;
    canvas.FillRect(SlotRectAt(layout, s->position), shade);
  }
}

void DrawOutline(Canvas& canvas, const BoardLayout& layout, double time) {
  for (SlotHighlight* h : ILiveContent::GetAll<SlotHighlight>()) {
    // SlotHighlight stores hidden while Shown wants visible, hence the negation.
    float a = Shown(h->animator, !h->hidden);
    if (a <= 0 || h->slots.empty()) continue;
    // Swings between 0.5 and 1, so the outline never pulses away completely.
    float pulse = 0.75f + 0.25f * static_cast<float>(std::sin(time * 5));
    CanvasColor glow = Palette::gold.WithAlpha(a * pulse);
    // Small boards keep a visible line: a cell of 20 would give 1.4 and is raised to 2, while a
    // cell of 60 gives 4.2.
    float w = std::max(2.0f, layout.cell * 0.07f);
    for (const int2& c : h->slots) {
      RectF r = SlotRectAt(layout, c);
      canvas.FillRoundedRect(r, layout.cell * 0.15f, CanvasColor{1, 1, 0.8f, 0.18f * a});
      // Corners run clockwise on screen from the top left.
      Vec2 p0{r.x, r.y}, p1{r.x + r.w, r.y}, p2{r.x + r.w, r.y + r.h}, p3{r.x, r.y + r.h};
      // Only the edges not shared with another outlined slot, so a group reads as one shape.
      auto has = [&](int2 n) {
        return std::find(h->slots.begin(), h->slots.end(), n) != h->slots.end();
      };
      // Board y grows upwards and screen y downwards, so the neighbour at y + 1 lies behind the
      // top edge p0 to p1. With slots (2,3) and (2,4), the first skips its top edge and the second
      // its bottom one, which leaves six edges around the pair.
      if (!has(c + int2{0, 1})) canvas.DrawLine(p0, p1, w, glow);
      if (!has(c + int2{1, 0})) canvas.DrawLine(p1, p2, w, glow);
      if (!has(c + int2{0, -1})) canvas.DrawLine(p2, p3, w, glow);
      if (!has(c + int2{-1, 0})) canvas.DrawLine(p3, p0, w, glow);
    }
  }
}

void DrawHand(Canvas& canvas, const BoardLayout& layout, double time) {
  for (DialogueHelper* h : ILiveContent::GetAll<DialogueHelper>()) {
    // A helper without slots has nothing to point at, so it is skipped even when enabled.
    if (!h->enabled || h->slots.empty()) continue;
    // The fingertip stays fixed on this point; the bob is added to the palm alone, so the hand
    // rocks without losing its target.
    Vec2 tip = layout.ToScreen({h->localPosition.x, h->localPosition.y});
    float u = layout.cell;
    float bob = static_cast<float>(std::sin(time * 6)) * u * 0.04f;
    Vec2 at{tip.x + u * 0.12f, tip.y + u * 0.12f + bob};
    const CanvasColor skin = CanvasColor::FromBytes(255, 226, 196);
    const CanvasColor edge = CanvasColor::FromBytes(150, 96, 70);
    // Palm, fingers folded, and the pointing finger up-left to the tip.
    RectF palm{at.x, at.y + u * 0.18f, u * 0.42f, u * 0.36f};
    // The edge colour goes down first, two pixels larger on every side, and the skin on top leaves
    // it as a border.
    canvas.FillRoundedRect({palm.x - 2, palm.y - 2, palm.w + 4, palm.h + 4}, u * 0.12f, edge);
    canvas.FillRoundedRect(palm, u * 0.1f, skin);
    // The same line twice, wide then narrow, leaves an edge of 0.025 cell on each side of the
    // finger.
    canvas.DrawLine({at.x + u * 0.05f, at.y + u * 0.22f}, tip, u * 0.16f, edge);
    canvas.DrawLine({at.x + u * 0.05f, at.y + u * 0.22f}, tip, u * 0.11f, skin);
    canvas.FillCircle(tip, u * 0.055f, skin);
    canvas.FillCircle({palm.x + palm.w - u * 0.02f, palm.y + u * 0.12f}, u * 0.08f, skin);
  }
}

// Falls back from the template's look to its name, and to "owl" for a character without a
// template.
std::string LookOf(const DialogueCharacter& c) {
  if (c.original && !c.original->look.empty()) return c.original->look;
  return c.original ? c.original->name : "owl";
}

/// A character in its box; `s` is 1 for the left corner, -1 mirrored for the right one.
void DrawCharacter(Canvas& canvas, const DialogueCharacter& c, RectF box, double time) {
  const std::string look = LookOf(c);
  // Every look other than "fox" is drawn as the owl.
  const bool fox = look == "fox";
  const float s = c.corner == 1 ? -1.0f : 1.0f;
  const float w = box.w, h = box.h;
  // Mirrors the whole figure for corner 1, so the drawing below is written once. In a box with x
  // 10 and width 100, fx 0.25 gives x 35 in the left corner and 85 in the right one.
  auto P = [&](float fx, float fy) {
    // fx from the outer edge towards the middle of the screen; fy from the bottom up.
    float x = c.corner == 1 ? box.x + box.w - fx * w : box.x + fx * w;
    return Vec2{x, box.y + box.h - fy * h};
  };
  const CanvasColor body =
      fox ? CanvasColor::FromBytes(240, 128, 48) : CanvasColor::FromBytes(140, 100, 170);
  const CanvasColor belly =
      fox ? CanvasColor::FromBytes(255, 240, 224) : CanvasColor::FromBytes(236, 214, 240);
  const CanvasColor dark = CanvasColor::FromBytes(60, 36, 70);
  // A pose that matches none of these three gives the resting figure: open eyes, no mouth and both
  // arms down.
  const bool talk = c.pose == "talk";
  const bool happy = c.pose == "happy";
  const bool point = c.pose == "point";
  float breathe = 1 + 0.015f * static_cast<float>(std::sin(time * 2.2));

  // Body.
  canvas.FillCircle(P(0.5f, 0.3f), w * 0.36f * breathe, body);
  canvas.FillCircle(P(0.5f, 0.26f), w * 0.24f, belly);
  // Head.
  Vec2 head = P(0.5f, 0.68f);
  // Ears or tufts come before the head circle, which covers their bases; the muzzle or beak must
  // follow it to stay visible.
  if (fox) {
    std::array<Vec2, 3> earL{P(0.24f, 0.78f), P(0.3f, 1.0f), P(0.44f, 0.84f)};
    std::array<Vec2, 3> earR{P(0.56f, 0.84f), P(0.7f, 1.0f), P(0.76f, 0.78f)};
    canvas.FillPolygon(earL, body);
    canvas.FillPolygon(earR, body);
    canvas.FillCircle(head, w * 0.28f, body);
    std::array<Vec2, 3> muzzle{P(0.34f, 0.64f), P(0.66f, 0.64f), P(0.5f, 0.46f)};
    canvas.FillPolygon(muzzle, belly);
    canvas.FillCircle(P(0.5f, 0.49f), w * 0.04f, dark);
  } else {
    std::array<Vec2, 3> tuftL{P(0.22f, 0.82f), P(0.24f, 0.98f), P(0.38f, 0.86f)};
    std::array<Vec2, 3> tuftR{P(0.62f, 0.86f), P(0.76f, 0.98f), P(0.78f, 0.82f)};
    canvas.FillPolygon(tuftL, body);
    canvas.FillPolygon(tuftR, body);
    canvas.FillCircle(head, w * 0.3f, body);
    std::array<Vec2, 3> beak{P(0.45f, 0.62f), P(0.55f, 0.62f), P(0.5f, 0.52f)};
    canvas.FillPolygon(beak, Palette::gold);
  }
  // Eyes: open, or closed arcs when happy; a blink now and then.
  bool blink = std::fmod(time, 3.7) < 0.12;
  for (float ex : {0.38f, 0.62f}) {
    Vec2 e = P(ex, 0.72f);
    if (happy || blink) {
      canvas.DrawLine({e.x - w * 0.06f, e.y}, {e.x + w * 0.06f, e.y - w * 0.02f}, w * 0.025f, dark);
      continue;
    }
    if (!fox) canvas.FillCircle(e, w * 0.1f, Palette::white);
    // The pupil is shifted towards the middle of the screen, using s because this offset does not
    // go through P.
    canvas.FillCircle({e.x + s * w * 0.015f, e.y}, w * (fox ? 0.045f : 0.055f), dark);
  }
  // Mouth: opens and closes while talking.
  if (talk || happy) {
    // Talking swings open between 0 and 1, so for w 100 the mouth's radius runs from 1.4 to 4.9; a
    // happy mouth stays at 3.5.
    float open = talk ? 0.5f + 0.5f * static_cast<float>(std::sin(time * 14)) : 0.6f;
    Vec2 m = fox ? P(0.5f, 0.44f) : P(0.5f, 0.5f);
    canvas.FillCircle(m, w * 0.035f * (0.4f + open), dark);
  }
  // Wings or paws; one raised towards the board when pointing.
  Vec2 inner = point ? P(0.95f, 0.62f) : P(0.84f, 0.22f);
  canvas.DrawLine(P(0.78f, 0.36f), inner, w * 0.12f, Shade(body, 0.85f));
  canvas.DrawLine(P(0.22f, 0.36f), P(0.14f, 0.2f), w * 0.12f, Shade(body, 0.85f));
}

/// Lines of at most `width` pixels.
std::vector<std::string> Wrap(Canvas& canvas, const std::string& text, float size, float width) {
  std::vector<std::string> lines;
  std::string line, word;
  // Moves the finished word into the current line, or starts a new line with it when it no longer
  // fits. An empty word returns early, so repeated spaces collapse into one.
  auto flush = [&] {
    if (word.empty()) return;
    std::string tryLine = line.empty() ? word : line + " " + word;
    // The test for an empty line lets a word wider than the limit stand on a line of its own;
    // words are not split.
    if (!line.empty() && canvas.MeasureText(tryLine, size).x > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = tryLine;
    }
    word.clear();
  };
  // Works on bytes, which suits UTF-8 because a space or newline byte never occurs inside a longer
  // character.
  for (char ch : text) {
    if (ch == ' ' || ch == '\n') {
      flush();
      // A newline closes a line that has text, so blank lines vanish: "a\n\nb" gives two lines.
      if (ch == '\n' && !line.empty()) {
        lines.push_back(line);
        line.clear();
      }
    } else {
      word += ch;
    }
  }
  // The last word has no separator behind it, so it still has to be flushed.
  flush();
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

// Order matters: the outline lies over the shade, and the hand over both.
void DrawDialogueBoard(Canvas& canvas, const BoardLayout& layout, double time) {
  DrawShade(canvas, layout);
  DrawOutline(canvas, layout, time);
  DrawHand(canvas, layout, time);
}

void DrawDialogueOverlay(Canvas& canvas, RectF screen, float unit, double time) {
  auto dialogues = ILiveContent::GetAll<Dialogue>();
  if (dialogues.empty()) return;
  // A screen 400 wide at unit 1 gives 120; from about 534 on, the cap of 160 applies.
  const float side = std::min(screen.w * 0.3f, 160 * unit);
  std::array<RectF, 2> boxes{};
  for (int corner = 0; corner < 2; ++corner) {
    float x = corner == 0 ? screen.x + 6 * unit : screen.x + screen.w - side - 6 * unit;
    boxes[corner] = {x, screen.y + screen.h - side - 4 * unit, side, side};
  }
  for (DialogueCharacter* c : ILiveContent::GetAll<DialogueCharacter>()) {
    float a = Shown(c->animator, c->enabled);
    if (a <= 0) continue;
    RectF box = boxes[std::clamp(c->corner, 0, 1)];
    // Slides in from below: at 0 the box is moved by its height plus 8 units, more than its 4 unit
    // gap to the screen's bottom, and at 1 it rests in place.
    box.y += (1 - Ease(a)) * (box.h + 8 * unit);
    canvas.PushClip(screen);
    DrawCharacter(canvas, *c, box, time);
    canvas.PopClip();
  }
  for (SpeechBubble* b : ILiveContent::GetAll<SpeechBubble>()) {
    float a = Shown(b->animator, !b->hidden);
    if (a <= 0 || b->label.empty()) continue;
    float size = 19 * unit;
    float width = std::min(screen.w - 40 * unit, 420 * unit);
    // Wrapped at full size, not the growing one, so line breaks do not jump while the bubble
    // opens.
    std::vector<std::string> lines = Wrap(canvas, b->label, size, width - 32 * unit);
    float lineH = size * 1.3f;
    // Two lines at unit 1 take 2 * 24.7 + 44 = 93.4. Extra lines grow the bubble upwards, since
    // its bottom is tied to the top of the character boxes.
    float height = lines.size() * lineH + 44 * unit;
    float grow = 0.85f + 0.15f * Ease(a);
    RectF r{screen.x + (screen.w - width) / 2, boxes[0].y - height - 6 * unit, width, height};
    // Shrinks the rectangle around its own centre, from 85% size when hidden to full size when
    // shown.
    RectF g{r.x + r.w * (1 - grow) / 2, r.y + r.h * (1 - grow) / 2, r.w * grow, r.h * grow};
    if (b->pointerShown) {
      // The speaker may be gone while the bubble remains; the tail then aims at a default point of
      // the box.
      DialogueCharacter* who = b->speaker.get();
      RectF box = boxes[b->pointerFlipped ? 1 : 0];
      float fx = who ? who->connection.x : 0.8f, fy = who ? who->connection.y : 0.85f;
      Vec2 to{b->pointerFlipped ? box.x + box.w - fx * box.w * 0.7f : box.x + fx * box.w * 0.7f,
              box.y + box.h - fy * box.h};
      // Keeps the tail's base away from the rounded ends, while its tip may still lie outside the
      // bubble's width.
      float baseX = std::clamp(to.x, g.x + 30 * unit, g.x + g.w - 30 * unit);
      // The base reaches 2 pixels into the bubble, and the panel is drawn afterwards, so no seam
      // shows.
      std::array<Vec2, 3> tail{Vec2{baseX - 14 * unit, g.y + g.h - 2},
                               Vec2{baseX + 14 * unit, g.y + g.h - 2}, to};
      canvas.FillPolygon(tail, Palette::panel.WithAlpha(a));
    }
    DrawPanel(canvas, g, 18 * unit, Palette::panel, Palette::panelEdge, a);
    float y = g.y + 18 * unit;
    for (const std::string& line : lines) {
      TextStyle st;
      st.size = size * grow;
      st.color = Palette::ink.WithAlpha(a);
      st.alignH = TextAlignH::Center;
      canvas.Text(line, {g.x + g.w / 2, y}, st);
      y += lineH * grow;
    }
    if (b->clickable) {
      // A small pulsing arrow says the line waits for a tap.
      float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(time * 4));
      Vec2 c{g.x + g.w - 22 * unit, g.y + g.h - 14 * unit + pulse * 3 * unit};
      std::array<Vec2, 3> arrow{Vec2{c.x - 7 * unit, c.y - 5 * unit},
                                Vec2{c.x + 7 * unit, c.y - 5 * unit}, Vec2{c.x, c.y + 4 * unit}};
      canvas.FillPolygon(arrow, Palette::inkSoft.WithAlpha(a));
    }
  }
}

bool DialogueWaitsForTap() {
  return SpeechBubble::Waiting() != nullptr;
}

// Looks the waiting bubble up again, so a call with none waiting does nothing.
void TapDialogue() {
  if (SpeechBubble* b = SpeechBubble::Waiting()) b->Click();
}

}  // namespace chipfall
