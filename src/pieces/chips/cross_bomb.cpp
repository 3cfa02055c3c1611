// The line bombs: rays in the flagged directions, struck one distance per wave.
#include "pieces/chips/cross_bomb.h"

#include <functional>

#include <algorithm>
#include <climits>

#include "board/effect.h"
#include "board/hit_context.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "board/slot_content.h"
#include "framework/config.h"
#include "level/slot_content.h"
#include "pieces/chips/gray_bomb.h"
#include "pieces/piece_color.h"

namespace chipfall {

namespace {

// Both line bombs share one blast, which walks outward from the bomb's cell a distance at a time
// and strikes the cells of every ray still inside the bounds. Planning and striking go through the
// same Wave step: PlanGroup first collects the covered slots for the hit context, then Blast
// repeats the walk with pauses and real hits. Each pass works on its own list of rays, which Wave
// shortens until none is left. Exploding a bomb only hits its slot; the waves run from Destroying.
bool Has(const std::vector<Side>& sides, Side side) {
  return std::find(sides.begin(), sides.end(), side) != sides.end();
}

void Remove(std::vector<Side>& sides, Side side) {
  sides.erase(std::remove(sides.begin(), sides.end(), side), sides.end());
}

void AddDistinct(std::vector<Slot*>& group, Slot* slot) {
  if (slot && std::find(group.begin(), group.end(), slot) == group.end()) group.push_back(slot);
}

}  // namespace

// ---- LineBombPattern

void LineBombPattern::ConfigurePattern(Config& config) {
  config.Value("offset", offset);
  config.Value("top", top);
  config.Value("topRight", topRight);
  config.Value("right", right);
  config.Value("bottomRight", bottomRight);
  config.Value("bottom", bottom);
  config.Value("bottomLeft", bottomLeft);
  config.Value("left", left);
  config.Value("topLeft", topLeft);
  // Past this check a ray is at least its own centre line, since the widening loops count from 1
  // to offset.
  if (offset < 0) {
    config.Fail("setting \"offset\": a ray cannot be narrower than one slot (offset below 0)");
    offset = 0;
  }
}

void LineBombPattern::ArrangeRays(ILiveContent* effect) const {
  auto* rays = CachedCast<IEffect>(effect);
  // With no direction flagged, the effect keeps the sides it already has.
  if (rays && std::string_view(rays->ClassName()) == "LineExplosionEffect" && !Sides().empty())
    rays->sides = Sides();
}

std::vector<Side> LineBombPattern::Sides() const {
  std::vector<Side> sides;
  if (top) sides.push_back(Side::Top);
  if (topRight) sides.push_back(Side::TopRight);
  if (right) sides.push_back(Side::Right);
  if (bottomRight) sides.push_back(Side::BottomRight);
  if (bottom) sides.push_back(Side::Bottom);
  if (bottomLeft) sides.push_back(Side::BottomLeft);
  if (left) sides.push_back(Side::Left);
  if (topLeft) sides.push_back(Side::TopLeft);
  return sides;
}

void LineBombPattern::Hit(int2 coord, int offset, Side offsetSide, std::vector<int2>& hitted,
                          const HitContextPtr& context) {
  // At offset 0 the side is not used, which lets the centre cell of a ray pass Side::Null.
  if (offset > 0) coord = coord + Utils::ToInt2(offsetSide) * offset;
  if (std::find(hitted.begin(), hitted.end(), coord) != hitted.end()) return;
  // Recorded before the slot lookup, so overlapping rays strike a cell once. With offset 1, the
  // widened top ray and the topRight ray share a cell at distance 1.
  hitted.push_back(coord);
  if (Slot* s = Slot::allActive().Get(coord)) s->HitAndScore(context);
}

area LineBombPattern::BlastArea() {
  if (SessionInfo::current) return SessionInfo::current->activeArea();
  // Without slots the extremes below would keep their INT_MAX and INT_MIN starting values, and the
  // subtraction would overflow.
  if (Slot::all().empty()) return area(int2{}, int2{0, 0});
  int2 low{INT_MAX, INT_MAX}, high{INT_MIN, INT_MIN};
  for (Slot* s : Slot::all()) {
    low = {std::min(low.x, s->position.x), std::min(low.y, s->position.y)};
    high = {std::max(high.x, s->position.x), std::max(high.y, s->position.y)};
  }
  // The second argument is a size, hence the added one: columns 0 to 4 give a width of 5.
  return area(low, high - low + int2::one);
}

bool LineBombPattern::Wave(int2 center, int d, const area& bounds, std::vector<Side>& rays,
                           const std::function<void(int2 cell, Side ray)>& visit) {
  // Iterates the fixed list of sides, not `rays`, because rays are removed inside the loop. A ray
  // ends only at the bounds; a cell without a slot does not stop it.
  for (Side s : Utils::allSides) {
    if (!Has(rays, s)) continue;
    int2 p = center + Utils::ToInt2(s) * d;
    if (!bounds.IsItInclude(p)) {
      Remove(rays, s);
      continue;
    }
    visit(p, s);
  }
  return !rays.empty();
}

std::vector<Slot*> LineBombPattern::PlanGroup(int2 center, const area& bounds) const {
  std::vector<Slot*> group;
  AddDistinct(group, Slot::all().Get(center));
  std::vector<Side> rays = Sides();
  for (int d = 1; !rays.empty(); ++d) {
    Wave(center, d, bounds, rays, [&](int2 p, Side s) {
      AddDistinct(group, Slot::all().Get(p));
      for (int i = 1; i <= offset; ++i) {
        AddDistinct(group, Slot::all().Get(p + Utils::ToInt2(Utils::RotateSide(s, -2)) * i));
        AddDistinct(group, Slot::all().Get(p + Utils::ToInt2(Utils::RotateSide(s, +2)) * i));
      }
    });
  }
  return group;
}

Routine LineBombPattern::Blast(IChip& piece) {
  // Position is taken before the first wait, so the blast stays centred there even if the piece
  // leaves its slot meanwhile.
  const bool placed = piece.slot != nullptr;
  const int2 center = placed ? piece.slot->position : int2{};
  piece.PlayCue("Destroying");
  while (animating) co_yield Wait::Frame;

  if (placed) {
    const area bounds = BlastArea();
    // One context serves all waves, so even the first hit carries the full planned group.
    HitContextPtr context = HitContext::Make(PlanGroup(center, bounds), HitReason::BombExplosion);

    std::vector<Side> rays = Sides();
    std::vector<int2> hitted;
    for (int d = 1; !rays.empty(); ++d) {
      Wave(center, d, bounds, rays, [&](int2 p, Side s) {
        if (Slot* cell = Slot::allActive().Get(p))
          IChip::Explode(cell->worldPosition(), pushRadius, pushForce);
        Hit(p, 0, Side::Null, hitted, context);
        for (int i = 1; i <= offset; ++i) {
          Hit(p, i, Utils::RotateSide(s, -2), hitted, context);
          Hit(p, i, Utils::RotateSide(s, +2), hitted, context);
        }
      });
      // The pass that drops the last ray also waits: a single ray with two cells in bounds takes
      // three pauses, 0.18 seconds.
      co_yield Wait::Seconds{waveDelay};
    }
  }

  while (piece.animator.IsPlaying("Destroying")) co_yield Wait::Frame;
}

// ---- CrossBomb

void CrossBomb::Configure(Config& config) {
  ColoredPiece<IChip>::Configure(config);
  ConfigurePattern(config);
}

void CrossBomb::Explode() {
  if (slot) slot->HitAndScore(nullptr);
}

void CrossBomb::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  TakeColorOf(info);
}

void CrossBomb::OnSetup(Slot* slot) {
  TakeColor(PieceColor::KeepPhysicalOrRandom(_color));
}

// ---- CrossGrayBomb

void CrossGrayBomb::Configure(Config& config) {
  IChip::Configure(config);
  ConfigurePattern(config);
}

void CrossGrayBomb::Explode() {
  // The null context is for this hit alone; Blast builds its own for the waves.
  if (slot) slot->HitAndScore(nullptr);
}

bool CrossGrayBomb::IsCompatibleWith(LevelRule* rule) {
  return IsClickRule(rule);
}

}  // namespace chipfall
