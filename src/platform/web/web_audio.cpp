// Web Audio: one buffer per synthesised sound, a gain per channel, two looping music sources
// cross-faded by gain ramps.
#include "platform/web/web_audio.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/sound_library.h"

namespace chipfall::web {
namespace {

// clang-format off
// The context is made (or resumed) by the first touch, click or key; Module.cfAudio keeps the
// buffers, the two channel gains and the music that plays.
EM_JS(void, audio_setup, (), {
  var a = Module.cfAudio = {buffers: [null], effects: null, music: null, deck: null,
                            track: 0, played: 0, gains: [1, 1]};
  function start() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    // The listeners stay installed, so later gestures skip this block and only resume a context
    // that was suspended.
    if (!a.ctx) {
      a.ctx = new Context();
      a.effects = a.ctx.createGain();
      a.music = a.ctx.createGain();
      a.effects.connect(a.ctx.destination);
      a.music.connect(a.ctx.destination);
      // Volumes may be set before the context exists; audio_gains leaves them in a.gains to be
      // picked up here.
      a.effects.gain.value = a.gains[0];
      a.music.gain.value = a.gains[1];
    }
    if (a.ctx.state == "suspended") a.ctx.resume();
  }
  ["touchend", "mousedown", "keydown"].forEach(function(name) {
    // Capturing on window runs this before handlers further down the page, which could otherwise
    // stop the event.
    window.addEventListener(name, start, {capture: true});
  });
  Module.cfAudioMusic = function(id) {
    a.track = id;
    if (!a.ctx) return;
    var now = a.ctx.currentTime;
    if (a.deck) {
      var old = a.deck;
      // Pins the current level as the start of the ramp, so a track replaced halfway through its
      // fade-in fades down from there.
      old.gain.gain.setValueAtTime(old.gain.gain.value, now);
      old.gain.gain.linearRampToValueAtTime(0, now + 1);
      // Stops just after the ramp has reached 0, so the cut itself is not heard.
      old.source.stop(now + 1.05);
      a.deck = null;
    }
    // Id 0 means no music: the old track fades out and nothing follows it.
    if (!id || !a.buffers[id]) return;
    var gain = a.ctx.createGain();
    gain.gain.setValueAtTime(0, now);
    gain.gain.linearRampToValueAtTime(1, now + 1);
    gain.connect(a.music);
    var source = a.ctx.createBufferSource();
    source.buffer = a.buffers[id];
    source.loop = true;
    source.connect(gain);
    source.start(now);
    a.deck = {source: source, gain: gain};
  };
});
// Copies the samples out of the heap, so the caller may free them afterwards. The shift turns a
// byte address into a float index (4096 becomes 1024). Ids start at 1 because slot 0 holds null,
// which leaves 0 free to report failure.
EM_JS(int, audio_buffer, (const float* samples, int count, int rate), {
  var a = Module.cfAudio;
  var data = HEAPF32.slice(samples >> 2, (samples >> 2) + count);
  // Buffers are made with an offline context, so sounds can be made before the first touch.
  var Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
  if (!Offline) return 0;
  if (!a.maker) a.maker = new Offline(1, 1, rate);
  var buffer = a.maker.createBuffer(1, Math.max(1, count), rate);
  buffer.getChannelData(0).set(data);
  a.buffers.push(buffer);
  return a.buffers.length - 1;
});
// A source node can be started only once, so each play makes a new one around the shared buffer,
// and overlapping plays mix. Without a running context the effect is dropped, not queued.
EM_JS(void, audio_effect, (int id), {
  var a = Module.cfAudio;
  if (!a.ctx || a.ctx.state != "running" || !a.buffers[id]) return;
  var source = a.ctx.createBufferSource();
  source.buffer = a.buffers[id];
  source.connect(a.effects);
  source.start();
  a.played++;
});
EM_JS(void, audio_music, (int id), { Module.cfAudioMusic(id); });
EM_JS(int, audio_running, (), {
  var a = Module.cfAudio;
  return a.ctx && a.ctx.state == "running" ? 1 : 0;
});
EM_JS(void, audio_gains, (float effects, float music), {
  var a = Module.cfAudio;
  a.gains = [effects, music];
  if (a.ctx) {
    a.effects.gain.value = effects;
    a.music.gain.value = music;
  }
});
// clang-format on

float Volume(float v) {
  // std::clamp would let NaN through, hence the finite test; infinity also becomes 0, not 1.
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

int Upload(const std::vector<float>& pcm) {
  if (pcm.empty()) return 0;
  return audio_buffer(pcm.data(), static_cast<int>(pcm.size()), WebAudio::kSampleRate);
}

}  // namespace

WebAudio::WebAudio(const std::string& soundsPath) {
  SoundLibrary library;
  std::vector<std::string> errors;
  LoadSoundLibrary(soundsPath, library, errors);
  for (const std::string& error : errors) Log::Warning(error);
  for (SoundRecipe& sound : library.sounds) {
    // PlayEffect takes a remainder by the number of buffers, so an effect without variants must
    // not get into the map.
    if (sound.variants.empty()) continue;
    Effect effect;
    effect.buffers.assign(sound.variants.size(), 0);
    // Copied before the move below empties sound.name.
    std::string name = sound.name;
    effect.recipe = std::move(sound);
    effects_[name] = std::move(effect);
  }
  for (MusicRecipe& track : library.music) music_[track.name] = std::move(track);
  audio_setup();
}

void WebAudio::PlayEffect(std::string_view name) {
  auto it = effects_.find(name);
  if (it == effects_.end()) return;
  Effect& effect = it->second;
  random_ = random_ * 1664525u + 1013904223u;
  // The low bits of this kind of generator repeat in short cycles, so they are shifted out before
  // the remainder is taken.
  const size_t index = (random_ >> 8) % effect.buffers.size();
  // Checked before synthesis, so no time goes into a sound that could not be heard yet.
  if (!audio_running()) return;
  if (effect.buffers[index] == 0) {
    // Adding the index gives each variant its own noise, still the same on every run.
    const uint32_t seed = SeedFromName(effect.recipe.name) + static_cast<uint32_t>(index);
    effect.buffers[index] =
        Upload(SynthesizeVariant(effect.recipe.variants[index], kSampleRate, seed));
  }
  if (effect.buffers[index] != 0) audio_effect(effect.buffers[index]);
}

void WebAudio::PlayMusic(std::string_view track) {
  if (IsNoMusic(track)) {
    currentMusic_.clear();
    musicPending_ = false;
    audio_music(0);
    return;
  }
  // Asking again for the current track does not restart it. Unknown names are remembered too, so
  // repeating one does not repeat the warning.
  if (track == currentMusic_) return;
  currentMusic_ = std::string(track);
  if (music_.find(track) == music_.end()) {
    Log::Warning("Unknown music track '" + currentMusic_ + "'");
    musicPending_ = false;
    audio_music(0);
    return;
  }
  // Set before the attempt, because StartMusic clears it only once the context runs; until then
  // Update keeps retrying.
  musicPending_ = true;
  StartMusic();
}

void WebAudio::Update() {
  if (musicPending_) StartMusic();
}

void WebAudio::StartMusic() {
  if (!audio_running()) return;
  musicPending_ = false;
  auto buffer = musicBuffers_.find(currentMusic_);
  if (buffer == musicBuffers_.end()) {
    // The lookup cannot miss: musicPending_ is set only after PlayMusic has found this name in
    // music_.
    const MusicRecipe& recipe = music_.find(currentMusic_)->second;
    // The loop is synthesised within this call the first time and reused by id later.
    buffer =
        musicBuffers_.emplace(currentMusic_, Upload(SynthesizeMusic(recipe, kSampleRate))).first;
  }
  audio_music(buffer->second);
}

void WebAudio::SetMusicVolume(float volume) {
  musicVolume_ = Volume(volume);
  UpdateGains();
}

void WebAudio::SetEffectsVolume(float volume) {
  effectsVolume_ = Volume(volume);
  UpdateGains();
}

void WebAudio::SetMuted(bool music, bool effects) {
  musicMuted_ = music;
  effectsMuted_ = effects;
  UpdateGains();
}

bool WebAudio::HasSound(std::string_view name) const {
  return effects_.find(name) != effects_.end();
}

void WebAudio::UpdateGains() {
  // Muting sends a gain of 0 but leaves the stored volume alone, so unmuting brings back the last
  // one set, even if it changed meanwhile.
  audio_gains(effectsMuted_ ? 0.0f : effectsVolume_, musicMuted_ ? 0.0f : musicVolume_);
}

}  // namespace chipfall::web
