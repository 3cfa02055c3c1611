// Generators: slot modifiers through which new chips enter the board during Gravity.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/piece_capabilities.h"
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

/// The plain generator: the level's main chip, or a special chip by probability or condition.
class SlotGenerator : public ISlotModifier, public IDefaultSlotContent, public INeedToBeSetup {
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
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override {}
  bool CanBeSetInNewSlot(const LevelDesign& design, const SlotSettings& slot) override;
  void Serialize(pugi::xml_node element) override;
  void Deserialize(pugi::xml_node element, SlotContent& slotContent) override;
  static bool IsTagVisible(const SlotSettings& slot);

 private:
  Routine Logic();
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
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override {}
  void Serialize(pugi::xml_node element) override;
  void Deserialize(pugi::xml_node element, SlotContent& slotContent) override;
  static bool IsTagVisible(const SlotSettings& slot);

 private:
  Routine Logic();
};

/// Whether generators may work now (a session is running).
bool GeneratorsMayWork();

}  // namespace chipfall
