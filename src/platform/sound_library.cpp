// Reading sound and music recipes from XML.
#include "platform/sound_library.h"

#include "platform/float_chars.h"
#include "platform/text_file.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <sstream>

namespace chipfall {
namespace {

// Turns recipe XML into sound and music recipes, noting faults with file and line and carrying on
// past a bad element. LoadSoundLibrary reads the file and passes its text to ParseSoundLibrary,
// which hands the root's children to one Reader. The Reader appends to the caller's error list, so
// a true result can still come with errors. Tone values are inherited by copying: a sound's
// attributes fill a base, and variants and tones override copies of it. The names listed here must
// match those ReadTone handles, or a valid attribute is reported or a listed one has no effect.
constexpr const char* kToneAttributes[] = {"wave",  "freq",    "freqEnd", "attack",
                                           "decay", "sustain", "hold",    "release",
                                           "noise", "filter",  "volume",  "at"};

// Holds views of the XML and the file name and a reference to the error list, so all three must
// outlive it.
class Reader {
 public:
  Reader(std::string_view xml, std::string_view fileName, std::vector<std::string>& errors)
      : xml_(xml), fileName_(fileName), errors_(errors) {}

  int Line(pugi::xml_node node) const {
    const ptrdiff_t offset = node.offset_debug();
    if (offset < 0) return 0;
    const size_t end = std::min(static_cast<size_t>(offset), xml_.size());
    return 1 + static_cast<int>(std::count(xml_.begin(), xml_.begin() + end, '\n'));
  }
  int LineOfOffset(ptrdiff_t offset) const {
    const size_t end = std::min(static_cast<size_t>(std::max<ptrdiff_t>(offset, 0)), xml_.size());
    return 1 + static_cast<int>(std::count(xml_.begin(), xml_.begin() + end, '\n'));
  }

  void Error(pugi::xml_node node, const std::string& what) { ErrorAt(Line(node), what); }
  void ErrorAt(int line, const std::string& what) {
    errors_.push_back(std::string(fileName_) + ":" + std::to_string(line) + ": " + what);
  }

  /// Overrides the tone fields named by the element's attributes.
  void ReadTone(pugi::xml_node node, ToneRecipe& tone) {
    for (pugi::xml_attribute a : node.attributes()) {
      const std::string name = a.name();
      if (name == "wave") {
        // ReadWave leaves the field alone on an unknown name, so the inherited waveform stays in
        // use.
        if (!ReadWave(a.value(), tone.wave)) {
          Error(node, "unknown wave '" + std::string(a.value()) +
                          "' (sine, square, triangle, saw, noise)");
        }
        continue;
      }
      float* field = nullptr;
      if (name == "freq")
        field = &tone.freq;
      else if (name == "freqEnd")
        field = &tone.freqEnd;
      else if (name == "attack")
        field = &tone.attack;
      else if (name == "decay")
        field = &tone.decay;
      else if (name == "sustain")
        field = &tone.sustain;
      else if (name == "hold")
        field = &tone.hold;
      else if (name == "release")
        field = &tone.release;
      else if (name == "noise")
        field = &tone.noise;
      else if (name == "filter")
        field = &tone.filter;
      else if (name == "volume")
        field = &tone.volume;
      else if (name == "at")
        field = &tone.at;
      // Names that match no number field, such as "name" or "notes", end up here with a null
      // pointer and are passed over; CheckAttributes is what reports the unknown ones.
      if (field != nullptr) ReadNumber(node, a, *field);
    }
  }

  // Writes `out` only on success, so after a bad value the field keeps what it inherited or its
  // default.
  bool ReadNumber(pugi::xml_node node, pugi::xml_attribute a, float& out) {
    const char* text = a.value();
    float value = 0.0f;
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = FloatFromChars(text, end, value);
    // The number must use up the whole text, so "0.5s" is refused, as are negatives, infinities
    // and NaN.
    if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0.0f) {
      Error(node,
            std::string("attribute '") + a.name() + "' needs a number >= 0, not '" + text + "'");
      return false;
    }
    out = value;
    return true;
  }

  /// Reports attributes outside `allowed` (usually a typo in a recipe).
  void CheckAttributes(pugi::xml_node node, std::initializer_list<const char*> extra,
                       bool toneAttributes) {
    // Only reports: an element with an unknown attribute is still read. `toneAttributes` admits
    // the shared tone names on top of the element's own `extra` ones.
    for (pugi::xml_attribute a : node.attributes()) {
      bool known = std::any_of(extra.begin(), extra.end(),
                               [&](const char* n) { return std::strcmp(n, a.name()) == 0; });
      if (!known && toneAttributes) {
        known = std::any_of(std::begin(kToneAttributes), std::end(kToneAttributes),
                            [&](const char* n) { return std::strcmp(n, a.name()) == 0; });
      }
      if (!known) {
        Error(node, "unknown attribute '" + std::string(a.name()) + "' on <" + node.name() + ">");
      }
    }
  }

  static bool ReadWave(std::string_view text, Waveform& wave) {
    if (text == "sine")
      wave = Waveform::Sine;
    else if (text == "square")
      wave = Waveform::Square;
    else if (text == "triangle")
      wave = Waveform::Triangle;
    else if (text == "saw")
      wave = Waveform::Saw;
    else if (text == "noise")
      wave = Waveform::Noise;
    else
      return false;
    return true;
  }

  // Reads one sound and adds it only if it has a name that the library does not hold yet; faults
  // in its children are reported either way once it has a name.
  void ReadSound(pugi::xml_node node, SoundLibrary& library) {
    CheckAttributes(node, {"name"}, true);
    SoundRecipe sound;
    sound.name = node.attribute("name").value();
    sound.line = Line(node);
    if (sound.name.empty()) {
      Error(node, "<sound> without a name");
      return;
    }
    ToneRecipe base;
    ReadTone(node, base);
    bool hasVariants = false;
    SoundVariant direct;
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      const std::string_view kind = child.name();
      if (kind == "variant") {
        hasVariants = true;
        CheckAttributes(child, {}, true);
        // A fresh copy per variant keeps overrides from leaking: with volume 0.5 on the sound and
        // 0.2 on the first variant, the second variant starts from 0.5 again.
        ToneRecipe variantBase = base;
        ReadTone(child, variantBase);
        sound.variants.push_back(ReadTones(child, variantBase));
      } else if (kind == "tone") {
        CheckAttributes(child, {}, true);
        ToneRecipe tone = base;
        ReadTone(child, tone);
        // Direct tones are gathered apart from the variants, as a <variant> may still follow them;
        // which of the two counts is settled after the loop.
        direct.tones.push_back(tone);
      } else {
        Error(child, "unknown element <" + std::string(kind) + "> in sound '" + sound.name + "'");
      }
    }
    if (hasVariants && !direct.tones.empty()) {
      Error(node, "sound '" + sound.name + "' mixes <variant> and <tone>; the tones are ignored");
    }
    if (!hasVariants) {
      // A sound without children plays its own attributes as a single tone. Together with the same
      // fallback in ReadTones, this gives every stored sound at least one variant and every
      // variant at least one tone.
      if (direct.tones.empty()) direct.tones.push_back(base);
      sound.variants.push_back(direct);
    }
    // Also catches names already in `library` from an earlier parse, since parsing adds to it and
    // does not clear it.
    if (library.FindSound(sound.name) != nullptr) {
      Error(node, "sound '" + sound.name + "' is defined twice; the first one is kept");
      return;
    }
    library.sounds.push_back(std::move(sound));
  }

  SoundVariant ReadTones(pugi::xml_node node, const ToneRecipe& base) {
    SoundVariant variant;
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (std::string_view(child.name()) != "tone") {
        Error(child, "unknown element <" + std::string(child.name()) + "> in <variant>");
        continue;
      }
      CheckAttributes(child, {}, true);
      ToneRecipe tone = base;
      ReadTone(child, tone);
      variant.tones.push_back(tone);
    }
    // A <variant> without tones is itself one tone, made from the sound's values and its own
    // overrides.
    if (variant.tones.empty()) variant.tones.push_back(base);
    return variant;
  }

  // Reads the loop's settings first, then its <pattern> and <drum> rows in document order, both of
  // which end up in `patterns`. As with sounds, a missing or repeated name keeps the music out of
  // the library.
  void ReadMusic(pugi::xml_node node, SoundLibrary& library) {
    CheckAttributes(node, {"name", "bpm", "stepsPerBeat", "volume"}, false);
    MusicRecipe music;
    music.name = node.attribute("name").value();
    music.line = Line(node);
    if (music.name.empty()) {
      Error(node, "<music> without a name");
      return;
    }
    if (pugi::xml_attribute a = node.attribute("bpm")) ReadNumber(node, a, music.bpm);
    if (pugi::xml_attribute a = node.attribute("volume")) ReadNumber(node, a, music.volume);
    if (pugi::xml_attribute a = node.attribute("stepsPerBeat")) {
      float steps = 4.0f;
      // The fraction is cut off before clamping: 2.7 becomes 2, and 0.5 becomes 0, which the clamp
      // lifts to 1.
      if (ReadNumber(node, a, steps))
        music.stepsPerBeat = std::clamp(static_cast<int>(steps), 1, 16);
    }
    // A tempo out of range is reported but does not drop the music: 10 is played as 20 and 500 as
    // 400.
    if (music.bpm < 20.0f || music.bpm > 400.0f) {
      Error(node, "music '" + music.name + "': bpm must be within 20..400");
      music.bpm = std::clamp(music.bpm, 20.0f, 400.0f);
    }
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      const std::string_view kind = child.name();
      if (kind == "pattern") {
        ReadPattern(child, music);
      } else if (kind == "drum") {
        ReadDrum(child, music);
      } else {
        Error(child, "unknown element <" + std::string(kind) + "> in music '" + music.name + "'");
      }
    }
    // Reported only; the music is still added, and SynthesizeMusic returns no samples for it.
    if (music.patterns.empty()) Error(node, "music '" + music.name + "' has no patterns");
    if (library.FindMusic(music.name) != nullptr) {
      Error(node, "music '" + music.name + "' is defined twice; the first one is kept");
      return;
    }
    library.music.push_back(std::move(music));
  }

  void ReadPattern(pugi::xml_node node, MusicRecipe& music) {
    CheckAttributes(node, {"notes"}, true);
    MusicPattern pattern;
    // A softer starting envelope for notes, set before ReadTone so that the element's own
    // attributes can override it.
    pattern.tone.attack = 0.01f;
    pattern.tone.decay = 0.1f;
    pattern.tone.sustain = 0.6f;
    pattern.tone.release = 0.08f;
    ReadTone(node, pattern.tone);
    // Tokens are split at whitespace and each one except "|" is one step, so "A4 - | . C5" gives
    // four steps: a note, its hold, a rest and a note.
    std::istringstream tokens(node.attribute("notes").value());
    std::string token;
    while (tokens >> token) {
      if (token == "|") continue;  // bar separator, for readability
      if (token == "-") {
        pattern.notes.push_back(MusicPattern::kHold);
      } else if (token == ".") {
        pattern.notes.push_back(MusicPattern::kRest);
      } else {
        const int note = ParseNoteName(token);
        if (note < 0) {
          Error(node, "'" + token + "' is not a note (like A4, C#3, Eb5), '-' or '.'");
          // A rest takes the place of the bad token, so the notes after it keep their position in
          // the bar.
          pattern.notes.push_back(MusicPattern::kRest);
        } else {
          pattern.notes.push_back(note);
        }
      }
    }
    // A missing attribute and one holding only bar separators both end here, which keeps patterns
    // without steps out of the music.
    if (pattern.notes.empty()) {
      Error(node, "<pattern> without notes");
      return;
    }
    music.patterns.push_back(std::move(pattern));
  }

  void ReadDrum(pugi::xml_node node, MusicRecipe& music) {
    CheckAttributes(node, {"kind", "hits", "volume"}, false);
    MusicPattern pattern;
    pattern.isDrum = true;
    // Full level unless the attribute says otherwise; SynthesizeMusic multiplies it with the
    // strength of each hit.
    pattern.tone.volume = 1.0f;
    const std::string_view kind = node.attribute("kind").value();
    if (kind == "kick")
      pattern.drum = DrumKind::Kick;
    else if (kind == "snare")
      pattern.drum = DrumKind::Snare;
    else if (kind == "hat")
      pattern.drum = DrumKind::Hat;
    else {
      Error(node, "unknown drum kind '" + std::string(kind) + "' (kick, snare, hat)");
      return;
    }
    if (pugi::xml_attribute a = node.attribute("volume")) ReadNumber(node, a, pattern.tone.volume);
    // Each character is a step and needs no space around it: "X..x" gives 1, 0, 0, 0.6. Spaces and
    // bars take up no step.
    for (char c : std::string_view(node.attribute("hits").value())) {
      if (c == 'X')
        pattern.hits.push_back(1.0f);
      else if (c == 'x')
        pattern.hits.push_back(0.6f);
      else if (c == '.')
        pattern.hits.push_back(0.0f);
      else if (c == ' ' || c == '|')
        continue;
      else {
        Error(node, std::string("drum hits use 'X', 'x' and '.', not '") + c + "'");
        // The bad character still counts as a silent step, so the later hits stay in time.
        pattern.hits.push_back(0.0f);
      }
    }
    if (pattern.hits.empty()) {
      Error(node, "<drum> without hits");
      return;
    }
    music.patterns.push_back(std::move(pattern));
  }

 private:
  std::string_view xml_;
  std::string_view fileName_;
  std::vector<std::string>& errors_;
};

}  // namespace

// The result points into `sounds`, so adding or removing sounds can invalidate it.
const SoundRecipe* SoundLibrary::FindSound(std::string_view name) const {
  for (const SoundRecipe& s : sounds) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

// Searches in order and returns the first match; the pointer is valid only while `music` is not
// changed.
const MusicRecipe* SoundLibrary::FindMusic(std::string_view name) const {
  for (const MusicRecipe& m : music) {
    if (m.name == name) return &m;
  }
  return nullptr;
}

bool ParseSoundLibrary(std::string_view xml, std::string_view fileName, SoundLibrary& library,
                       std::vector<std::string>& errors) {
  Reader reader(xml, fileName, errors);
  pugi::xml_document doc;
  // load_buffer parses a copy of its own, so `xml` stays unchanged for counting lines later.
  const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
  if (!result) {
    reader.ErrorAt(reader.LineOfOffset(result.offset),
                   std::string("not readable XML: ") + result.description());
    return false;
  }
  pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "sounds") {
    reader.Error(root, "the root element must be <sounds>, not <" + std::string(root.name()) + ">");
    return false;
  }
  for (pugi::xml_node child : root.children()) {
    // Text between the elements is passed over without a report.
    if (child.type() != pugi::node_element) continue;
    const std::string_view kind = child.name();
    if (kind == "sound") {
      reader.ReadSound(child, library);
    } else if (kind == "music") {
      reader.ReadMusic(child, library);
    } else {
      reader.Error(child, "unknown element <" + std::string(kind) + "> (sound, music)");
    }
  }
  return true;
}

bool LoadSoundLibrary(const std::string& path, SoundLibrary& library,
                      std::vector<std::string>& errors) {
  std::string why;
  auto text = ReadRegularFile(path, kMaxContentFileBytes, &why);
  if (!text) {
    errors.push_back(path + ": the sound recipe file " + why);
    return false;
  }
  // The path doubles as the file name in messages, and `text` stays alive throughout the parse, as
  // the Reader only views it.
  return ParseSoundLibrary(*text, path, library, errors);
}

}  // namespace chipfall
