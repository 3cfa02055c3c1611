// One scheduler frame with 200 sequences waiting on time, frames and conditions.
#include <benchmark/benchmark.h>

#include "platform/frame_loop.h"
#include "platform/game_time.h"
#include "platform/scheduler.h"

namespace chipfall {
namespace {

// Never finishes, so the number of sequences stays constant. Numbers 0 to 199 give 67 timed waits,
// 67 that resume every frame and 66 whose condition is tested but stays false.
Routine Waiting(int kind) {
  for (;;) {
    switch (kind % 3) {
      case 0:
        co_yield Wait::Seconds{1000.0};
        break;
      case 1:
        co_yield Wait::Frame;
        break;
      default:
        co_yield Wait::Until{[] { return GameTime::time() > 1e9; }};
        break;
    }
  }
}

void BM_SchedulerFrame200(benchmark::State& state) {
  Scheduler::Clear();
  GameTime::Reset();
  for (int i = 0; i < 200; ++i) Scheduler::Start(Waiting(i));
  for (auto _ : state) {
    // The clock advances first, so the tick judges its waits by the new frame's time.
    GameTime::BeginFrame(1.0f / 60.0f);
    Scheduler::Tick();
  }
  Scheduler::Clear();
}
BENCHMARK(BM_SchedulerFrame200);

}  // namespace
}  // namespace chipfall

BENCHMARK_MAIN();
