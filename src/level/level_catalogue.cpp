// Reading the catalogue's documents once, and building a design of it on any thread.
#include "level/level_catalogue.h"

#include <algorithm>

#include "level/level_design.h"

namespace chipfall {

// Reads and checks the level documents once, then builds designs from the kept texts on request.
// Read runs the three steps in order: load the documents, check each one, assemble the result.
// Assemble sorts the accepted texts by level number and collects the messages of the refused ones.
// Build then treats a place in that order as the level number.
std::string LeftOutMessage(const std::vector<std::string>& problems) {
  std::string all;
  for (const std::string& p : problems) all += (all.empty() ? "" : "\n") + p;
  return "A level is left out: " + all;
}

std::shared_ptr<const LevelCatalogue> LevelCatalogue::Read(const LevelCheckHooks& hooks) {
  std::vector<TextResource> documents = ReadDocuments();
  std::vector<Checked> checks;
  checks.reserve(documents.size());
  // Check results are kept in document order, because Assemble pairs the two lists by index.
  for (const TextResource& d : documents) checks.push_back(Check(d, hooks));
  return Assemble(std::move(documents), checks);
}

std::vector<TextResource> LevelCatalogue::ReadDocuments() {
  return Resources::LoadAll("Levels");
}

// The design is built only to see whether it can be; it is dropped on return, and just its number
// and the problems are kept.
LevelCatalogue::Checked LevelCatalogue::Check(const TextResource& document,
                                              const LevelCheckHooks& hooks) {
  Checked out;
  auto design = ReadCheckedLevel(document.text, document.path, hooks, out.problems);
  out.good = design != nullptr;
  if (design) out.number = design->number;
  return out;
}

std::shared_ptr<const LevelCatalogue> LevelCatalogue::Assemble(std::vector<TextResource> documents,
                                                               const std::vector<Checked>& checks) {
  auto out = std::make_shared<LevelCatalogue>();
  struct Numbered {
    int number;
    Entry entry;
  };
  std::vector<Numbered> good;
  // Stops at the shorter list, so a document without a check result is neither kept nor reported.
  for (size_t i = 0; i < documents.size() && i < checks.size(); ++i) {
    const Checked& c = checks[i];
    if (c.good) {
      // The texts move into the entries: the folder is held once.
      good.push_back({c.number, {std::move(documents[i].text), std::move(documents[i].path)}});
      continue;
    }
    out->loadErrors.insert(out->loadErrors.end(), c.problems.begin(), c.problems.end());
    out->leftOut.push_back(LeftOutMessage(c.problems));
  }
  // The sort fixes the final numbering, and equal numbers keep document order. Accepted files
  // numbered 2, 5 and 9 become levels 1, 2 and 3, so Build(2) reads the file numbered 5.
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
  // Replaces the number written in the file with the place in the catalogue, as the two differ
  // when numbers have gaps or repeat.
  design->number = number;
  return design;
}

}  // namespace chipfall
