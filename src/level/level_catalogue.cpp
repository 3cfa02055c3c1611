// Reading the catalogue's documents once, and building a design of it on any thread.
#include "level/level_catalogue.h"

#include <algorithm>

#include "level/level_design.h"
#include "platform/resources.h"

namespace chipfall {

std::string LeftOutMessage(const std::vector<std::string>& problems) {
  std::string all;
  for (const std::string& p : problems) all += (all.empty() ? "" : "\n") + p;
  return "A level is left out: " + all;
}

std::shared_ptr<const LevelCatalogue> LevelCatalogue::Read(const LevelCheckHooks& hooks) {
  auto out = std::make_shared<LevelCatalogue>();
  struct Numbered {
    int number;
    Entry entry;
  };
  std::vector<Numbered> good;
  // The good documents' texts move into the entries: the folder is held once.
  for (auto& r : Resources::LoadAll("Levels")) {
    std::vector<std::string> problems;
    if (auto design = ReadCheckedLevel(r.text, r.path, hooks, problems)) {
      good.push_back({design->number, {std::move(r.text), std::move(r.path)}});
      continue;
    }
    out->loadErrors.insert(out->loadErrors.end(), problems.begin(), problems.end());
    out->leftOut.push_back(LeftOutMessage(problems));
  }
  std::stable_sort(good.begin(), good.end(),
                   [](const Numbered& a, const Numbered& b) { return a.number < b.number; });
  out->entries.reserve(good.size());
  for (auto& g : good) out->entries.push_back(std::move(g.entry));
  return out;
}

std::shared_ptr<LevelDesign> LevelCatalogue::Build(int number) const {
  if (number < 1 || number > count()) return nullptr;
  const Entry& e = entries[static_cast<size_t>(number - 1)];
  // The document passed the check when it was read, so it reads again without fault.
  auto design = ReadLevelText(e.text, e.source);
  design->number = number;
  return design;
}

}  // namespace chipfall
