// Generators: slot modifiers through which new chips enter the board during Gravity.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/piece_capabilities.h"
#include "board/placement_check.h"
#include "board/slot_content.h"
#include "level/slot_content.h"

namespace chipfall {

/// Decides whether its chip kind is to be created now at a position.
class GeneratedChipController {
 public:
  virtual ~GeneratedChipController() = default;
  virtual bool CanItBeGenerated(int2 position) = 0;
};

class GeneratedWithProbability : public GeneratedChipController {
 public:
  static constexpr const char* keyFormat = "probability_{0}";
  std::map<int2, float> mask;
  void SetProbabilityMask(int2 p, float value);
  float GetMask(int2 p) const;
  bool CanItBeGenerated(int2 position) override;
};

class GeneratedWithCondition : public GeneratedChipController {
 public:
  static constexpr const char* keyFormat = "condition_{0}";
  IGeneratedWithCondition* chip = nullptr;
  std::map<int2, bool> mask;
  bool CanItBeGenerated(int2 position) override;
};

/// The beat a generator tries on: every `delay` seconds from the latest start of a refill
/// (the switch to Gravity), so a turn refills the same way however long the board stood before
/// it, and a resumed session plays on exactly as the uninterrupted one.
class RefillBeat {
 public:
  /// Starts the beat now and restarts it at every switch to Gravity (listening as `owner`).
  void Start(const void* owner);
  void Stop(const void* owner);
  /// The next beat of a beat that started at `start`, as seconds to wait from now.
  struct NextBeat {
    double start;
    double seconds;
  };
  NextBeat Next(float delay) const;
  /// Whether the beat is still the one that started at `start` (no refill began meanwhile).
  bool Still(double start) const { return start_ == start; }

 private:
  double start_ = 0;
};

/// The plain generator: the level's main chip, or a special chip by probability or condition.
class SlotGenerator : public ISlotModifier,
                      public IDefaultSlotContent,
                      public INeedToBeSetup,
                      public IPlacementCheck {
  CHIPFALL_LIVE_CLASS(SlotGenerator)
 public:
  /// Colours of chips to create before any other choice.
  std::vector<ItemColor> charge;
  /// Seconds between two attempts.
  float delay = 0.2f;

  struct Tables {
    bool initialized = false;
    const Template* mainChip = nullptr;
    std::vector<std::pair<const Template*, std::shared_ptr<GeneratedWithProbability>>> probability;
    std::vector<std::pair<const Template*, std::shared_ptr<GeneratedWithCondition>>> condition;
    /// Conditional kinds first, then probability kinds: the priority order.
    std::vector<std::pair<const Template*, GeneratedChipController*>> generatedChips;
  };
  static Tables& tables();
  static void InitializeContent();

  void Configure(Config& c) override;
  void Initialize() override;
  void OnKill() override;
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override {}
  bool CanBeSetInNewSlot(const LevelDesign& design, const SlotSettings& slot) override;
  void Serialize(pugi::xml_node element) override;
  void Deserialize(pugi::xml_node element, SlotContent& slotContent) override;
  static bool IsTagVisible(const SlotSettings& slot);
  /// A generation probability outside 0..1 (it would be clamped) or one for a template that no
  /// generator makes by probability (a misspelt name does nothing).
  std::vector<std::string> CheckPlacement(const SlotContent& info, int2 position,
                                          const LevelDesign& design) override;

 private:
  Routine Logic();
  RefillBeat beat_;
};

/// A generator that draws every new piece from its own weighted list of contents.
class SlotGeneratorExtended : public ISlotModifier, public INeedToBeSetup {
  CHIPFALL_LIVE_CLASS(SlotGeneratorExtended)
 public:
  struct Case {
    SlotContent content;
    float weight = 1.0f;
  };
  std::vector<Case> cases;
  float delay = 0.2f;

  void Configure(Config& c) override;
  void OnKill() override;
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override {}
  void Serialize(pugi::xml_node element) override;
  void Deserialize(pugi::xml_node element, SlotContent& slotContent) override;
  static bool IsTagVisible(const SlotSettings& slot);

 private:
  Routine Logic();
  RefillBeat beat_;
};

/// Whether generators may work now (a session is running).
bool GeneratorsMayWork();

}  // namespace chipfall
