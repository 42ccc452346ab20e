// SPDX-License-Identifier: GPL-3.0-or-later
// espeak-ng synthesizes into memory; the samples go to the sound server through
// its simple interface, so that a machine without sound (an ssh session) stays
// silent instead of writing the sound library's complaints over the screen.
// Both libraries are loaded only when a run speaks: the thirty libraries they
// bring would otherwise slow every start of the trainer.
#include "platform/speech/espeak_voice.h"

#include <dlfcn.h>
#include <espeak-ng/speak_lib.h>
#include <pulse/simple.h>

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

// The calls of the two libraries that speaking needs.
struct SpeechLibraries {
  decltype(&espeak_Initialize) initialize = nullptr;
  decltype(&espeak_SetSynthCallback) setSynthCallback = nullptr;
  decltype(&espeak_ListVoices) listVoices = nullptr;
  decltype(&espeak_SetVoiceByName) setVoiceByName = nullptr;
  decltype(&espeak_Synth) synth = nullptr;
  decltype(&pa_simple_new) outputNew = nullptr;
  decltype(&pa_simple_write) outputWrite = nullptr;
  decltype(&pa_simple_flush) outputFlush = nullptr;
  decltype(&pa_simple_free) outputFree = nullptr;
};

template <class Function>
bool Resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// Loaded once; nothing when either library is missing.
const SpeechLibraries* Libraries() {
  static const std::optional<SpeechLibraries> loaded = []() -> std::optional<SpeechLibraries> {
    void* espeak = dlopen("libespeak-ng.so.1", RTLD_NOW | RTLD_LOCAL);
    void* pulse = dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL);
    if (espeak == nullptr || pulse == nullptr) return std::nullopt;
    SpeechLibraries l;
    const bool all = Resolve(espeak, "espeak_Initialize", l.initialize) &&
                     Resolve(espeak, "espeak_SetSynthCallback", l.setSynthCallback) &&
                     Resolve(espeak, "espeak_ListVoices", l.listVoices) &&
                     Resolve(espeak, "espeak_SetVoiceByName", l.setVoiceByName) &&
                     Resolve(espeak, "espeak_Synth", l.synth) && Resolve(pulse, "pa_simple_new", l.outputNew) &&
                     Resolve(pulse, "pa_simple_write", l.outputWrite) &&
                     Resolve(pulse, "pa_simple_flush", l.outputFlush) && Resolve(pulse, "pa_simple_free", l.outputFree);
    if (!all) return std::nullopt;
    return l;
  }();
  return loaded ? &*loaded : nullptr;
}

struct Synthesis {
  std::vector<int16_t> samples;
  const std::atomic<bool>* cut = nullptr;
};

int Collect(short* wav, int count, espeak_EVENT* events) {
  auto* synthesis = static_cast<Synthesis*>(events->user_data);
  if (synthesis == nullptr) return 0;
  if (wav != nullptr && count > 0) synthesis->samples.insert(synthesis->samples.end(), wav, wav + count);
  return synthesis->cut != nullptr && synthesis->cut->load() ? 1 : 0;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  while (!lower.empty() && lower.back() == ' ') lower.pop_back();
  return lower;
}

// The sample rate, or 0 when espeak-ng cannot start (no voice data). espeak-ng
// is set up once for the process and never ended: ending it waits on a thread of
// its own that may never finish, and it cannot be set up a second time.
int InitializeEspeak() {
  static const int rate = [] {
    const SpeechLibraries* l = Libraries();
    if (l == nullptr) return 0;
    const int r = l->initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (r <= 0) return 0;
    l->setSynthCallback(&Collect);
    return r;
  }();
  return rate;
}

std::optional<std::string> VoiceOfLanguage(std::string_view languageName) {
  const std::string language = Lower(languageName);
  if (language.empty()) return std::nullopt;
  std::optional<std::string> best;
  for (const espeak_VOICE** v = Libraries()->listVoices(nullptr); v != nullptr && *v != nullptr; ++v) {
    const std::string identifier = (*v)->identifier != nullptr ? (*v)->identifier : "";
    const std::string name = Lower((*v)->name != nullptr ? (*v)->name : "");
    if (identifier.empty() || identifier.starts_with("mb/")) continue;  // voices that need extra data
    if (name == language) return identifier;
    if (name.starts_with(language + " (") && (!best || identifier.size() < best->size())) best = identifier;
  }
  return best;
}

std::vector<int16_t> Synthesize(const std::string& utf8, const std::atomic<bool>* cut) {
  Synthesis synthesis;
  synthesis.cut = cut;
  Libraries()->synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &synthesis);
  return std::move(synthesis.samples);
}

class EspeakVoice final : public Voice {
 public:
  explicit EspeakVoice(int rate) : rate_(rate) {}
  ~EspeakVoice() override {
    if (output_ != nullptr) Libraries()->outputFree(output_);
  }

  std::vector<int16_t> Synthesize(const std::string& utf8, const std::atomic<bool>& cut) override {
    return platform::Synthesize(utf8, &cut);
  }

  void Play(std::span<const int16_t> samples, const std::atomic<bool>& cut) override {
    if (!Connected()) return;
    // A twentieth of a second at a time, so that a key cuts the word off at once.
    const size_t chunk = static_cast<size_t>(rate_ / 20);
    for (size_t at = 0; at < samples.size() && !cut; at += chunk) {
      const size_t n = std::min(chunk, samples.size() - at);
      int error = 0;
      if (Libraries()->outputWrite(output_, samples.data() + at, n * sizeof(int16_t), &error) < 0) {
        Disconnect();
        return;
      }
    }
  }

  void Silence() override {
    int error = 0;
    if (output_ != nullptr) Libraries()->outputFlush(output_, &error);
  }

  void Connect() override { Connected(); }

 private:
  // The first try connects; no sound server means silence for the rest of the
  // run, which says so once at its end.
  bool Connected() {
    if (output_ == nullptr && !unavailable_) {
      const pa_sample_spec sampleFormat{PA_SAMPLE_S16NE, static_cast<uint32_t>(rate_), 1};
      int error = 0;
      output_ = Libraries()->outputNew(nullptr, "kelvaron", PA_STREAM_PLAYBACK, nullptr, "word", &sampleFormat, nullptr, nullptr, &error);
      if (output_ == nullptr) Unavailable();
    }
    return output_ != nullptr;
  }
  void Disconnect() {
    if (output_ != nullptr) Libraries()->outputFree(output_);
    output_ = nullptr;
    Unavailable();
  }
  void Unavailable() {
    if (!unavailable_)
      SetSpeechNote("kelvaron: no sound server answered (PulseAudio, or PipeWire's PulseAudio service); "
                    "the words were not spoken");
    unavailable_ = true;
  }

  int rate_;
  pa_simple* output_ = nullptr;
  bool unavailable_ = false;
};

}  // namespace

VoiceStart StartEspeakVoice(std::string_view languageName, std::string_view voiceName) {
  const int rate = InitializeEspeak();
  if (Libraries() == nullptr)
    return {nullptr, "kelvaron: speaking needs espeak-ng and the sound server's library (libespeak-ng1, libpulse0); "
                     "the words were not spoken"};
  if (rate == 0) return {nullptr, "kelvaron: espeak-ng could not start (is espeak-ng-data installed?); the words were not spoken"};
  std::optional<std::string> voice;
  if (!voiceName.empty()) {
    voice = std::string(voiceName);
  } else {
    voice = VoiceOfLanguage(languageName);
  }
  if (!voice || Libraries()->setVoiceByName(voice->c_str()) != EE_OK) {
    if (!voiceName.empty())
      return {nullptr, "kelvaron: espeak-ng has no voice named '" + std::string(voiceName) + "'; the words were not spoken"};
    return {nullptr, "kelvaron: espeak-ng has no voice for " + std::string(languageName) +
                         "; the words were not spoken (--voice NAME picks one, espeak-ng --voices lists them)"};
  }
  return {std::make_unique<EspeakVoice>(rate), ""};
}

std::optional<std::vector<int16_t>> SynthesizeText(std::string_view utf8, std::string_view voiceName) {
  if (InitializeEspeak() == 0) return std::nullopt;
  const std::string voice(voiceName);
  std::optional<std::vector<int16_t>> samples;
  if (Libraries()->setVoiceByName(voice.c_str()) == EE_OK) samples = Synthesize(std::string(utf8), nullptr);
  return samples;
}

}  // namespace platform
