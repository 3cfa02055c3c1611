// What the fuzz targets share: a quiet log and a headless game over the shipped content.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/headless_game.h"
#include "platform/log.h"
#include "platform/settings_store.h"

namespace chipfall::fuzz {

/// Readers of bad input log what they refuse; a fuzz run would drown in it.
inline void QuietLogs() {
  static bool muted = [] {
    Log::MuteDefaultSink(true);
    return true;
  }();
  (void)muted;
}

/// A game over the shipped content with `store` (a fresh memory store when none).
inline std::unique_ptr<HeadlessGame> MakeGame(std::unique_ptr<ISettingsStore> store = nullptr,
                                              bool saveSessions = false) {
  QuietLogs();
  HeadlessGame::Options o;
  o.contentRoot = CHIPFALL_SOURCE_CONTENT;
  o.seed = 1;
  o.store = store ? std::move(store) : std::make_unique<MemorySettingsStore>();
  o.saveSessions = saveSessions;
  return std::make_unique<HeadlessGame>(std::move(o));
}

/// The input as text.
inline std::string Text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace chipfall::fuzz
