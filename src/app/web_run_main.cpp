// `chipfall run` for node: plays levels headless with the browser build's code, so its plays
// can be compared byte for byte with the desktop program's.
// Usage: chipfall_run.js SEEDS LEVEL... (SEEDS comma-separated): for every level and seed, a
// line "# LEVEL SEED" and then what `chipfall run LEVEL --seed SEED --bot greedy --trace` prints.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/run_command.h"
#include "framework/number_text.h"

int main(int argc, char** argv) {
  using namespace chipfall;
  if (argc < 3) {
    std::fprintf(stderr, "usage: chipfall_run SEEDS LEVEL...\n");
    return 2;
  }
  std::vector<uint64_t> seeds;
  std::stringstream list(argv[1]);
  for (std::string seed; std::getline(list, seed, ',');) {
    auto value = ParseInt64(seed);
    if (!value || *value < 0) {
      std::fprintf(stderr, "chipfall_run: not a seed: '%s'\n", seed.c_str());
      return 2;
    }
    seeds.push_back(static_cast<uint64_t>(*value));
  }
  for (int i = 2; i < argc; ++i) {
    for (uint64_t seed : seeds) {
      std::cout << "# " << argv[i] << " " << seed << "\n";
      RunOptions options;
      options.level = argv[i];
      options.seed = seed;
      options.bot = "greedy";
      options.trace = true;
      const int status = RunLevel(options, std::cout, std::cerr);
      std::cout << "exit " << status << "\n";
    }
  }
  std::cout.flush();
  return 0;
}
