// Writing a player profile (about 60 KB of text) into the SQLite settings store.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sqlite_settings_store.h"

namespace {

/// A profile-sized value: 500 level statistics lines.
std::string ProfileText(int variant) {
  std::string text = "<user name=\"bench\">";
  for (int level = 1; level <= 500; ++level) {
    // Only the score depends on the variant: level 7 gives 7000 or 7001. The two variants have the
    // same length but differ on every level line.
    text += "<level number=\"" + std::to_string(level) + "\" score=\"" +
            std::to_string(level * 1000 + variant) +
            "\" stars=\"3\" played=\"12\" won=\"7\" lost=\"5\" last=\"638412345678901234\" "
            "coins=\"1500\" moves=\"17\" />\n";
  }
  return text + "</user>";
}

// Holds a temporary directory of its own for one benchmark call. It is declared before the store,
// so the store is destroyed first and the directory is removed after that.
class StoreDir {
 public:
  StoreDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "chipfall-bench-XXXXXX");
    // mkdtemp writes the generated name over the six X's, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // When mkdtemp fails, path_ stays empty.
    if (mkdtemp(buffer.data()) != nullptr) path_ = buffer.data();
  }
  ~StoreDir() {
    // With an error code, remove_all reports a file system failure there instead of throwing out
    // of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void BM_SetProfile(benchmark::State& state) {
  StoreDir dir;
  auto store = chipfall::SqliteSettingsStore::OpenInDir(dir.path());
  const std::string texts[2] = {ProfileText(0), ProfileText(1)};
  int i = 0;
  // The index runs 0, 1, 0, 1, so a write never repeats the value stored just before it.
  for (auto _ : state) store->Set("currentUser", texts[i++ & 1]);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * texts[0].size()));
  state.counters["value_bytes"] = static_cast<double>(texts[0].size());
}
BENCHMARK(BM_SetProfile)->Unit(benchmark::kMicrosecond);

void BM_SetProfileAndFlush(benchmark::State& state) {
  StoreDir dir;
  auto store = chipfall::SqliteSettingsStore::OpenInDir(dir.path());
  const std::string texts[2] = {ProfileText(0), ProfileText(1)};
  int i = 0;
  for (auto _ : state) {
    store->Set("currentUser", texts[i++ & 1]);
    store->Flush();
  }
}
BENCHMARK(BM_SetProfileAndFlush)->Unit(benchmark::kMicrosecond);

void BM_GetProfile(benchmark::State& state) {
  StoreDir dir;
  auto store = chipfall::SqliteSettingsStore::OpenInDir(dir.path());
  // Stored once before the loop, so the timing covers Get alone.
  store->Set("currentUser", ProfileText(0));
  for (auto _ : state) benchmark::DoNotOptimize(store->Get("currentUser"));
}
BENCHMARK(BM_GetProfile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
