// Building the board from a design, time-sliced over frames.
#include "board/field_assistant.h"

#include <map>

#include "board/gravity_lockers.h"
#include "board/level_extension.h"
#include "board/level_rule.h"
#include "board/piece_capabilities.h"
#include "board/project.h"
#include "board/session_info.h"
#include "board/slot_content.h"
#include "framework/cached_cast.h"
#include "framework/delayed_access.h"
#include "level/level_design.h"
#include "platform/log.h"
#include "platform/platform_random.h"

namespace chipfall {

// Builds the live board in a fixed order: root, slots with their pieces, pieces covering several
// slots, per-piece settings, then extensions. Each step relies on the earlier ones, since big
// pieces look up finished slots and settings go to pieces already standing on a slot. During play,
// Add picks or clears a slot and hands over to CreateNewContent. RemoveField takes everything down
// again and empties the shared slot and locker lists.
FieldAssistant::FieldAssistant() = default;
FieldAssistant::~FieldAssistant() {
  if (SceneObject* f = folder_.get()) f->Destroy();
}

// The inverse of ControlAssistant::SlotAt, so both must use the same spacing. With 0.7, slot (2,
// 0) has its centre at (1.75, 0.35), and 1.75 / 0.7 = 2.5 floors back to 2.
float3 FieldAssistant::SlotCenter(int2 p) {
  float off = Project::main ? Project::main->slot_offset : 0.7f;
  return float3{(p.x + 0.5f) * off, (p.y + 0.5f) * off, 0};
}

std::vector<int2> BigObjectHelper::DefaultShape() {
  return {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
}

// Attaches one piece to each slot its shape covers and records those slots in `slots`. An anchor
// at (3, 2) with the default shape covers (3, 2), (4, 2), (3, 3) and (4, 3). A slot already in the
// list is not attached a second time.
void BigObjectHelper::Setup(Slot* anchor, std::vector<Slot*>& slots, ISlotContent* piece) {
  auto* big = CachedCast<IBigObject>(piece);
  if (!big || !anchor) return;
  bool centered = false;
  for (int2 offset : big->Shape()) {
    if (offset == int2::zero) centered = true;
    Slot* s = Slot::HasSlot(anchor->position + offset);
    if (!s) throw FieldError("The big object is located in the place without slot");
    if (std::find(slots.begin(), slots.end(), s) == slots.end()) {
      s->AttachContent(piece);
      slots.push_back(s);
    }
  }
  // Without a zero offset the anchor would not be among the covered slots.
  if (!centered) throw FieldError("The shape is not centered. It must contain a zero coordinate");
}

// Needs a current session. The one `access` is passed by reference through the steps, so they
// share a single pacing of pauses instead of each starting its own.
Routine FieldAssistant::CreateField() {
  DelayedAccess access(0.05f, false);
  SceneObject* root = MakeRoot();
  LevelDesign& design = SessionInfo::current->design();
  AddSlotRenderer(root);
  if (access.GetAccess()) co_yield Wait::Frame;

  // PlaceSlots only appends to this list, so slots of an earlier board must be gone before it
  // starts.
  Slot::all().Clear();
  const TemplatesByName templates = PieceTemplates();
  const Template* slotTemplate = Content::FindTemplate<Slot>();
  if (!slotTemplate)
    throw FieldError("The slot template is missing: no template of class Slot is registered");

  co_yield PlaceSlots(design, templates, *slotTemplate, *root, access);
  // Runs only after PlaceSlots has finished, when the list holds the complete set of slots, and
  // before big pieces are laid over them.
  Slot::InitializeAll();
  co_yield PlaceBigObjects(design, templates, access);
  co_yield SetUpFromLevelEntries(design, templates, access);
  co_yield AddExtensions(design, access);
}

SceneObject* FieldAssistant::MakeRoot() {
  auto* root = SceneObject::Adopt(std::make_unique<SceneObject>());
  root->name = "SceneFolder";
  // Two handles to the same root: the plain pointer is for other classes to use as a parent, the
  // Ref is what teardown asks whether the root still exists.
  sceneFolder = root;
  folder_ = Ref<SceneObject>(root);
  return root;
}

void FieldAssistant::AddSlotRenderer(SceneObject* root) {
  if (!SessionInfo::current->rule) return;
  if (const Template* renderer = SessionInfo::current->rule->slotRenderer.get()) {
    if (auto* r = Content::Emit<ILiveContent>(renderer)) r->SetParent(root);
  }
}

FieldAssistant::TemplatesByName FieldAssistant::PieceTemplates() {
  TemplatesByName templates;
  // emplace leaves an existing name alone, so the first template wins. SetUpFromLevelEntries
  // compares against this map and depends on that.
  for (const Template* t : Content::GetTemplateList<ISlotContent>()) templates.emplace(t->name, t);
  return templates;
}

Routine FieldAssistant::PlaceSlots(LevelDesign& design, const TemplatesByName& templates,
                                   const Template& slotTemplate, SceneObject& root,
                                   DelayedAccess& access) {
  for (SlotSettings& settings : design.slots) {
    auto* slot = Content::Emit<Slot>(&slotTemplate);
    slot->name =
        "Slot_" + std::to_string(settings.position.x) + "x" + std::to_string(settings.position.y);
    slot->SetParent(&root);
    slot->localPosition = SlotCenter(settings.position);
    slot->position = settings.position;
    // The slot has its position and is listed before its pieces are set up, so a piece's Setup
    // receives a slot that is already in place.
    Slot::all().Add(slot);
    if (access.GetAccess()) co_yield Wait::Frame;
    for (SlotContent& c : settings.content) {
      auto it = templates.find(c.name);
      // A name without a template is skipped, and the slot keeps its other pieces.
      if (it == templates.end()) continue;
      if (auto* piece = Content::Emit<ISlotContent>(it->second)) piece->Setup(slot);
      if (access.GetAccess()) co_yield Wait::Frame;
    }
  }
}

Routine FieldAssistant::PlaceBigObjects(LevelDesign& design, const TemplatesByName& templates,
                                        DelayedAccess& access) {
  for (BigObjectSettings& big : *design.bigObjects) {
    auto it = templates.find(big.content.name);
    if (it != templates.end()) {
      auto* piece = Content::Emit<ISlotContent>(it->second);
      if (auto* b = CachedCast<IBigObject>(piece)) {
        Slot* anchor = Slot::HasSlot(big.position);
        // Only the anchor is tested here. Another cell of the shape without a slot is a FieldError
        // in BigObjectHelper::Setup.
        if (!anchor) {
          // Bad content, but the rest of the level still plays without the piece.
          Log::Error(std::string(piece->ClassName()) + " \"" + big.content.name + "\" at " +
                     big.position.ToString() +
                     " is left out: The big object is located in the place without slot");
          piece->Kill();
        } else {
          b->BigSetup(anchor);
        }
      }
    }
    if (access.GetAccess()) co_yield Wait::Frame;
  }
}

Routine FieldAssistant::SetUpFromLevelEntries(LevelDesign& design, const TemplatesByName& templates,
                                              DelayedAccess& access) {
  // Templates in the registry's order, the first of each name.
  for (const Template* t : Content::GetTemplateList<ISlotContent>()) {
    auto named = templates.find(t->name);
    // Passes only the template PlaceSlots and PlaceBigObjects would have used for this name, and
    // only if its pieces read settings. A later template with the same name fails the pointer
    // comparison.
    if (named == templates.end() || named->second != t || !t->As<INeedToBeSetup>()) continue;
    // Pieces without a slot are left out because the slot's position is the key for finding their
    // level entry below.
    auto pieces = ILiveContent::GetAll<ISlotContent>(
        [&](ISlotContent* p) { return p->original == t && p->slot; });
    if (pieces.empty()) continue;
    std::map<int2, SlotContent*> byPosition = LevelEntriesOf(design, *t);
    for (ISlotContent* p : pieces) {
      auto it = byPosition.find(p->slot->position);
      // A piece standing where the design has no entry for its template gets no settings.
      if (it == byPosition.end()) continue;
      if (auto* n = CachedCast<INeedToBeSetup>(p)) n->OnSetupByContentInfo(p->slot, *it->second);
    }
    if (access.GetAccess()) co_yield Wait::Frame;
  }
}

// The returned pointers lead into the design itself, so its slot and big object lists must not
// change while the map is in use. If a position occurs twice, the first entry is kept.
std::map<int2, SlotContent*> FieldAssistant::LevelEntriesOf(LevelDesign& design,
                                                            const Template& t) {
  std::map<int2, SlotContent*> byPosition;
  if (!t.Is<IBigObject>()) {
    for (SlotSettings& s : design.slots)
      if (SlotContent* c = s.GetSlotContent(t.name)) byPosition.emplace(s.position, c);
  } else {
    for (BigObjectSettings& b : *design.bigObjects)
      if (b.content.name == t.name) byPosition.emplace(b.position, &b.content);
  }
  return byPosition;
}

Routine FieldAssistant::AddExtensions(LevelDesign& design, DelayedAccess& access) {
  for (LevelExtensionInfo& entry : design.extensions) {
    if (const Template* t = entry.template_.get()) {
      if (auto* ext = Content::Emit<ILevelExtension>(t)) {
        // Set before Setup, which is given the extension's own info and not the design's entry.
        ext->info = entry;
        ext->Setup(ext->info);
      }
    }
    if (access.GetAccess()) co_yield Wait::Frame;
  }
}

void FieldAssistant::RemoveField() {
  // The goals die with the board; the session stays current without them.
  if (SessionInfo::current) SessionInfo::current->goals.clear();
  // Live objects are killed while the root and the slot lists still exist; the lists are emptied
  // only afterwards, so that no pointers to removed slots stay behind.
  ILiveContent::KillEverything();
  if (SceneObject* f = folder_.get()) f->Destroy();
  sceneFolder = nullptr;
  // With the Ref empty, the destructor finds no root to destroy.
  folder_ = Ref<SceneObject>();
  Slot::all().Clear();
  Slot::allActive().Clear();
  // Comes after the kills, in which effects already withdraw their own locks. It drops what is
  // left and wakes the sleepers if gravity was held.
  GravityLockers::Clear();
}

ISlotContent* FieldAssistant::Add(const Template* reference, int2 coordinate, ItemColor color) {
  Slot* s = Slot::HasSlot(coordinate);
  // Must return here: passed on as null, the slot would mean "choose a random one" to the other
  // overload.
  if (!s) return nullptr;
  return Add(reference, s, color);
}

// Puts a new piece on the given slot, or on a random suitable one when `slot` is null. A chip or
// block takes the place of the one already there; a modifier replaces nothing. Returns null when
// the template makes no piece or no slot suits.
ISlotContent* FieldAssistant::Add(const Template* reference, Slot* slot, ItemColor color) {
  if (!reference) return nullptr;
  auto* proto = reference->As<ISlotContent>();
  if (!proto) return nullptr;
  if (!slot) {
    std::vector<Slot*> candidates;
    for (Slot* s : Slot::allActive()) {
      // A modifier may go on any active slot that has none of the same class. Other pieces need an
      // unblocked slot holding a default chip, so a random drop does not overwrite special pieces.
      if (proto->isModifier()) {
        const char* cls = proto->ClassName();
        bool has = std::any_of(s->modifiers.begin(), s->modifiers.end(), [&](ISlotModifier* m) {
          return std::string_view(m->ClassName()) == cls;
        });
        if (has) continue;
      } else {
        if (s->block || !s->chip() || !CachedCast<IDefaultSlotContent>(s->chip())) continue;
      }
      candidates.push_back(s);
    }
    if (candidates.empty()) return nullptr;
    slot = candidates[PlatformRandom::Range(0, static_cast<int>(candidates.size()))];
  }
  ISlotContent* replaced = nullptr;
  if (proto->isChip()) replaced = slot->chip();
  if (proto->isBlock()) replaced = slot->block;
  if (replaced) {
    // An Unknown colour means "keep the old one": replacing a red chip this way makes the new
    // piece red. It is read before the old piece is detached and hidden.
    if (color == ItemColor::Unknown && replaced->colored()) color = replaced->colored()->color();
    // A piece whose own destruction was announced already is not announced again.
    replaced->AnnounceDestroy();
    // The old piece leaves before the new one is made, because CreateNewContent takes its position
    // from whatever chip the slot still holds.
    slot->DetachContent(replaced);
    replaced->slot = nullptr;
    if (replaced->isChip()) static_cast<IChip*>(replaced)->Wake();
    replaced->Hide();
  }
  return CreateNewContent(reference, slot, float3{}, color);
}

ISlotContent* FieldAssistant::CreateNewContent(const Template* reference, Slot* slot, float3 offset,
                                               ItemColor color) {
  if (!reference || !slot) return nullptr;
  auto* piece = Content::Emit<ISlotContent>(reference);
  if (!piece) return nullptr;
  piece->name = reference->name;
  if (piece->colored()) ISlotContent::Repaint(piece, color);
  // Worked out before AttachContent, after which slot->chip() could be the new piece itself. A
  // piece joining a slot with a chip appears where that chip is now, even in mid-fall, and
  // `offset` is then ignored.
  float3 at = slot->chip() ? slot->chip()->worldPosition() : slot->worldPosition() + offset;
  slot->AttachContent(piece);
  piece->SetParent(slot);
  // Set after SetParent, so the final world position does not depend on how parenting treats the
  // old one.
  piece->SetWorldPosition(at);
  piece->slot = slot;
  if (piece->isChip()) static_cast<IChip*>(piece)->Wake();
  // Last, so that OnSetup finds the piece coloured, attached and in position. Pieces added in play
  // have no level entry, hence OnSetup and not OnSetupByContentInfo.
  if (auto* n = CachedCast<INeedToBeSetup>(piece)) n->OnSetup(slot);
  return piece;
}

}  // namespace chipfall
