// The swap rule: match analysis and resolution, bombs, moves, hints, colours and the swap.
#include "rules/match_three_swap_rule.h"

#include <algorithm>
#include <cmath>

#include "board/bomb_mix.h"
#include "board/control_assistant.h"
#include "board/field_assistant.h"
#include "board/hit_context.h"
#include "board/piece_capabilities.h"
#include "board/project.h"
#include "board/score_effect.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "board/slot_content.h"
#include "board/slot_generator.h"
#include "framework/config.h"
#include "framework/easing.h"
#include "framework/held_flag.h"
#include "platform/class_reset.h"
#include "platform/game_time.h"
#include "platform/log.h"
#include "platform/platform_random.h"
#include "rules/swap_motion.h"

namespace chipfall {
namespace {

bool Listed(const std::vector<ISlotContent*>& v, const ISlotContent* c) {
  return std::find(v.begin(), v.end(), c) != v.end();
}

// The topmost content of an active slot, when it is coloured and matches `k`.
ISlotContent* MatchingAt(int2 p, ItemColor k) {
  Slot* s = Slot::allActive().Get(p);
  if (!s) return nullptr;
  ISlotContent* c = s->GetCurrentContent();
  if (!c) return nullptr;
  IColored* col = c->colored();
  if (!col || !ItemColorUtils::IsMatchWith(col->color(), k)) return nullptr;
  return c;
}

const Template* MainChip() {
  auto& t = SlotGenerator::tables();
  if (!t.initialized) SlotGenerator::InitializeContent();
  return t.mainChip;
}

void PlayFeedback(const char* name) {
  if (LevelRule::feedback) LevelRule::feedback(name);
}

float SlotOffset() {
  return Project::main ? Project::main->slot_offset : 0.7f;
}

}  // namespace

void MatchThreeSwapRule::Configure(Config& c) {
  LevelRule::Configure(c);
  c.List("combination", combinations, [](Config& rc, Combination& r) {
    rc.Value("bomb", r.bomb);
    rc.Enum("type", r.type,
            {{"Horizontal", Combination::Type::Horizontal},
             {"Vertical", Combination::Type::Vertical},
             {"Cross", Combination::Type::Cross},
             {"Square", Combination::Type::Square},
             {"Lined", Combination::Type::Lined},
             {"Any", Combination::Type::Any}});
    rc.Value("minCount", r.minCount);
  });
  c.List("bombMix", bombMixes, [](Config& mc, BombMix& m) {
    mc.Value("first", m.firstBomb);
    mc.Value("second", m.secondBomb);
    mc.Value("mix", m.mix);
    m.where = mc.Where();
  });
  c.Value("squares", squares);
  c.Value("swap_duration", swap_duration);
  c.Value("hint_delay", hint_delay);
}

void MatchThreeSwapRule::Serialize(pugi::xml_node element) {
  if (matchTrick != 0) element.append_attribute("matchTrick").set_value(matchTrick);
}

void MatchThreeSwapRule::Deserialize(pugi::xml_node element) {
  matchTrick = std::max(0, element.attribute("matchTrick").as_int(0));
}

void MatchThreeSwapRule::CheckTemplate(std::vector<std::string>& problems) const {
  auto found = BombMix::Check(bombMixes, "template \"" + name + "\"");
  problems.insert(problems.end(), found.begin(), found.end());
}

// ---- Match analysis

bool MatchThreeSwapRule::MatchAnaliz(Slot* s, Solution& out) const {
  if (!s) return false;
  ISlotContent* center = s->GetCurrentContent();
  if (!center || !center->colored()) return false;
  ItemColor k = center->colored()->color();
  if (ItemColorUtils::IsUniversalColor(k)) return false;

  ISlotContent* runs[4][64];
  int lengths[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    Side side = Utils::straightSides[i];
    int2 p = s->position;
    for (;;) {
      p = p + side;
      ISlotContent* c = MatchingAt(p, k);
      if (!c || lengths[i] >= 64) break;
      runs[i][lengths[i]++] = c;
    }
  }
  ISlotContent* square[12];
  int q = 0;
  if (squares) {
    for (Side side : Utils::straightSides) {
      ISlotContent* a = MatchingAt(s->position + side, k);
      ISlotContent* b = a ? MatchingAt(s->position + Utils::RotateSide(side, 1), k) : nullptr;
      ISlotContent* c = b ? MatchingAt(s->position + Utils::RotateSide(side, 2), k) : nullptr;
      if (a && b && c) {
        square[q++] = a;
        square[q++] = b;
        square[q++] = c;
      }
    }
  }
  int h = lengths[0] + lengths[2];
  int v = lengths[1] + lengths[3];
  if (h <= 1 && v <= 1 && q == 0) return false;

  out = Solution{};
  out.horizontal = h > 1;
  out.vertical = v > 1;
  out.square = q > 0;
  out.color = k;
  out.x = s->position.x;
  out.y = s->position.y;
  auto add = [&](ISlotContent* c) {
    if (!Listed(out.contents, c)) out.contents.push_back(c);
  };
  add(center);
  if (out.horizontal) {
    for (int j = 0; j < lengths[0]; ++j) add(runs[0][j]);
    for (int j = 0; j < lengths[2]; ++j) add(runs[2][j]);
  }
  if (out.vertical) {
    for (int j = 0; j < lengths[1]; ++j) add(runs[1][j]);
    for (int j = 0; j < lengths[3]; ++j) add(runs[3][j]);
  }
  for (int j = 0; j < q; ++j) add(square[j]);
  out.count = out.potential = static_cast<int>(out.contents.size());
  return true;
}

namespace {

/// The value of a match of colour `k` through `pos`, with `matches(p)` telling whether the
/// position p holds a content matching `k`: runs in the four straight directions plus the
/// square contents they do not already count. Shared by the board walk and the move search.
template <class Matches>
int PotentialAt(int2 pos, bool squares, Matches&& matches) {
  int lengths[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    int2 p = pos;
    Side side = Utils::straightSides[i];
    for (;;) {
      p = p + side;
      if (!matches(p)) break;
      lengths[i]++;
    }
  }
  int h = lengths[0] + lengths[2];
  int v = lengths[1] + lengths[3];
  // Square contents beyond the runs counted: corners are never in a run, sides may be.
  int extra = 0;
  bool seen[8] = {};  // neighbour positions already counted by side index of allSides
  if (squares) {
    for (int i = 0; i < 4; ++i) {
      Side side = Utils::straightSides[i];
      Side diag = Utils::RotateSide(side, 1), next = Utils::RotateSide(side, 2);
      if (!matches(pos + side) || !matches(pos + diag) || !matches(pos + next)) continue;
      for (Side part : {side, diag, next}) {
        int idx = static_cast<int>(part);
        if (seen[idx]) continue;
        seen[idx] = true;
        bool inRun = false;
        if (Utils::IsStraight(part)) {
          int r = idx / 2;  // Right 0, Top 1, Left 2, Bottom 3
          bool counted = (r == 0 || r == 2) ? h > 1 : v > 1;
          inRun = counted && lengths[r] > 0;
        }
        if (!inRun) extra++;
      }
    }
  }
  if (h <= 1 && v <= 1 && extra == 0) return 0;
  return 1 + (h > 1 ? h : 0) + (v > 1 ? v : 0) + extra;
}

/// The colours of the active board's top contents, for the move search: trial swaps exchange
/// two cells here instead of walking slot, content and colour interfaces for every neighbour.
/// A cell without a coloured top content (or outside the active slots) holds Unknown, which
/// matches nothing, just as MatchingAt finds nothing there. A border of Unknown cells around
/// the board lets the common tests read neighbours two cells away without bounds checks.
class ColorGrid {
 public:
  /// With a rule, each cell also records its chip's place in the rule's mix table, so the
  /// move search finds a pair's mix without looking either chip up again.
  explicit ColorGrid(const MatchThreeSwapRule* mixes = nullptr) {
    cells_ = inline_;
    const SlotMap& active = Slot::allActive();
    if (active.empty()) return;
    const Slot::CellRect rect = Slot::ActiveRect();
    origin_ = rect.origin;
    size_ = rect.size;
    stride_ = size_.x + 2 * kPad;
    rows_ = size_.y + 2 * kPad;
    count_ = static_cast<size_t>(stride_) * rows_;
    if (count_ > kInline) {
      heap_.assign(count_, ItemColor::Unknown);
      cells_ = heap_.data();
    } else {
      std::fill(cells_, cells_ + count_, ItemColor::Unknown);
    }
    if (mixes) {
      mixes_ = mixes;
      mixes->EnsureMixTable();
      mix_.assign(count_, kNoMix);
    }
    // Most chips share a handful of templates: their places among the mixing templates are
    // remembered by template for the walk.
    struct Seen {
      const Template* original = nullptr;
      int16_t id = kNoMix;
    } seen[8];
    for (Slot* s : active) {
      ISlotContent* c = s->GetCurrentContent();
      IColored* col = c ? c->colored() : nullptr;
      const size_t i = Index(s->position);
      if (col) {
        ItemColor k = col->color();
        cells_[i] = k;
        if (ItemColorUtils::IsUniversalColor(k)) plain_ = false;
      }
      // A chip made outside the registry is matched by name against its partner's name
      // whatever that partner is: such a cell always asks the rule.
      if (IChip* chip = s->chip(); mixes && chip) {
        if (!chip->original) {
          mix_[i] = kByName;
        } else {
          Seen& memo = seen[(reinterpret_cast<uintptr_t>(chip->original) >> 4) & 7];
          if (memo.original != chip->original)
            memo = {chip->original, static_cast<int16_t>(mixes->MixId(chip))};
          mix_[i] = memo.id;
        }
      }
    }
  }
  ColorGrid(const ColorGrid&) = delete;
  ColorGrid& operator=(const ColorGrid&) = delete;
  ItemColor At(int2 p) const {
    const int x = p.x - origin_.x + kPad, y = p.y - origin_.y + kPad;
    if (static_cast<unsigned>(x) >= static_cast<unsigned>(stride_) ||
        static_cast<unsigned>(y) >= static_cast<unsigned>(rows_))
      return ItemColor::Unknown;
    return cells_[static_cast<size_t>(y) * stride_ + x];
  }
  /// The cell of a position on the board (the trial swaps of the move search name cells by
  /// it, to work it out once a pair).
  size_t Index(int2 p) const {
    return static_cast<size_t>(p.y - origin_.y + kPad) * stride_ + (p.x - origin_.x + kPad);
  }
  ItemColor Cell(size_t i) const { return cells_[i]; }
  void SwapCells(size_t a, size_t b) { std::swap(cells_[a], cells_[b]); }
  /// The rule's FindMix for the chips of two cells, from the places recorded (none without
  /// a rule).
  const BombMix* FindMix(size_t a, size_t b, const IChip* ca, const IChip* cb) const {
    if (mix_.empty()) return nullptr;
    const int16_t ma = mix_[a], mb = mix_[b];
    if (ma == kByName || mb == kByName) return mixes_->FindMix(ca, cb);
    if (ma < 0 || mb < 0) return nullptr;
    return mixes_->MixOf(ma, mb);
  }
  /// MatchPotential of the slot at `p` on this grid.
  int Potential(int2 p, bool squares) const { return Potential(p, Index(p), squares); }
  /// The same, with the cell of `p` at hand.
  int Potential(int2 p, size_t cell, bool squares) const {
    if (plain_ && Inside(p)) {
      // No Universal cell: a neighbour matches exactly when it holds the same colour. Most
      // trial swaps score nothing, and that shows early: with no matching straight neighbour
      // there is neither a run nor a square; with one, only a run of two beyond it counts (a
      // square needs two straight neighbours).
      const ItemColor* c = cells_ + cell;
      const ItemColor k = *c;
      if (!ItemColorUtils::IsMatchableColor(k)) return 0;
      const ptrdiff_t steps[4] = {1, -1, stride_, -stride_};
      int near = 0;
      ptrdiff_t only = 0;
      for (ptrdiff_t d : steps)
        if (c[d] == k) {
          ++near;
          only = d;
        }
      if (near == 0 || (near == 1 && c[2 * only] != k)) return 0;
      return PotentialAt(p, squares, [&](int2 q) { return At(q) == k; });
    }
    ItemColor k = Inside(p) ? cells_[cell] : ItemColor::Unknown;
    // An uncoloured centre, a Universal one, and a colour that matches nothing score 0.
    if (!ItemColorUtils::IsMatchableColor(k) || ItemColorUtils::IsUniversalColor(k)) return 0;
    auto matches = [&](int2 q) { return ItemColorUtils::IsMatchWith(At(q), k); };
    int near = 0;
    Side only = Side::Null;
    for (Side side : Utils::straightSides)
      if (matches(p + side)) {
        ++near;
        only = side;
      }
    if (near == 0) return 0;
    if (near == 1 && !matches(p + only + only)) return 0;
    return PotentialAt(p, squares, matches);
  }

  /// Marks the cells with a Potential above 0, in one pass over the grid instead of one test
  /// a cell: with plain colours only, a cell scores exactly when it lies in a line of three or
  /// in a square of its colour. False (nothing marked) when some cell is Universal, whose
  /// matches depend on the centre; the caller then asks Potential cell by cell.
  bool MarkScoringCells(bool squares, std::vector<uint8_t>& marks) const {
    marks.assign(count_, 0);
    if (!plain_) return false;
    auto plain = [](ItemColor c) { return ItemColorUtils::IsMatchableColor(c); };
    auto cell = [&](int x, int y) {
      return static_cast<size_t>(y + kPad) * stride_ + static_cast<size_t>(x + kPad);
    };
    auto lines = [&](int count, int length, auto&& index) {
      for (int line = 0; line < count; ++line) {
        int start = 0;
        for (int i = 1; i <= length; ++i) {
          ItemColor first = cells_[index(line, start)];
          if (i < length && cells_[index(line, i)] == first) continue;
          if (plain(first) && i - start >= 3)
            for (int j = start; j < i; ++j) marks[index(line, j)] = 1;
          start = i;
        }
      }
    };
    lines(size_.y, size_.x, [&](int y, int x) { return cell(x, y); });
    lines(size_.x, size_.y, [&](int x, int y) { return cell(x, y); });
    if (squares) {
      for (int y = 0; y + 1 < size_.y; ++y) {
        for (int x = 0; x + 1 < size_.x; ++x) {
          size_t a = cell(x, y), b = a + stride_;
          ItemColor c = cells_[a];
          if (!plain(c) || cells_[a + 1] != c || cells_[b] != c || cells_[b + 1] != c) continue;
          marks[a] = marks[a + 1] = marks[b] = marks[b + 1] = 1;
        }
      }
    }
    return true;
  }
  bool Marked(const std::vector<uint8_t>& marks, int2 p) const { return marks[Index(p)] != 0; }

 private:
  /// Unknown cells on every side of the board: enough for a neighbour and the one beyond it.
  static constexpr int kPad = 2;
  /// A cell's mixing place: none, or a chip known by name only.
  static constexpr int16_t kNoMix = -1, kByName = -2;
  bool Inside(int2 p) const {
    return static_cast<unsigned>(p.x - origin_.x) < static_cast<unsigned>(size_.x) &&
           static_cast<unsigned>(p.y - origin_.y) < static_cast<unsigned>(size_.y);
  }
  /// Boards up to this many cells, border included (16 by 16), keep the grid on the stack.
  static constexpr size_t kInline = 256;
  int2 origin_{0, 0};
  int2 size_{0, 0};
  int stride_ = 0, rows_ = 0;
  size_t count_ = 0;
  /// No cell holds Universal: matching is plain equality of colours.
  bool plain_ = true;
  ItemColor* cells_ = nullptr;
  ItemColor inline_[kInline];
  std::vector<ItemColor> heap_;
  const MatchThreeSwapRule* mixes_ = nullptr;
  std::vector<int16_t> mix_;
};

}  // namespace

int MatchThreeSwapRule::MatchPotential(Slot* s) const {
  if (!s) return 0;
  ISlotContent* center = s->GetCurrentContent();
  if (!center || !center->colored()) return 0;
  ItemColor k = center->colored()->color();
  if (ItemColorUtils::IsUniversalColor(k)) return 0;
  return PotentialAt(s->position, squares, [k](int2 p) { return MatchingAt(p, k) != nullptr; });
}

std::vector<MatchThreeSwapRule::Solution> MatchThreeSwapRule::FindSolutions() const {
  std::vector<Solution> out;
  Solution s;
  // The colour grid rules out the slots without a match cheaply (a potential of 0 is exactly
  // "no solution"); only the rest are analysed for their contents.
  ColorGrid grid;
  std::vector<uint8_t> marks;
  bool marked = grid.MarkScoringCells(squares, marks);
  for (Slot* slot : Slot::allActive()) {
    bool scores =
        marked ? grid.Marked(marks, slot->position) : grid.Potential(slot->position, squares) > 0;
    if (!scores) continue;
    if (MatchAnaliz(slot, s)) out.push_back(std::move(s));
  }
  return out;
}

bool MatchThreeSwapRule::IsThereAnySolutions() {
  for (Slot* slot : Slot::allActive())
    if (MatchPotential(slot) > 0) return true;
  return false;
}

bool MatchThreeSwapRule::Fits(const Combination& row, const Solution& s) const {
  if (s.count < row.minCount) return false;
  switch (row.type) {
    case Combination::Type::Any:
    case Combination::Type::Lined:
      return true;
    case Combination::Type::Square:
      return squares && s.square;
    case Combination::Type::Horizontal:
      return s.horizontal && !s.vertical;
    case Combination::Type::Vertical:
      return s.vertical && !s.horizontal;
    case Combination::Type::Cross:
      return s.horizontal && s.vertical;
  }
  return false;
}

Slot* MatchThreeSwapRule::Solution::GetCenteredSlot(
    const std::function<bool(ISlotContent*)>& condition) const {
  auto passes = [&](ISlotContent* c) { return !condition || condition(c); };
  auto& last = MatchThreeSwapRule::lastSwaped;
  for (ISlotContent* c : contents) {
    if (passes(c) && c->slot && std::find(last.begin(), last.end(), c->slot) != last.end())
      return c->slot;
  }
  auto randomOf = [&](bool onlyPassing) -> Slot* {
    std::vector<ISlotContent*> pool;
    for (ISlotContent* c : contents)
      if (!onlyPassing || passes(c)) pool.push_back(c);
    if (pool.empty()) return nullptr;
    return pool[PlatformRandom::Range(0, static_cast<int>(pool.size()))]->slot;
  };
  if (square) {
    Slot* centre = Slot::HasSlot(x, y);
    if (centre && centre->GetCurrentContent() && passes(centre->GetCurrentContent())) return centre;
    if (Slot* r = randomOf(true)) return r;
    return randomOf(false);
  }
  if (horizontal && vertical) {
    bool allPass = std::all_of(contents.begin(), contents.end(), passes);
    if (allPass) {
      for (ISlotContent* c : contents) {
        if (!c->slot) continue;
        bool lined = std::all_of(contents.begin(), contents.end(), [&](ISlotContent* o) {
          return o->slot && (o->slot->position.x == c->slot->position.x ||
                             o->slot->position.y == c->slot->position.y);
        });
        if (lined) return c->slot;
      }
    }
  }
  if (contents.empty()) return nullptr;
  ISlotContent* middle = contents[static_cast<size_t>(count * 0.5)];
  if (passes(middle)) return middle->slot;
  return randomOf(true);
}

Routine MatchThreeSwapRule::MatchSolutions(std::vector<Solution> solutions) {
  auto session = SessionInfo::current;
  if (!session || !session->isPlaying) co_return;
  std::stable_sort(solutions.begin(), solutions.end(),
                   [](const Solution& a, const Solution& b) { return a.potential > b.potential; });
  std::vector<Slot*> taken;
  std::vector<Solution> finals;
  for (Solution& s : solutions) {
    bool free = std::all_of(s.contents.begin(), s.contents.end(), [&](ISlotContent* c) {
      return c->slot && c->slot->isActiveSlot &&
             std::find(taken.begin(), taken.end(), c->slot) == taken.end();
    });
    if (!free) continue;
    for (ISlotContent* c : s.contents) taken.push_back(c->slot);
    finals.push_back(std::move(s));
  }
  matchDate++;
  int date = matchDate;
  const Template* main = MainChip();
  for (Solution& s : finals) {
    s.bombSlot = s.GetCenteredSlot([&](ISlotContent* c) { return main && c->original == main; });
    if (!s.bombSlot) {
      s.bombSlot = s.GetCenteredSlot();
      continue;
    }
    for (const Combination& row : combinations) {
      if (!Fits(row, s)) continue;
      auto& last = lastSwaped;
      last.erase(std::remove(last.begin(), last.end(), s.bombSlot), last.end());
      s.bomb = row.bomb.get();
      break;
    }
  }
  struct Pull {
    Ref<ISlotContent> piece;
    float3 from, to;
  };
  std::vector<Pull> pulls;
  for (Solution& s : finals) {
    std::vector<Slot*> group;
    for (ISlotContent* c : s.contents) group.push_back(c->slot);
    auto ctx = HitContext::Make(group, HitReason::Matching);
    int sum = 0;
    float3 to = s.bombSlot ? s.bombSlot->worldPosition() : float3{};
    for (ISlotContent* c : s.contents) {
      Slot* at = c->slot;
      if (!at) continue;
      c->birthDate = -1;
      if (main && c->name == main->name)
        pulls.push_back({Ref<ISlotContent>(c), at->worldPosition(), to});
      sum += at->Hit(ctx);
    }
    matchTrick++;
    if (s.bombSlot) ScoreEffect::ShowScore(to, sum, s.color, 1);
  }
  if (finals.empty()) co_return;
  for (Solution& s : finals) {
    if (!s.bomb || !s.bombSlot) continue;
    if (ISlotContent* piece = FieldAssistant::main->Add(s.bomb, s.bombSlot, s.color))
      piece->birthDate = date;
  }
  for (float t = 0; t <= 1; t += 7 * GameTime::deltaTime()) {
    for (Pull& p : pulls) {
      if (ISlotContent* c = p.piece.get(); c && !c->destroyed())
        c->SetWorldPosition(float3::LerpUnclamped(p.from, p.to, t));
    }
    co_yield Wait::Frame;
    if (GameTime::deltaTime() <= 0) co_yield Wait::While{[] { return GameTime::deltaTime() <= 0; }};
  }
}

// ---- Moves

// The move search asks for every pair of neighbours: a table by template answers without
// comparing names (rebuilt when the registry or the table changes).
void MatchThreeSwapRule::EnsureMixTable() const {
  if (mixingGeneration_ == Content::generation() && mixingEntries_ == bombMixes.size() &&
      !mixingTemplates_.empty())
    return;
  mixingTemplates_.clear();
  mixingEntries_ = bombMixes.size();
  for (const BombMix& m : bombMixes)
    for (const TemplateRef* r : {&m.firstBomb, &m.secondBomb})
      if (const Template* t = r->get();
          t &&
          std::find(mixingTemplates_.begin(), mixingTemplates_.end(), t) == mixingTemplates_.end())
        mixingTemplates_.push_back(t);
  const size_t n = mixingTemplates_.size();
  mixingTable_.assign(n * n, -1);
  auto id = [&](const TemplateRef& r) -> long {
    auto it = std::find(mixingTemplates_.begin(), mixingTemplates_.end(), r.get());
    return it == mixingTemplates_.end() ? -1 : it - mixingTemplates_.begin();
  };
  for (size_t e = bombMixes.size(); e-- > 0;) {
    long i = id(bombMixes[e].firstBomb), j = id(bombMixes[e].secondBomb);
    if (i < 0 || j < 0) continue;
    // Walking the table backwards leaves the first entry of a pair in place.
    mixingTable_[i * n + j] = mixingTable_[j * n + i] = static_cast<int>(e);
  }
  mixingGeneration_ = Content::generation();
}

long MatchThreeSwapRule::MixId(const IChip* c) const {
  for (size_t i = 0; i < mixingTemplates_.size(); ++i)
    if (mixingTemplates_[i] == c->original) return static_cast<long>(i);
  return -1;
}

const BombMix* MatchThreeSwapRule::MixOf(long i, long j) const {
  int e = mixingTable_[i * mixingTemplates_.size() + j];
  return e < 0 ? nullptr : &bombMixes[e];
}

const BombMix* MatchThreeSwapRule::FindMix(const IChip* a, const IChip* b) const {
  if (!a || !b || bombMixes.empty()) return nullptr;
  if (!a->original || !b->original) {
    // Pieces made outside the registry are known by their names only.
    for (const BombMix& m : bombMixes)
      if (m.Matches(a->name, b->name)) return &m;
    return nullptr;
  }
  EnsureMixTable();
  long i = MixId(a);
  if (i < 0) return nullptr;
  long j = MixId(b);
  if (j < 0) return nullptr;
  return MixOf(i, j);
}

void MatchThreeSwapRule::AnalizSwap(const Move& move) {
  try {
    Slot* a = Slot::HasSlot(move.from);
    Slot* b = Slot::HasSlot(move.to);
    if (!a || !b || !a->chip() || !b->chip()) return;
    IChip* ca = a->chip();
    IChip* cb = b->chip();
    b->SetChip(ca);
    a->SetChip(cb);
  } catch (const std::exception& e) {
    Log::Exception(std::string("A trial swap failed: ") + e.what());
  }
}

// Looks at the board as if the two chips were exchanged: only the chip links change, and they
// are restored before anything else can look at the board.
template <class Look>
void TrialExchange(Slot* s, Slot* n, IChip* cs, IChip* cn, Look&& look) {
  s->_chip = cn;
  n->_chip = cs;
  cs->slot = n;
  cn->slot = s;
  look();
  s->_chip = cs;
  n->_chip = cn;
  cs->slot = s;
  cn->slot = n;
}

// Visits every move in search order: visit(S, N, chipS, chipN, mix) returns false to stop.
template <class Visit>
bool MatchThreeSwapRule::ForEachMove(Visit&& visit) {
  for (Side dir : {Side::Right, Side::Top}) {
    for (Slot* s : Slot::allActive()) {
      Slot* n = (*s)[dir];
      if (!n || !n->isActiveSlot) continue;
      ISlotContent* ts = s->GetCurrentContent();
      ISlotContent* tn = n->GetCurrentContent();
      if (!ts || !tn || !ts->isChip() || !tn->isChip() || !s->chip() || !n->chip()) continue;
      if (!visit(s, n, s->chip(), n->chip())) return false;
    }
  }
  return true;
}

std::vector<MatchThreeSwapRule::Move> MatchThreeSwapRule::FindMoves(bool withSolutions) {
  std::vector<Move> moves;
  ColorGrid grid(this);
  ForEachMove([&](Slot* s, Slot* n, IChip* cs, IChip* cn) {
    Move m;
    m.from = s->position;
    m.to = n->position;
    const size_t is = grid.Index(s->position), in = grid.Index(n->position);
    if (grid.FindMix(is, in, cs, cn)) {
      m.potencial = 1000;
      if (withSolutions) {
        m.solution.contents = {cs, cn};
        m.solution.count = m.solution.potential = 2;
      }
      moves.push_back(std::move(m));
      return true;
    }
    // Two chips of one colour exchange nothing; two cells without a matchable colour score
    // nothing either (the grid holds the chips' colours, or Unknown for a chip without one).
    // Both slots are active, so inside the grid.
    if (grid.Cell(is) == grid.Cell(in)) return true;
    // The values come from the colour grid; only a swap that scores is tried on the board
    // for its solution.
    grid.SwapCells(is, in);
    int ps = grid.Potential(s->position, is, squares);
    int pn = grid.Potential(n->position, in, squares);
    grid.SwapCells(is, in);
    if (ps + pn <= 0) return true;
    m.potencial = ps + pn;
    if (!withSolutions) {
      moves.push_back(std::move(m));
      return true;
    }
    TrialExchange(s, n, cs, cn, [&] {
      if (ps > pn || pn == 0)
        MatchAnaliz(s, m.solution);
      else
        MatchAnaliz(n, m.solution);
    });
    moves.push_back(std::move(m));
    return true;
  });
  return moves;
}

bool MatchThreeSwapRule::IsThereAnyMoves() {
  bool found = false;
  ColorGrid grid(this);
  ForEachMove([&](Slot* s, Slot* n, IChip* cs, IChip* cn) {
    const size_t is = grid.Index(s->position), in = grid.Index(n->position);
    if (grid.FindMix(is, in, cs, cn)) {
      found = true;
      return false;
    }
    if (grid.Cell(is) == grid.Cell(in)) return true;
    grid.SwapCells(is, in);
    found = grid.Potential(s->position, is, squares) > 0 ||
            grid.Potential(n->position, in, squares) > 0;
    grid.SwapCells(is, in);
    return !found;
  });
  return found;
}

Routine MatchThreeSwapRule::ShowHint() {
  auto session = SessionInfo::current;
  if (!session) co_return;
  if ((Slot::interactive && !Slot::interactive->empty()) || !session->settings.showHints) co_return;
  double showTime = GameTime::time() + hint_delay;
  while (GameTime::time() < showTime) {
    if (GetMode() != PlayingMode::Wait) co_return;
    co_yield Wait::Frame;
    if (GetMode() != PlayingMode::Wait) co_return;
  }
  auto moves = FindMoves();
  if (moves.empty()) co_return;
  Move& m = moves[PlatformRandom::Range(0, static_cast<int>(moves.size()))];
  for (ISlotContent* c : m.solution.contents)
    if (c->isChip()) static_cast<IChip*>(c)->Flashing();
}

std::vector<ItemColor> MatchThreeSwapRule::ColorGeneration(const std::vector<ItemColor>& colors,
                                                           const std::map<Side, ItemColor>& nears,
                                                           GenerationType type) {
  auto near = [&](Side s) -> const ItemColor* {
    auto it = nears.find(s);
    return it == nears.end() ? nullptr : &it->second;
  };
  switch (type) {
    case GenerationType::AllUnkonwn:
    case GenerationType::EvenFinal: {
      std::vector<ItemColor> out;
      for (ItemColor c : colors) {
        bool clash = false;
        for (Side s : Utils::straightSides)
          if (const ItemColor* n = near(s); n && ItemColorUtils::IsMatchWith(*n, c)) clash = true;
        if (!clash) out.push_back(c);
      }
      return out;
    }
    case GenerationType::EvenSlots:
    case GenerationType::OddSlots: {
      std::vector<ItemColor> kept;
      for (ItemColor c : colors) {
        bool middle = false;
        for (Side s : Utils::straightSides) {
          const ItemColor* a = near(s);
          const ItemColor* b = near(Utils::MirrorSide(s));
          if (a && b && ItemColorUtils::IsMatchWith(*a, c) && ItemColorUtils::IsMatchWith(*b, c))
            middle = true;
        }
        if (!middle) kept.push_back(c);
      }
      const auto& pool = kept.empty() ? colors : kept;
      if (pool.empty()) return {};
      return {pool[PlatformRandom::Range(0, static_cast<int>(pool.size()))]};
    }
  }
  return {};
}

// ---- The automatic-play bonus

bool MatchThreeSwapRule::ChooseAutoMove() {
  autoFrom_ = autoTo_ = nullptr;
  auto moves = FindMoves();
  if (moves.empty()) {
    if (Shuffle(false)) moves = FindMoves();
    // A board that cannot be shuffled, or still has no move after a shuffle.
    if (moves.empty()) return false;
  }
  const Move* best = &moves.front();
  for (const auto& m : moves)
    if (m.potencial > best->potencial) best = &m;
  autoFrom_ = Slot::HasSlot(best->from);
  autoTo_ = Slot::HasSlot(best->to);
  return true;
}

Routine MatchThreeSwapRule::AutoPlay() {
  Slot* from = autoFrom_;
  Slot* to = autoTo_;
  autoFrom_ = autoTo_ = nullptr;
  if (from && to) co_yield SwapByPlayerRoutine(from, to);
}

// ---- Modes

Routine MatchThreeSwapRule::SessionModes(PlayingMode m) {
  switch (m) {
    case PlayingMode::Wait:
      if (matchTrick > 5) {
        // The turn's match count is saved with the session, so a session resumed from the
        // turn's save point still earns this bonus here.
        PlayFeedback(matchTrick > 9 ? "Megamatch" : "Multimatch");
      }
      matchTrick = 0;
      if (hint_delay > 0) StartRoutine(ShowHint());
      break;
    case PlayingMode::Matching: {
      auto solutions = FindSolutions();
      if (!solutions.empty()) co_yield MatchSolutions(std::move(solutions));
      break;
    }
    case PlayingMode::Gravity:
      co_yield Wait::Frame;
      if (mixTrick) {
        PlayFeedback("Mix");
        mixTrick = false;
      }
      break;
    default:
      break;
  }
}

// ---- Input and the swap

void MatchThreeSwapRule::Control(bool isBegan, bool isPress, bool isOverUI, float2 point) {
  if (isBegan) {
    if (isOverUI) return;
    startPoint = point;
    pressedSlot = ControlAssistant::SlotAt(point);
    if (!pressedSlot) return;
  }
  if (!isPress || !pressedSlot || isOverUI) return;
  float2 d = point - startPoint;
  float len = d.length();
  if (len <= 0.5f * SlotOffset()) return;
  for (Side s : Utils::straightSides) {
    float2 step(static_cast<float>(Utils::X(s)), static_cast<float>(Utils::Y(s)));
    float cosAngle = (d.x * step.x + d.y * step.y) / len;
    if (cosAngle >= 0.70710678f - 1e-5f && pressedSlot->chip()) SwapByPlayer(pressedSlot, s);
  }
  pressedSlot = nullptr;
}

void MatchThreeSwapRule::SwapByPlayer(Slot* slot, Side side) {
  if (GetMode() != PlayingMode::Wait || !slot) return;
  if (Slot* other = (*slot)[side]) StartRoutine(SwapByPlayerRoutine(slot, other));
}

bool MatchThreeSwapRule::CanSwapByPlayer(const SessionInfo* session, Slot* a, Slot* b) const {
  if (!session || !session->isPlaying || session->GetMovesCount() <= 0 || swaping) return false;
  if (!a || !b || a == b || !a->isActiveSlot || !b->isActiveSlot) return false;
  ISlotContent* ta = a->GetCurrentContent();
  ISlotContent* tb = b->GetCurrentContent();
  if (!ta || !tb || !ta->isChip() || !tb->isChip()) return false;
  return Slot::IsInteractive(a) && Slot::IsInteractive(b);
}

Routine MatchThreeSwapRule::MixSwapped(const BombMix& mix, SwapMotion& motion) {
  Slot* a = motion.slotA.get();
  Slot* b = motion.slotB.get();
  ILiveContent* piece = Content::Emit<ILiveContent>(mix.mix.get());
  Ref<ILiveContent> pieceRef(piece);
  if (piece) piece->SetWorldPosition(motion.chipB->worldPosition());
  lastSwaped = {a, b};
  auto* mixPiece = dynamic_cast<IMixPiece*>(piece);
  if (mixPiece) mixPiece->Prepare(motion.chipA.get(), motion.chipB.get());
  auto ctx = HitContext::Make(std::vector<Slot*>{a, b}, HitReason::Matching);
  a->Hit(ctx);
  b->Hit(ctx);
  if (mixPiece) mixPiece->Activate();
  matchDate++;
  if (motion.chipA.alive()) motion.chipA->Hide();
  if (motion.chipB.alive()) motion.chipB->Hide();
  mixTrick = true;
  matchTrick++;
  co_yield Wait::While{[pieceRef] { return static_cast<bool>(pieceRef.get()); }};
}

bool MatchThreeSwapRule::SwapMatches(Slot* a, Slot* b) const {
  Solution sa, sb;
  int total = (MatchAnaliz(a, sa) ? sa.count : 0) + (MatchAnaliz(b, sb) ? sb.count : 0);
  return total > 0;
}

void MatchThreeSwapRule::KeepSwap(SessionInfo& session, Slot* a, Slot* b) {
  Project::onSwapSuccess.Raise();
  session.BurnMove();
  session.swapEvent++;
  lastSwaped = {a, b};
  SetMode(PlayingMode::Matching);
}

Routine MatchThreeSwapRule::SwapByPlayerRoutine(Slot* a, Slot* b) {
  auto session = SessionInfo::current;
  if (!CanSwapByPlayer(session.get(), a, b)) co_return;

  SwapMotion motion(a, b, swap_duration);
  HeldFlag<MatchThreeSwapRule> flag(*this, &MatchThreeSwapRule::swaping);
  const BombMix* mix = FindMix(motion.chipA.get(), motion.chipB.get());
  sound.Play("SwapBegin");

  if (mix) {
    co_yield motion.Merge();
    if (motion.Gone()) co_return;
    co_yield MixSwapped(*mix, motion);
  } else {
    co_yield motion.Exchange();
    if (motion.Gone()) co_return;
    motion.Land();
    if (!SwapMatches(a, b)) {
      sound.Play("SwapFailed");
      co_yield motion.Undo();
      if (!motion.Gone()) motion.Restore();
      co_return;
    }
  }
  KeepSwap(*session, a, b);
}

namespace {

const ClassReset::Registrar kReset{"MatchThreeSwapRule.lastSwaped", ResetWhen::NewWorld,
                                   reset_order::kFacts,
                                   [] { MatchThreeSwapRule::lastSwaped.clear(); }};

}  // namespace

}  // namespace chipfall
