// A mix for rule tests: writes down its two calls and lives a few frames once activated.
#pragma once

#include <string>
#include <vector>

#include "board/bomb_mix.h"
#include "framework/live_content.h"

namespace chipfall::test {

class TestMix : public ILiveContent, public IMixPiece {
  CHIPFALL_LIVE_CLASS(TestMix)
 public:
  static inline thread_local std::vector<std::string> log;
  void Prepare(IChip* first, IChip* second) override {
    log.push_back("Prepare " + first->name + " " + second->name);
  }
  void Activate() override {
    log.push_back("Activate");
    StartRoutine(Live());
  }

 private:
  Routine Live() {
    for (int i = 0; i < 5; ++i) co_yield Wait::Frame;
    Kill();
  }
};

}  // namespace chipfall::test
