// music_manager.h: the sound effects: a click on every press, error and success sounds
#pragma once
#include "engine/audio/audio.h"
#include "engine/core/object.h"

namespace mv {
class Coroutine;
struct CoroutineId;
}  // namespace mv

class MusicManager : public mv::Component {
 public:
  // Published when the component is created.
  static inline MusicManager* Instance = nullptr;

  mv::AudioClip MusicClip;    // nothing plays it
  mv::AudioClip ErrorClip;    // wrong answer
  mv::AudioClip OnClickClip;  // pointer press
  mv::AudioClip RightClip;    // level passed
  // The sound-player template: an AudioSource and a DestoryMusic on a hidden object.
  mv::Ref<mv::GameObject> OnClickObj;

  // Plays `clip` in a fresh clone of the sound-player template; returns at once.
  void PlaySound(const mv::AudioClip& clip);
  void PlayErrorMusic() { PlaySound(ErrorClip); }
  void PlayRightMusic() { PlaySound(RightClip); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

// Removes its object one second after it first runs (cuts off longer clips).
class DestoryMusic : public mv::Component {
 public:
  void Start() override;

 private:
  mv::Coroutine DestoryObj();
};
