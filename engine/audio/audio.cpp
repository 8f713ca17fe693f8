// audio.cpp: the sound output, its record and the audio player
#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/registration.h"

namespace mv {
namespace audio {
namespace {

// Process-wide sound state shared by all sources: each play is recorded first, then handed to the
// output if one is installed.
struct State {
  Output output;
  std::vector<PlayedSound> played;
};

// Built on first use, so a call during static initialisation still finds it ready. There is no
// lock.
State& S() {
  static State s;
  return s;
}

}  // namespace

void SetOutput(Output output) { S().output = std::move(output); }

void Play(const AudioClip& clip, float volume) {
  State& s = S();
  // Clamped before recording, so record and output agree: volume 0.8 at scale 2 gives 1.6, kept as
  // 1.
  volume = std::clamp(volume, 0.0f, 1.0f);
  // A long session clicks on every press; keep the record bounded.
  if (s.played.size() >= kRecordLimit) s.played.erase(s.played.begin(), s.played.begin() + kRecordLimit / 2);
  // After a trim at 4096 entries, 2048 remain and this becomes the 2049th.
  s.played.push_back({clip, volume});
  if (s.output && !clip.empty() && volume > 0) s.output(clip, volume);
}

// This is the live record: a later Play can invalidate references to its elements.
const std::vector<PlayedSound>& Played() { return S().played; }
void ClearPlayed() { S().played.clear(); }

}  // namespace audio

MV_COMPONENT(AudioSource, Component) {
  MV_FIELD(clip);
  MV_FIELD(playOnAwake);
  MV_FIELD(volume);
  MV_FIELD(mute);
  MV_METHOD(Play);
  MV_METHOD(SetClip);
  // PlayOneShot has a second form with a volume; a template's call gets the one-clip form.
  r.Method<AudioSource, const AudioClip&>("PlayOneShot", &AudioSource::PlayOneShot);
}

void AudioSource::OnEnable() {
  if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::Play() { PlayOneShot(clip, 1); }

void AudioSource::PlayOneShot(const AudioClip& other, float volumeScale) {
  // Tested first, so a source without a clip stays quiet instead of warning.
  if (other.empty()) return;
  if (!isActiveAndEnabled()) {
    LogWarning("audio source on " + (gameObject() ? gameObject()->Path() : std::string("?")) +
               " is hidden or disabled; " + other + " not played");
    return;
  }
  // Muted plays stop here and never reach the record.
  if (mute) return;
  audio::Play(other, volume * volumeScale);
}

}  // namespace mv
