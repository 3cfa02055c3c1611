// The playtest's thread pool: plays handed out by index, results stored by index.
#include "app/sim/sim_runner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "app/game_world.h"
#include "app/headless_game.h"
#include "goals/feedback.h"
#include "level/level_assistant.h"
#include "level/level_catalogue.h"
#include "level/level_design.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "rules/match_three_swap_rule.h"

namespace chipfall {
namespace {

using Clock = std::chrono::steady_clock;

HeadlessGame::Options GameOptions(const SimConfig& c, uint64_t seed) {
  HeadlessGame::Options o;
  o.contentRoot = c.contentRoot;
  o.seed = seed;
  o.saveSessions = false;
  o.skipDialogues = c.skipDialogues;
  o.skipIdleFrames = true;
  return o;
}

/// A registry costs about as much to build as a dozen level checks: a helper thread is only
/// started for at least this many documents.
constexpr size_t kDocumentsPerHelper = 16;

/// The catalogue read once for every play of the playtest: its documents checked on up to
/// `jobs` threads at once, each against a registry of its own, so that reading it adds little
/// to the time of many threads playing.
std::shared_ptr<const LevelCatalogue> ReadCatalogue(const SimConfig& c, int jobs) {
  GameWorldOptions options;
  options.contentRoot = c.contentRoot;
  options.saveSessions = false;
  std::vector<TextResource> documents;
  std::vector<LevelCatalogue::Checked> checks;
  std::atomic<size_t> next{0};
  auto checkSome = [&](GameWorld& world) {
    for (size_t i = next.fetch_add(1); i < documents.size(); i = next.fetch_add(1))
      checks[i] = LevelCatalogue::Check(documents[i], world.levels->checkHooks);
  };
  // The content's own problems are logged once, by the probe game that follows.
  LogCapture quiet;
  GameWorld world(std::move(options));
  documents = LevelCatalogue::ReadDocuments();
  checks.resize(documents.size());
  size_t helpers =
      std::min(static_cast<size_t>(std::max(0, jobs - 1)), documents.size() / kDocumentsPerHelper);
  std::mutex mutex;
  std::exception_ptr failure;
  std::vector<std::thread> threads;
  for (size_t h = 0; h < helpers; ++h) {
    threads.emplace_back([&] {
      Log::MuteDefaultSink(true);
      try {
        GameWorldOptions o;
        o.contentRoot = c.contentRoot;
        o.saveSessions = false;
        GameWorld own(std::move(o));
        checkSome(own);
      } catch (...) {
        std::lock_guard lock(mutex);
        if (!failure) failure = std::current_exception();
      }
    });
  }
  try {
    checkSome(world);
  } catch (...) {
    std::lock_guard lock(mutex);
    if (!failure) failure = std::current_exception();
  }
  for (auto& t : threads) t.join();
  if (failure) std::rethrow_exception(failure);
  return LevelCatalogue::Assemble(std::move(documents), checks);
}

}  // namespace

SimOutcome RunSimulation(const SimConfig& config) {
  SimOutcome out;
  const int runs = std::max(0, config.runs);
  int jobs = config.jobs > 0 ? config.jobs : static_cast<int>(std::thread::hardware_concurrency());

  // The catalogue is read and checked once here; every play's game shares its documents,
  // read-only, and builds only the design it plays.
  std::shared_ptr<const LevelCatalogue> catalogue = ReadCatalogue(config, jobs);
  std::vector<std::string> levels = config.levels;
  if (levels.empty()) {
    for (int n = 1; n <= catalogue->count(); ++n) levels.push_back(std::to_string(n));
    if (levels.empty()) {
      out.error = "the catalogue has no levels";
      return out;
    }
  }
  const size_t levelCount = levels.size();
  const int64_t total = static_cast<int64_t>(levelCount) * runs;
  jobs = static_cast<int>(std::clamp<int64_t>(jobs, 1, std::max<int64_t>(1, total)));

  // Check every level on this thread first, and keep its number and name for the report.
  std::vector<int> numbers(levelCount);
  std::vector<std::string> names(levelCount);
  {
    HeadlessGame::Options o = GameOptions(config, config.seed);
    o.levels = catalogue;
    HeadlessGame probe(std::move(o));
    for (size_t i = 0; i < levelCount; ++i) {
      std::string error;
      auto design = probe.FindLevel(levels[i], &error);
      if (!design) {
        out.error = error;
        return out;
      }
      numbers[i] = design->number;
      if (const LevelParameter* p = FindParameter(*design->parameters, "name")) names[i] = p->Text;
    }
  }

  out.jobs = jobs;
  out.plays.resize(static_cast<size_t>(total));
  out.playSeconds.resize(static_cast<size_t>(total));

  std::atomic<int64_t> next{0};
  std::atomic<int64_t> done{0};
  std::vector<std::atomic<int>> levelDone(levelCount);
  std::atomic<int> levelsFinished{0};
  std::mutex mutex;
  std::condition_variable finished;
  int workersLeft = jobs;
  std::exception_ptr failure;

  std::atomic<int64_t> logged{0};
  std::string firstLogged;
  auto worker = [&] {
    // The worlds of all threads would print the same complaints; count them instead.
    Log::MuteDefaultSink(true);
    int listener = Log::AddListener([&](LogLevel level, const std::string& message) {
      if (level < LogLevel::Warning) return;
      if (logged.fetch_add(1) == 0) {
        std::lock_guard lock(mutex);
        firstLogged = message;
      }
    });
    try {
      for (;;) {
        int64_t i = next.fetch_add(1);
        if (i >= total) break;
        size_t level = static_cast<size_t>(i / runs);
        int run = static_cast<int>(i % runs);
        uint64_t seed = PlaySeed(config.seed, numbers[level], run);
        // A new game for every play: the game seeds each turn from the seed it was made with,
        // and a design keeps pointers into the content of the game that read it.
        Clock::time_point began = Clock::now();
        HeadlessGame::Options o = GameOptions(config, seed);
        o.levels = catalogue;
        auto game = std::make_unique<HeadlessGame>(std::move(o));
        auto design = game->FindLevel(levels[level], nullptr);
        PlayResult r;
        if (design)
          r = PlayLevel(*game, *design, config.bot, seed, config.boosters);
        else
          r.unfinished = true;
        out.plays[static_cast<size_t>(i)] = r;
        out.playSeconds[static_cast<size_t>(i)] =
            std::chrono::duration<double>(Clock::now() - began).count();
        done.fetch_add(1);
        if (levelDone[level].fetch_add(1) + 1 == runs) levelsFinished.fetch_add(1);
      }
    } catch (...) {
      std::lock_guard lock(mutex);
      if (!failure) failure = std::current_exception();
      next.store(total);
    }
    Log::RemoveListener(listener);
    Log::MuteDefaultSink(false);
    std::lock_guard lock(mutex);
    --workersLeft;
    finished.notify_all();
  };

  Clock::time_point start = Clock::now();
  std::vector<std::thread> threads;
  threads.reserve(static_cast<size_t>(jobs));
  for (int j = 0; j < jobs; ++j) threads.emplace_back(worker);
  {
    std::unique_lock lock(mutex);
    auto interval = std::chrono::duration<double>(std::max(0.01, config.progressInterval));
    while (workersLeft > 0) {
      finished.wait_for(lock, interval, [&] { return workersLeft == 0; });
      if (config.progress && workersLeft > 0) {
        SimProgress p{levelsFinished.load(), static_cast<int>(levelCount), done.load(), total,
                      std::chrono::duration<double>(Clock::now() - start).count()};
        lock.unlock();
        config.progress(p);
        lock.lock();
      }
    }
  }
  for (auto& t : threads) t.join();
  out.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (failure) std::rethrow_exception(failure);
  out.logged = logged.load();
  out.firstLogged = firstLogged;
  // A level that cannot be played makes the playtest fail; its plays are not losses.
  for (size_t i = 0; i < out.plays.size(); ++i) {
    if (out.plays[i].error.empty()) continue;
    out.error = "level " + levels[i / static_cast<size_t>(runs)] +
                " cannot be played: " + out.plays[i].error;
    return out;
  }

  out.levels.reserve(levelCount);
  for (size_t l = 0; l < levelCount; ++l) {
    auto first = out.plays.begin() + static_cast<std::ptrdiff_t>(l * runs);
    std::vector<PlayResult> plays(first, first + runs);
    out.levels.push_back(Summarize(numbers[l], names[l], plays));
    double busy = 0;
    for (int r = 0; r < runs; ++r) busy += out.playSeconds[l * runs + static_cast<size_t>(r)];
    out.levelPlaysPerSecond.push_back(busy > 0 ? runs / busy : 0);
  }
  return out;
}

}  // namespace chipfall
