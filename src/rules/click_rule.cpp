// The click rule: group search, taps, bombs and mixes, moves, helpers and colours.
#include "rules/click_rule.h"

#include <algorithm>
#include <array>
#include <set>

#include "board/bomb_mix.h"
#include "board/control_assistant.h"
#include "board/field_assistant.h"
#include "board/gravity_lockers.h"
#include "board/hit_context.h"
#include "board/piece_capabilities.h"
#include "board/score_effect.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "board/slot_content.h"
#include "board/slot_generator.h"
#include "framework/config.h"
#include "framework/held_flag.h"
#include "framework/wait_with_delay.h"
#include "platform/game_time.h"
#include "platform/platform_random.h"
#include "rules/swap_motion.h"
#include "rules/touching_pair_colors.h"

namespace chipfall {
namespace {

// Fills the generator's tables on first use. The result may be null, which IsMainChip takes as no
// match.
const Template* MainChip() {
  auto& t = SlotGenerator::tables();
  if (!t.initialized) SlotGenerator::InitializeContent();
  return t.mainChip;
}

// Compares template names, not pointers, and a null on either side gives false.
bool IsMainChip(const ISlotContent* c, const Template* main) {
  return c && main && c->name == main->name;
}

void PlayFeedback(const char* name) {
  if (LevelRule::feedback) LevelRule::feedback(name);
}

/// The colour of a slot's topmost content when it is coloured.
bool TopColor(const Slot* s, ItemColor& out) {
  // Each link may be missing: no slot, no content, or content without a colour. out is written
  // only when the result is true, so callers must not read it after false.
  ISlotContent* c = s ? s->GetCurrentContent() : nullptr;
  IColored* col = c ? c->colored() : nullptr;
  if (!col) return false;
  out = col->color();
  return true;
}

/// The colours of the active board's top contents by cell, with a visited mark, for the move
/// search: the flood fill then reads plain arrays instead of walking slots and pieces.
class GroupGrid {
 public:
  // Lays the active slots out row by row over their bounding rectangle. Cells of the rectangle
  // without an active slot keep a null slot and coloured_ 0, which the search rejects. On an empty
  // board the arrays stay empty, so no cell may be asked for.
  GroupGrid() {
    const SlotMap& active = Slot::allActive();
    if (active.empty()) return;
    const Slot::CellRect rect = Slot::ActiveRect();
    origin_ = rect.origin;
    size_ = rect.size;
    const size_t n = static_cast<size_t>(size_.x) * size_.y;
    slots_.assign(n, nullptr);
    colors_.assign(n, ItemColor::Uncolored);
    coloured_.assign(n, 0);
    seen_.assign(n, 0);
    for (Slot* s : active) {
      size_t i = Index(s->position);
      slots_[i] = s;
      ItemColor c;
      if (TopColor(s, c)) {
        colors_[i] = c;
        coloured_[i] = 1;
      }
    }
  }

  /// The group of the cell at `p` in the flood fill's order; its cells are marked seen.
  void Fill(int2 p, std::vector<Slot*>& out) {
    size_t i = Index(p);
    // Marked before the recursion, which is what ends it: two matching neighbours would otherwise
    // call each other forever.
    seen_[i] = 1;
    out.push_back(slots_[i]);
    ItemColor c = colors_[i];
    // Walls cut neighbours: the slot's own neighbour table decides, as the tap's search does.
    for (Side side : Utils::straightSides) {
      Slot* n = (*slots_[i])[side];
      // The range test has to come before Index, which does no checking of its own.
      if (!n || !n->isActiveSlot || !Inside(n->position)) continue;
      size_t j = Index(n->position);
      if (seen_[j] || !coloured_[j] || slots_[j] != n) continue;
      // Compared with the cell the search came from, not with the first one. A group can therefore
      // run on through a piece that matches both its neighbours even where those two do not match
      // each other.
      if (!ItemColorUtils::IsMatchWith(colors_[j], c)) continue;
      Fill(n->position, out);
    }
  }
  /// Fill for a search of its own (every cell unseen again afterwards).
  void FillAlone(int2 p, std::vector<Slot*>& out) {
    // The marks are cleared for everything in out, including slots that were there before the
    // call, so out should start empty.
    Fill(p, out);
    for (Slot* s : out) seen_[Index(s->position)] = 0;
  }
  // The slot must lie inside the rectangle, as the active slots do.
  bool Candidate(const Slot* s) const {
    size_t i = Index(s->position);
    return coloured_[i] && !seen_[i];
  }

 private:
  bool Inside(int2 p) const {
    int2 q = p - origin_;
    return q.x >= 0 && q.y >= 0 && q.x < size_.x && q.y < size_.y;
  }
  size_t Index(int2 p) const {
    // With origin (2, 1) and a width of 5, the cell (4, 3) gives 2 * 5 + 2 = 12.
    return static_cast<size_t>(p.y - origin_.y) * size_.x + (p.x - origin_.x);
  }
  int2 origin_{0, 0};
  int2 size_{0, 0};
  std::vector<Slot*> slots_;
  std::vector<ItemColor> colors_;
  std::vector<uint8_t> coloured_;
  std::vector<uint8_t> seen_;
};

}  // namespace

void MatchClickRule::Configure(Config& c) {
  LevelRule::Configure(c);
  c.List("combination", combinations, [](Config& rc, Combination& r) {
    rc.Value("bomb", r.bomb);
    rc.Value("minCount", r.minCount);
    rc.Value("minVCount", r.minVCount);
    rc.Value("minHCount", r.minHCount);
    rc.Value("helper", r.helper);
    rc.Value("vert", r.vert);
    // Where the row stands in the configuration is kept so that CheckTemplate can point to it.
    r.where = rc.Where();
  });
  c.List("bombMix", bombMixes, [](Config& mc, BombMix& m) {
    mc.Value("first", m.firstBomb);
    mc.Value("second", m.secondBomb);
    mc.Value("mix", m.mix);
    m.where = mc.Where();
  });
}

void MatchClickRule::CheckTemplate(std::vector<std::string>& problems) const {
  const std::string owner = "template \"" + name + "\"";
  auto found = BombMix::Check(bombMixes, owner);
  problems.insert(problems.end(), found.begin(), found.end());
  // Every row is checked and every problem is added to the list, rather than stopping at the first
  // one.
  for (const Combination& row : combinations) {
    std::string at = (row.where.empty() ? owner : row.where) + ": " + owner + ": combination: ";
    // Unknown names are reported by the reference check.
    if (const Template* bomb = row.bomb.get(); bomb && !bomb->As<IChip>())
      problems.push_back(at + "the bomb \"" + bomb->name + "\" is not a chip");
    if (row.minCount < 2)
      problems.push_back(at + "minCount " + std::to_string(row.minCount) +
                         " is below 2, the smallest group a tap destroys");
    if (row.minVCount < 0 || row.minHCount < 0)
      problems.push_back(at + "minVCount and minHCount cannot be negative");
  }
}

// ---- Groups and bombs

bool MatchClickRule::Combination::IsSuitable(const std::vector<Slot*>& slots) const {
  // The bounds start reversed so that the first slot sets them, which needs cell coordinates
  // between -100 and 100. An empty list leaves both spans at -200, so it fails any minimum that is
  // not negative.
  int xmin = 100, xmax = -100, ymin = 100, ymax = -100;
  for (const Slot* s : slots) {
    xmin = std::min(xmin, s->position.x);
    xmax = std::max(xmax, s->position.x);
    ymin = std::min(ymin, s->position.y);
    ymax = std::max(ymax, s->position.y);
  }
  // These are distances, not cell counts: a row of three has dx 2, so minHCount 2 asks for at
  // least three columns.
  int dx = xmax - xmin, dy = ymax - ymin;
  if (static_cast<int>(slots.size()) < minCount || dy < minVCount || dx < minHCount) return false;
  // The orientation counts only when the two minimums differ. With minVCount 0 and minHCount 3, a
  // row of four has dx 3 and dy 0, so it passes with vert false and fails with vert true. Equal
  // spans count as vertical.
  return minVCount == minHCount || (dx <= dy) == vert;
}

bool MatchClickRule::Combination::IsSuitable(const std::vector<ISlotContent*>& content) const {
  std::vector<Slot*> slots;
  for (ISlotContent* c : content)
    if (c && c->slot) slots.push_back(c->slot);
  // A null piece or one without a slot makes the sizes differ, and the whole group is then
  // unsuitable rather than judged by the rest.
  if (slots.size() != content.size()) return false;
  return IsSuitable(slots);
}

const MatchClickRule::Combination* MatchClickRule::CombinationFor(
    const std::vector<Slot*>& group) const {
  // The first suitable row wins, so order matters: a row for 5 pieces placed above one for 7 with
  // the same shape limits would also take every group of 7.
  for (const Combination& row : combinations)
    if (row.IsSuitable(group)) return &row;
  return nullptr;
}

// The tap's own flood fill. The list is moved through the recursion and doubles as the record of
// visited slots. A null or colourless start returns it unchanged, so Match gets an empty area and
// ignores the tap.
std::vector<Slot*> MatchClickRule::Matcher(std::vector<Slot*> all, Slot* first) {
  ItemColor c;
  if (!first || !TopColor(first, c)) return all;
  all.push_back(first);
  for (Side side : Utils::straightSides) {
    Slot* n = (*first)[side];
    if (!n || !n->isActiveSlot) continue;
    if (std::find(all.begin(), all.end(), n) != all.end()) continue;
    ItemColor k;
    if (!TopColor(n, k) || !ItemColorUtils::IsMatchWith(k, c)) continue;
    all = Matcher(std::move(all), n);
  }
  return all;
}

std::vector<std::vector<Slot*>> MatchClickRule::FindMoves() const {
  std::vector<std::vector<Slot*>> out;
  GroupGrid grid;
  std::vector<Slot*> group;
  for (Slot* s : Slot::allActive()) {
    // A cell already taken into a group is no longer a candidate, so no group is listed twice.
    // Single cells are marked as well but not listed.
    if (!grid.Candidate(s)) continue;
    group.clear();
    grid.Fill(s->position, group);
    if (group.size() > 1) out.push_back(group);
  }
  return out;
}

bool MatchClickRule::IsThereAnyMoves() {
  for (Slot* s : Slot::allActive()) {
    ItemColor c = s->color();
    if (!ItemColorUtils::IsMatchableColor(c)) continue;
    for (Side side : Utils::straightSides) {
      Slot* n = (*s)[side];
      if (n && n->isActiveSlot && ItemColorUtils::IsMatchWith(c, n->color())) return true;
    }
  }
  // A bomb can always be tapped, unless a block covers it: a tap then reaches the block, and a
  // board whose only bomb lies under one would wait for a tap that cannot be made.
  for (Slot* s : Slot::allActive()) {
    ISlotContent* top = s->GetCurrentContent();
    if (top && top->isChip() && top->bomb()) return true;
  }
  return false;
}

const BombMix* MatchClickRule::MixAt(Slot* slot, IChip** partner) const {
  // Cleared first, so on a null result the caller never sees a stale partner. Callers that need
  // only the mix may pass null.
  if (partner) *partner = nullptr;
  ISlotContent* top = slot ? slot->GetCurrentContent() : nullptr;
  if (!top || !top->isChip() || !top->bomb() || bombMixes.empty()) return nullptr;
  // The first neighbour of each pair of templates, in the order of the sides.
  std::vector<std::pair<std::string, IChip*>> pairs;
  for (Side side : Utils::straightSides) {
    Slot* n = (*slot)[side];
    ISlotContent* c = n ? n->GetCurrentContent() : nullptr;
    if (!c || !c->isChip() || !n->isActiveSlot) continue;
    bool known =
        std::any_of(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == c->name; });
    // One entry per template name: of two equal neighbours, the one on the earlier side becomes
    // the partner.
    if (!known) pairs.push_back({c->name, static_cast<IChip*>(c)});
  }
  // The order of the mixes outranks the order of the sides. If the table lists A+C before A+B,
  // tapping A with B on the first side and C on the last still picks C.
  for (const BombMix& m : bombMixes) {
    for (auto& [name, chip] : pairs) {
      if (!m.Matches(top->name, name)) continue;
      if (partner) *partner = chip;
      return &m;
    }
  }
  return nullptr;
}

// ---- The tap

void MatchClickRule::Control(bool isBegan, bool isPress, bool isOverUI, float2 point) {
  if (!isBegan || isOverUI) return;
  if (Slot* slot = ControlAssistant::SlotAt(point)) StartRoutine(Match(slot));
}

Routine MatchClickRule::Match(Slot* slot) {
  auto session = SessionInfo::current;
  if (!session || !session->isPlaying || !slot) co_return;
  // Taps are dropped, not queued, while the board is in any mode but Wait.
  if (GetMode() != PlayingMode::Wait || !Slot::IsInteractive(slot)) co_return;
  ISlotContent* top = slot->GetCurrentContent();
  // Tested before the group search, so a coloured bomb goes off when tapped instead of being
  // matched as part of a group.
  if (top && top->isChip() && top->bomb()) {
    co_yield BombTap(slot);
    co_return;
  }
  std::vector<Slot*> area = Matcher({}, slot);
  if (area.size() < 2) co_return;
  co_yield GroupTap(slot, std::move(area));
}

Routine MatchClickRule::GroupTap(Slot* slot, std::vector<Slot*> area) {
  auto session = SessionInfo::current;
  // SessionModes does not leave Matching while matching is set. The flag is tied to this local, so
  // it covers the pull with all its waits.
  HeldFlag<MatchClickRule> flag(*this, &MatchClickRule::matching);
  SetMode(PlayingMode::Matching);
  auto context = HitContext::Make(area, HitReason::Matching);
  // Raised before the hits, so every piece on the board is hittable.
  matchDate++;
  // Copied because matchDate may move on during the pull, and the new bomb must carry the date of
  // this tap.
  const int date = matchDate;

  // The centre and the colour are read before the hits, which may change what the slot holds.
  const float3 centre = slot->worldPosition();
  ItemColor tint = slot->color();
  int sum = 0;
  for (Slot* s : area) sum += s->Hit(context);
  ScoreEffect::ShowScore(centre, sum, tint, 1);

  const Template* main = MainChip();
  // Gathered after the hits: the main chips still on top of their slots are the ones pulled
  // together. The first of them, in the order of the search, gives the bomb its colour.
  std::vector<Ref<ISlotContent>> content;
  ItemColor bombColor = ItemColor::Unknown;
  for (Slot* s : area) {
    ISlotContent* c = s->GetCurrentContent();
    if (!IsMainChip(c, main)) continue;
    if (content.empty()) bombColor = c->colorOr(ItemColor::Unknown);
    content.emplace_back(c);
  }

  Slot* bombSlot = slot;
  // When the tapped slot has no main chip on top, the bomb goes to the slot of a randomly picked
  // one from the group.
  if (!content.empty() && !IsMainChip(slot->GetCurrentContent(), main)) {
    ISlotContent* pick = content[PlatformRandom::Range(0, static_cast<int>(content.size()))].get();
    bombSlot = pick->slot ? pick->slot : slot;
  }
  // The pull lasts several frames, so the slot is checked through this Ref before the bomb is
  // added. The target is a plain copy and stays usable either way.
  Ref<Slot> bombSlotRef(bombSlot);
  const float3 target = bombSlot->worldPosition();
  // The last argument grows with the group: five main chips give -100.
  IChip::Explode(target, 3, -20.0f * static_cast<float>(content.size()));

  std::vector<float3> from;
  // Runs parallel to content by index. A piece without a slot starts at the target and so does not
  // move.
  for (auto& c : content) from.push_back(c->slot ? c->slot->worldPosition() : target);
  auto place = [&](float t) {
    for (size_t i = 0; i < content.size(); ++i)
      if (ISlotContent* c = content[i].get(); c && !c->destroyed())
        c->SetWorldPosition(float3::LerpUnclamped(from[i], target, t));
  };
  // The pull takes about a seventh of a second. At 60 frames a second t grows by about 0.117, so
  // the ninth step is at 0.93 and the next would pass 1. The loop therefore usually stops short of
  // the target, and place(1) below finishes the move.
  for (float t = 0; t <= 1; t += 7 * GameTime::deltaTime()) {
    place(t);
    co_yield Wait::Frame;
    // While game time stands still t would not grow, so the routine waits for it to run again
    // instead of placing the pieces at the same spot every frame.
    if (GameTime::deltaTime() <= 0) co_yield Wait::While{[] { return GameTime::deltaTime() <= 0; }};
  }

  // The group's shape decides, taken from the tapped group itself: a piece that finishes
  // destroying during the pull does not cost the group its bomb.
  if (!content.empty() && bombSlotRef.alive()) {
    if (const Combination* row = CombinationFor(area)) {
      if (ISlotContent* bomb = FieldAssistant::main->Add(row->bomb.get(), bombSlot, bombColor))
        bomb->birthDate = date;
    }
  }
  place(1);
  if (session) session->BurnMove();
}

Routine MatchClickRule::BombTap(Slot* slot) {
  auto session = SessionInfo::current;
  // The cast relies on Match, which has already made sure that the top content is a chip with a
  // bomb and that a session exists.
  IChip* bomb = static_cast<IChip*>(slot->GetCurrentContent());
  IChip* second = nullptr;
  const BombMix* mix = MixAt(slot, &second);
  if (!mix) {
    session->BurnMove();
    // A bomb made by the last tap carries that tap's date: the new date lets it go off.
    matchDate++;
    slot->HitAndScore(HitContext::Make(HitReason::Matching));
    // This path does not set matching, so in SessionModes only GravityLockers can delay leaving
    // the mode. The bomb is hit first, before that check is made.
    SetMode(PlayingMode::Matching);
    co_return;
  }
  co_yield MixTap(*mix, bomb, second);
}

// mix refers to an entry of bombMixes across all the waits, so that list must not change while the
// routine runs.
Routine MatchClickRule::MixTap(const BombMix& mix, IChip* first, IChip* second) {
  auto session = SessionInfo::current;
  HeldFlag<MatchClickRule> flag(*this, &MatchClickRule::matching);
  SetMode(PlayingMode::Matching);
  session->BurnMove();
  // Read and cleared in the Gravity mode, which plays the feedback once for each mix.
  mixTrick = true;
  // The neighbour slides onto the tapped bomb.
  SwapMotion motion(second->slot, first->slot, 0.2f);
  co_yield motion.Merge();
  // The slide takes time and its pieces may vanish meanwhile. The move is already spent by then.
  if (motion.Gone()) co_return;

  Slot* a = motion.slotA.get();
  Slot* b = motion.slotB.get();
  ILiveContent* piece = Content::Emit<ILiveContent>(mix.mix.get());
  Ref<ILiveContent> pieceRef(piece);
  if (piece) piece->SetWorldPosition(motion.chipA->worldPosition());
  auto* mixPiece = dynamic_cast<IMixPiece*>(piece);
  // The order matters: Prepare gets both bombs before they are hit, and Activate runs only after
  // the hits. A piece that is not an IMixPiece, or no piece at all, skips both calls.
  if (mixPiece) mixPiece->Prepare(motion.chipA.get(), motion.chipB.get());
  auto ctx = HitContext::Make(std::vector<Slot*>{b, a}, HitReason::Matching);
  a->Hit(ctx);
  b->Hit(ctx);
  if (mixPiece) mixPiece->Activate();
  matchDate++;
  if (motion.chipA.alive()) motion.chipA->Hide();
  if (motion.chipB.alive()) motion.chipB->Hide();
  // Keeps the routine, and with it matching, alive until the mix piece is gone. The lambda holds
  // its own Ref; without a piece the wait has nothing to hold it.
  co_yield Wait::While{[pieceRef] { return static_cast<bool>(pieceRef.get()); }};
}

// ---- Helpers

void MatchClickRule::ShowHelpers() {
  // Only the groups of this board show a helper.
  helpers_.clear();
  for (auto& group : FindMoves()) {
    // A group that would make no bomb gets no helper, so a helper tells the player what a tap
    // there would create.
    const Combination* row = CombinationFor(group);
    if (!row) continue;
    for (Slot* s : group)
      if (ISlotContent* c = s->GetCurrentContent()) ShowHelper(c, row->helper);
  }
}

void MatchClickRule::HideHelpers() {
  helpers_.clear();
}

void MatchClickRule::ShowHelper(ISlotContent* chip, const std::string& texture) {
  if (!chip) return;
  // Keeps at most one entry per piece: a second call replaces the picture, and an empty texture
  // removes the entry.
  auto it = std::find_if(helpers_.begin(), helpers_.end(),
                         [&](const Helper& h) { return h.piece.get() == chip; });
  if (texture.empty()) {
    if (it != helpers_.end()) helpers_.erase(it);
    return;
  }
  if (it != helpers_.end())
    it->picture = texture;
  else
    helpers_.push_back({Ref<ISlotContent>(chip), texture});
}

const std::string* MatchClickRule::HelperOf(const ISlotContent* piece) const {
  // The test of piece keeps a null argument from matching an entry whose own piece is gone. The
  // returned pointer leads into helpers_ and holds only until that list changes.
  for (const Helper& h : helpers_)
    if (h.piece.get() == piece && piece) return &h.picture;
  return nullptr;
}

// ---- Modes

Routine MatchClickRule::SessionModes(PlayingMode m) {
  switch (m) {
    case PlayingMode::Wait:
      ShowHelpers();
      break;
    case PlayingMode::Matching: {
      HideHelpers();
      auto done = [this] { return !matching && GravityLockers::Empty(); };
      // With nothing in progress the mode goes straight on to Reaction. Otherwise it waits for the
      // taps and gravity locks to finish and goes on to Gravity.
      if (done()) {
        co_yield PlayingMode::Reaction;
        break;
      }
      co_yield WaitHeldFor(done, 0.1f);
      co_yield PlayingMode::Gravity;
      break;
    }
    case PlayingMode::Gravity:
      co_yield Wait::Frame;
      if (mixTrick) PlayFeedback("Mix");
      // Cleared whether or not it was set, so a later fall without a mix plays nothing.
      mixTrick = false;
      break;
    default:
      break;
  }
}

// ---- Colours

std::vector<ItemColor> MatchClickRule::ColorGeneration(const std::vector<ItemColor>& colors,
                                                       const std::map<Side, ItemColor>& nears,
                                                       GenerationType type) {
  return TouchingPairColors(colors, nears, type);
}

}  // namespace chipfall
