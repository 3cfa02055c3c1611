// IndexedDB through IDBFS: one load at start, a copy after every store write.
#include "platform/web/web_saves.h"

#include <emscripten.h>

#include <utility>

namespace chipfall::web {
namespace {

// Holds a single callback: a second LoadSaves before the first ends replaces it.
std::function<void(const std::string&)>& LoadDone() {
  static std::function<void(const std::string&)> done;
  return done;
}

// 0: idle; 1: a copy runs; 2: a copy runs and another is wanted after it.
int copyState = 0;

// clang-format off
EM_JS(void, saves_load, (const char* dir), {
  var path = UTF8ToString(dir);
  function finish(error) {
    // An empty text means success.
    var text = error ? String(error.message || error.code || error) : "";
    var size = lengthBytesUTF8(text) + 1;
    var buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    _chipfall_saves_loaded(buffer);
    // The text is gone after this, so the C++ side must copy what it keeps.
    _free(buffer);
  }
  try {
    if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
    // With true the files in memory are filled from IndexedDB; saves_copy passes false for the
    // other way.
    FS.syncfs(true, function(error) { finish(error); });
  } catch (error) {
    // After a failure the directory is still made, in memory, and one that exists already is fine.
    try { FS.mkdir(path); } catch (ignored) {}
    finish(error);
  }
});

EM_JS(void, saves_copy, (), {
  FS.syncfs(false, function(error) {
    if (error) console.error('The saved game could not be copied to IndexedDB: ' + error);
    _chipfall_saves_copied();
  });
});
// clang-format on

}  // namespace

void LoadSaves(std::function<void(const std::string& error)> done) {
  LoadDone() = std::move(done);
  saves_load(kSavesDir);
}

void StoreSaves() {
  // Writes during a copy merge: three of them cause one more copy, not three.
  if (copyState > 0) {
    copyState = 2;
    return;
  }
  copyState = 1;
  saves_copy();
}

int PendingSaveCopies() {
  return copyState;
}

SyncedSettingsStore::SyncedSettingsStore(std::unique_ptr<ISettingsStore> inner)
    : inner_(std::move(inner)) {
  unsaved = inner_->unsaved;
}

void SyncedSettingsStore::Set(std::string_view key, std::string_view value) {
  // The inner store goes first so that a copy started here can include the change.
  inner_->Set(key, value);
  StoreSaves();
}

void SyncedSettingsStore::Delete(std::string_view key) {
  inner_->Delete(key);
  StoreSaves();
}

void SyncedSettingsStore::Write(const std::vector<SettingsChange>& changes) {
  inner_->Write(changes);
  StoreSaves();
}

void SyncedSettingsStore::Flush() {
  inner_->Flush();
  StoreSaves();
}

}  // namespace chipfall::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void chipfall_saves_loaded(const char* error) {
  // Taken out first, so the callback may call LoadSaves again without replacing itself while it
  // runs.
  auto done = std::move(chipfall::web::LoadDone());
  if (done) done(error);
}

// Runs after a failed copy too, so copyState does not stay busy and later writes can start a new
// one.
EMSCRIPTEN_KEEPALIVE void chipfall_saves_copied() {
  using chipfall::web::copyState;
  if (copyState == 2) {
    copyState = 1;
    chipfall::web::saves_copy();
  } else {
    copyState = 0;
  }
}

}  // extern "C"
