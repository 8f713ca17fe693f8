// audio.h: sound clips, the audio player component and the process-wide sound output
//
// Sounds are fire-and-forget: a play goes to the output the host installed (the platform's
// PlaySound) and into a record of recent plays, which headless runs and tests read.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace mv {

// A clip is its resource path ("Audio/click"); empty = no clip.
using AudioClip = std::string;

namespace audio {

using Output = std::function<void(const std::string& clip, float volume)>;
// Installs where sounds go (null = nowhere; they are still recorded).
void SetOutput(Output output);

struct PlayedSound {
  std::string clip;
  float volume = 1;
};
// Plays a clip now (volume clamped to 0..1). Every call is recorded; the output hears only
// clips with a name and some volume.
void Play(const AudioClip& clip, float volume = 1);
// The most recent plays, oldest first (the record keeps the last kRecordLimit).
const std::vector<PlayedSound>& Played();
void ClearPlayed();
constexpr size_t kRecordLimit = 4096;

}  // namespace audio

class AudioSource : public Component {
 public:
  AudioClip clip;
  bool playOnAwake = true;  // plays `clip` whenever the source is shown
  float volume = 1;         // 0..1
  bool mute = false;

  void OnEnable() override;
  // Plays `clip` at `volume`. A hidden or disabled source, or one without a clip, plays nothing.
  void Play();
  // Plays another clip over whatever this source plays, at volume × scale.
  void PlayOneShot(const AudioClip& other, float volumeScale);
  void PlayOneShot(const AudioClip& other) { PlayOneShot(other, 1); }
  void SetClip(const AudioClip& c) { clip = c; }
};

}  // namespace mv
