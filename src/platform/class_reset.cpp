// The class-wide reset registry.
#include "platform/class_reset.h"

#include <algorithm>
#include <mutex>
#include <string_view>
#include <tuple>

namespace chipfall {
namespace {

struct Entry {
  const ClassReset::Registrar* owner;
  const char* name;
  ResetWhen when;
  int order;
  ClassReset::ResetFunction reset;
};

/// Registrations come from static initialisation (one thread) and from tests; the resets run
/// on every thread that builds a world, so the list is read under the lock and run outside it.
struct Registry {
  std::mutex lock;
  std::vector<Entry> entries;  ///< Sorted by order, then name.
};

Registry& TheRegistry() {
  static Registry r;
  return r;
}

std::vector<Entry> Snapshot() {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  return r.entries;
}

}  // namespace

ClassReset::Registrar::Registrar(const char* name, ResetWhen when, int order, ResetFunction reset) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  Entry e{this, name, when, order, reset};
  auto before = [](const Entry& a, const Entry& b) {
    return std::tuple(a.order, std::string_view(a.name)) <
           std::tuple(b.order, std::string_view(b.name));
  };
  r.entries.insert(std::upper_bound(r.entries.begin(), r.entries.end(), e, before), e);
}

ClassReset::Registrar::~Registrar() {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  std::erase_if(r.entries, [this](const Entry& e) { return e.owner == this; });
}

void ClassReset::NewWorld() {
  for (const Entry& e : Snapshot()) e.reset();
}

void ClassReset::NewPlay() {
  for (const Entry& e : Snapshot())
    if (e.when == ResetWhen::NewPlay) e.reset();
}

std::vector<std::string> ClassReset::Names(ResetWhen when) {
  std::vector<std::string> out;
  for (const Entry& e : Snapshot())
    if (e.when == when) out.emplace_back(e.name);
  return out;
}

}  // namespace chipfall
