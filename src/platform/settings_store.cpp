// The device's stored key-value settings: integer helpers, the memory store, the current store.
#include "platform/settings_store.h"

#include <charconv>
#include <utility>

namespace chipfall {

int ISettingsStore::GetInt(std::string_view key, int defaultValue) {
  auto text = Get(key);
  if (!text) return defaultValue;
  int value = 0;
  const char* begin = text->data();
  const char* end = begin + text->size();
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end) return defaultValue;
  return value;
}

void ISettingsStore::SetInt(std::string_view key, int value) {
  Set(key, std::to_string(value));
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

}  // namespace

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
