// What stands in a board slot: the piece base and its three kinds (chip, block, modifier).
#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "board/hit_context.h"
#include "board/piece_capabilities.h"
#include "framework/content.h"
#include "framework/item_color.h"
#include "framework/live_content.h"
#include "level/slot_content.h"
#include "platform/vec.h"
#include "presentation/content_animator.h"
#include "presentation/content_sound.h"

namespace chipfall {

class Slot;

/// Any piece that stands in a slot.
class ISlotContent : public ILiveContent {
 public:
  enum class Kind : uint8_t { Chip, Block, Modifier };
  explicit ISlotContent(Kind kind) : kind_(kind) {}
  ISlotContent(const ISlotContent& o);

  /// Short label of the piece kind (board prints, tooling).
  std::string shortName;
  /// The rule's match counter when the piece was created by a match; -1 otherwise.
  int birthDate = -1;
  Slot* slot = nullptr;
  ContentAnimator animator;
  ContentSound sound;
  /// Effect played when the destroying sequence starts.
  TemplateRef destroyingEffect;
  /// The last hit that reached the piece.
  HitContextPtr context;
  /// The destroying sequence has started; never cleared.
  bool _destroying = false;
  /// Its coming destruction has been announced (onSlotContentPrepareToDestroy): once per piece,
  /// so goals and neighbours count it once whoever ends it.
  bool destroyAnnounced = false;

  Kind kind() const { return kind_; }
  bool isChip() const { return kind_ == Kind::Chip; }
  bool isBlock() const { return kind_ == Kind::Block; }
  bool isModifier() const { return kind_ == Kind::Modifier; }

  void Configure(Config& config) override;
  void Initialize() override;
  void OnKill() override;
  virtual void OnPress();
  virtual void OnUnpress();
  virtual void OnStartDestroying() {}
  virtual void OnEndDestroying() {}
  /// Score points earned by the hit.
  virtual int Hit(const HitContextPtr& context);
  virtual bool destroying() const { return _destroying; }
  virtual std::vector<std::string> GetAnimationNames();
  virtual std::vector<std::string> GetSoundNames();
  virtual void OnCreateDestroyingEffect(ILiveContent* effect) {}
  /// Writes the piece's own state for the saved session.
  virtual void Serialize(pugi::xml_node element) {}
  /// Restores saved state into the slot-content description a restored board is built from.
  virtual void Deserialize(pugi::xml_node element, SlotContent& slotContent) {}

  /// Places the piece in the slot (its visual becomes a child of the slot's).
  void Setup(Slot* slot);
  /// Kills the piece at once, without the destroying sequence.
  void Hide();
  /// Recolours a coloured piece; does nothing for others.
  static void Repaint(ISlotContent* piece, ItemColor color);
  /// Starts the destroying sequence unless it runs or the piece cannot be destroyed.
  void StartDestroying();
  /// Plays a cue on the animator and the sound player, when present.
  void PlayCue(std::string_view name);
  /// Announces the piece's coming destruction unless that was done already.
  void AnnounceDestroy();

  IColored* colored() { return Caps().colored; }
  ILayered* layered() { return Caps().layered; }
  IDestroyable* destroyable() { return Caps().destroyable; }
  IBomb* bomb() { return Caps().bomb; }
  /// Colour of a coloured piece, else Uncolored.
  ItemColor colorOr(ItemColor fallback = ItemColor::Uncolored) {
    IColored* c = colored();
    return c ? c->color() : fallback;
  }
  bool isActiveContent() const;

 protected:
  Routine DestroyingSequence();

 private:
  struct CapsCache {
    bool ready = false;
    IColored* colored = nullptr;
    ILayered* layered = nullptr;
    IDestroyable* destroyable = nullptr;
    IBomb* bomb = nullptr;
  };
  // Asked for on every colour and layer look-up: the cached answer is read inline.
  CapsCache& Caps() {
    if (!caps_.ready) FillCaps();
    return caps_;
  }
  void FillCaps();
  CapsCache caps_;
  Kind kind_;
};

/// A movable piece that falls under gravity; one per slot at most.
class IChip : public ISlotContent {
 public:
  IChip() : ISlotContent(Kind::Chip) {}
  IChip(const IChip& o) : ISlotContent(o) {}
  ~IChip() override;

  /// Chips taken by an operation (read by the chain rule).
  static inline thread_local std::vector<IChip*> busyList;
  static constexpr float offsetThreshold = 1.0f;
  static constexpr float maxImpuls = 6.0f;
  static constexpr float minImpuls = 0.5f;

  /// True for a new chip and whenever it is handed to a lower slot.
  bool toLand = true;
  /// Falling speed, board units per second.
  float velocity = 0;
  /// Moving towards its slot's centre this frame (written through SetFalling).
  bool falling = false;
  void SetFalling(bool on) {
    if (on == falling) return;
    falling = on;
    if (!listedChip_) return;
    fallingChips_ += on ? 1 : -1;
    if (fallingChips_ == (on ? 1 : 0)) FallingChanged();
  }
  /// Some live chip is falling (a count kept by SetFalling, so nobody walks the chips for it).
  static bool AnyFalling() { return fallingChips_ > 0; }
  /// Push velocity from explosions.
  float3 impuls;

  void Initialize() override;
  void OnKill() override;
  virtual void OnLand();
  std::vector<std::string> GetAnimationNames() override;

  void AddImpuls(const float3& v) {
    impuls += v;
    Wake();
  }
  /// Something this chip's motion depends on may have changed: its own place or push, its
  /// slot's or a neighbour's content. A chip at rest sleeps until then.
  void Wake() { motionWake_.Raise(); }
  /// The group of the chips' motion signals: a change of mode wakes only the chips it sets
  /// moving (WakeChipsThatCanFall), not every chip at rest.
  static constexpr uint8_t kRestingGroup = 1;
  /// Wakes every chip at rest that entering Gravity lets fall.
  static void WakeChipsThatCanFall();
  void OnTransformChanged() override { Wake(); }
  /// Pushes every chip within `radius` of `center` (board units).
  static void Explode(const float3& center, float radius, float force);
  /// Shows the hint on this chip until the next successful swap.
  void Flashing();
  void StopFlashing();
  bool flashing() const { return flashToken_ != 0; }
  /// Empties the slot's chip place.
  void ParentRemove();
  /// Every live chip, in creation order (kept for fast per-frame queries).
  static const std::vector<IChip*>& allChips();

 private:
  Routine MotionRoutine();
  /// At rest on its centre, and either no gravity acts or its slot cannot hand it on: its
  /// motion sequence would do nothing this frame.
  bool Idle() const;
  void GravityStep(float dt);
  void ImpulseStep(float dt);
  WakeSignal motionWake_;
  /// Listed chips whose `falling` is set, on this thread.
  /// Some chip started falling while none fell, or the last one stopped.
  static void FallingChanged();
  static inline constinit thread_local int fallingChips_ = 0;
  int flashToken_ = 0;
  bool listedChip_ = false;
};

/// A static piece occupying the slot.
class IBlock : public ISlotContent {
 public:
  IBlock() : ISlotContent(Kind::Block) {}
  virtual bool CanItContainChip() { return false; }
};

/// A piece attached to the slot without occupying it.
class ISlotModifier : public ISlotContent {
 public:
  ISlotModifier() : ISlotContent(Kind::Modifier) {}
};

/// The content type a level entry gets for a piece (Unknown for none).
SlotContent::Type SlotContentTypeOf(const ISlotContent* piece);

}  // namespace chipfall
