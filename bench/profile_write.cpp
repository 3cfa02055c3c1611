// Writing the profile of a player with 500 level statistics to the SQLite settings store,
// including the store's commit and flush.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/settings_store.h"
#include "platform/sqlite_settings_store.h"
#include "profile/current_user.h"
#include "profile/user_utils.h"

namespace {

using namespace chipfall;

void BM_ProfileWrite(benchmark::State& state) {
  // mkdtemp overwrites the six X characters in place with a unique suffix, so the pattern must be
  // a writable string, and the path is taken from it only after the call.
  std::string pattern = (std::filesystem::temp_directory_path() / "profile-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no temp folder");
    return;
  }
  std::filesystem::path dir = pattern;
  Settings::SetMain(std::make_unique<SqliteSettingsStore>(dir / "settings.db"));
  CurrentUser user;
  for (int level = 1; level <= 500; ++level)
    user.UpdateLevelStatistic(level, [level](User::LevelStatistic& s) {
      // Varied numbers keep the records from being alike: level 10 gets 10017, 2, 1, 3 and 1.
      s = {level * 1000 + 17, level % 9 + 1, 1, level % 7, level % 3};
    });
  for (ItemID id : allItemIDs) user[id] = 10 + static_cast<int>(id);
  int n = 0;
  for (auto _ : state) {
    user.inventory[ItemID::coin] = ++n;  // a real change each time
    UserUtils::WriteProfileOnDevice(user);
  }
  state.SetLabel(std::to_string(user.SerializeText().size()) + " bytes");
  // The store goes before its folder, so the database is not deleted while still open.
  Settings::SetMain(nullptr);
  std::filesystem::remove_all(dir);
}
// Disk timing varies, so five repetitions are run and only their aggregates are reported.
BENCHMARK(BM_ProfileWrite)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Serializing alone, with a memory store in place of the disk. Only bestScore is set here, so the
// text is not the one BM_ProfileWrite writes.
void BM_ProfileSerialize(benchmark::State& state) {
  Settings::SetMain(std::make_unique<MemorySettingsStore>());
  CurrentUser user;
  for (int level = 1; level <= 500; ++level)
    user.UpdateLevelStatistic(level, [level](User::LevelStatistic& s) { s.bestScore = level; });
  for (auto _ : state) benchmark::DoNotOptimize(user.SerializeText());
  Settings::SetMain(nullptr);
}
BENCHMARK(BM_ProfileSerialize)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
