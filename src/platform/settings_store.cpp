// The device's stored key-value settings: integer helpers, the memory store, the current store.
#include "platform/settings_store.h"

#include <charconv>
#include <utility>

namespace chipfall {

// Keeps text settings in one store per thread and layers integer access on the virtual Get and
// Set. An empty slot is filled with a memory store on first use. Opening the outermost batch puts
// a recording wrapper in front of the current store; the wrapper answers reads from its own
// changes first and passes the rest on. When that batch ends, the record goes to the real store in
// a single Write and the real store becomes current again. The slot and the nesting depth are
// thread-local, so a batch must begin and end on the same thread.
int ISettingsStore::GetInt(std::string_view key, int defaultValue) {
  auto text = Get(key);
  if (!text) return defaultValue;
  int value = 0;
  const char* begin = text->data();
  const char* end = begin + text->size();
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // The whole text must be a number that fits an int: "-5" gives -5, while "12x", " 12" and an
  // empty text give defaultValue.
  if (ec != std::errc() || ptr != end) return defaultValue;
  return value;
}

void ISettingsStore::SetInt(std::string_view key, int value) {
  Set(key, std::to_string(value));
}

void ISettingsStore::Write(const std::vector<SettingsChange>& changes) {
  for (const SettingsChange& c : changes) {
    if (c.value)
      Set(c.key, *c.value);
    else
      Delete(c.key);
  }
}

void MemorySettingsStore::Write(const std::vector<SettingsChange>& changes) {
  ++writeCount_;
  ISettingsStore::Write(changes);
}

std::optional<std::string> MemorySettingsStore::Get(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool MemorySettingsStore::Has(std::string_view key) {
  return values_.find(key) != values_.end();
}

void MemorySettingsStore::Set(std::string_view key, std::string_view value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::string(value));
  } else {
    it->second.assign(value);
  }
}

void MemorySettingsStore::Delete(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

namespace {

std::unique_ptr<ISettingsStore>& Current() {
  static thread_local std::unique_ptr<ISettingsStore> current;
  return current;
}

/// Collects the writes of an open batch in front of the real store.
class BatchingStore : public ISettingsStore {
 public:
  explicit BatchingStore(std::unique_ptr<ISettingsStore> inner) : inner_(std::move(inner)) {}

  std::optional<std::string> Get(std::string_view key) override {
    // A recorded deletion ends the search with no value, so the key reads as absent even while the
    // inner store still holds it.
    for (auto it = changes_.rbegin(); it != changes_.rend(); ++it)
      if (it->key == key) return it->value;
    return inner_->Get(key);
  }
  void Set(std::string_view key, std::string_view value) override {
    Record(key, std::string(value));
  }
  void Delete(std::string_view key) override { Record(key, std::nullopt); }
  // Only noted here, because the changes have not reached the inner store yet; Commit flushes
  // after writing them.
  void Flush() override { flush_ = true; }
  void Write(const std::vector<SettingsChange>& changes) override {
    for (const SettingsChange& c : changes) Record(c.key, c.value);
  }

  /// Hands the real store back after writing what was collected.
  std::unique_ptr<ISettingsStore> Commit() {
    if (!changes_.empty()) inner_->Write(changes_);
    if (flush_) inner_->Flush();
    return std::move(inner_);
  }

 private:
  void Record(std::string_view key, std::optional<std::string> value) {
    // Keeps at most one change per key: setting a=1, b=2, a=3 leaves b=2, a=3.
    std::erase_if(changes_, [&](const SettingsChange& c) { return c.key == key; });
    changes_.push_back({std::string(key), std::move(value)});
  }
  std::unique_ptr<ISettingsStore> inner_;
  std::vector<SettingsChange> changes_;
  bool flush_ = false;
};

int& BatchDepth() {
  static thread_local int depth = 0;
  return depth;
}

}  // namespace

SettingsBatch::SettingsBatch() {
  if (BatchDepth()++ > 0) return;
  auto& current = Current();
  // The wrapper passes reads to its inner store, so that store must exist.
  if (!current) current = std::make_unique<MemorySettingsStore>();
  current = std::make_unique<BatchingStore>(std::move(current));
}

SettingsBatch::~SettingsBatch() {
  if (--BatchDepth() > 0) return;
  auto& current = Current();
  auto* batch = dynamic_cast<BatchingStore*>(current.get());
  if (!batch) return;  // the store was replaced meanwhile; its writes went there
  // Holding the wrapper in a local keeps it alive while Commit runs and the slot is refilled.
  auto keep = std::move(current);
  current = batch->Commit();
}

ISettingsStore& Settings::main() {
  auto& current = Current();
  if (!current) current = std::make_unique<MemorySettingsStore>();
  return *current;
}

std::unique_ptr<ISettingsStore> Settings::SetMain(std::unique_ptr<ISettingsStore> store) {
  auto previous = std::move(Current());
  Current() = std::move(store);
  return previous;
}

}  // namespace chipfall
