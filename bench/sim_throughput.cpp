// `chipfall sim` throughput: greedy plays of the 9x9 reference level per second of wall time, on
// one thread and on every core. Scaling goal: all cores give at least 0.85 x cores x one thread.
// Each figure also reports the program's peak resident memory so far (the every-core run comes
// last, so its figure is the peak of J threads playing at once).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <thread>

#include "app/sim/sim_runner.h"
#include "bench_game.h"

namespace chipfall::bench {
namespace {

void BM_SimPlays(benchmark::State& state) {
  Log::MuteDefaultSink(true);
  const int jobs = state.range(0) > 0 ? static_cast<int>(state.range(0))
                                      : static_cast<int>(std::thread::hardware_concurrency());
  SimConfig c;
  c.levels = {BenchLevel("play_9x9.xml")};
  c.runs = 40 * jobs;  // enough plays per thread that start-up and the last plays weigh little
  c.jobs = jobs;
  int64_t plays = 0;
  for (auto _ : state) {
    SimOutcome o = RunSimulation(c);
    plays += static_cast<int64_t>(o.plays.size());
    ++c.seed;
  }
  state.counters["jobs"] = jobs;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kB on Linux
  state.counters["plays_per_second"] =
      benchmark::Counter(static_cast<double>(plays), benchmark::Counter::kIsRate);
}
// 1: one thread; 0: every core.
BENCHMARK(BM_SimPlays)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace chipfall::bench

BENCHMARK_MAIN();
