// music_manager.cpp: sound-player clones, one per sound, each gone after a second
#include "game/shell/music_manager.h"

#include "engine/core/clone.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/time/coroutine.h"
#include "engine/ui/input.h"

// Plays each sound effect on its own clone of a template object, so a new sound does not cut off
// one still running. Awake publishes the manager, Update turns pointer presses into clicks, and
// all sounds go through PlaySound. The clone is not tracked afterwards: a DestoryMusic on it
// removes it.
MV_COMPONENT(MusicManager, Component) {
  MV_FIELD(MusicClip);
  MV_FIELD(ErrorClip);
  MV_FIELD(OnClickClip);
  MV_FIELD(RightClip);
  MV_FIELD(OnClickObj);
  MV_METHOD(PlaySound);
  MV_METHOD(PlayErrorMusic);
  MV_METHOD(PlayRightMusic);
}

MV_COMPONENT(DestoryMusic, Component) {}

void MusicManager::Awake() { Instance = this; }

void MusicManager::OnDestroy() {
  // Another manager's Awake may have replaced the pointer, so only the current holder clears it.
  if (Instance == this) Instance = nullptr;
}

void MusicManager::Update() {
  // Every press anywhere clicks, on screens without buttons too.
  if (mv::Input::pointerWentDown) PlaySound(OnClickClip);
}

void MusicManager::PlaySound(const mv::AudioClip& clip) {
  if (!OnClickObj) {
    mv::LogWarning("MusicManager: no sound-player template; " + clip + " not played");
    return;
  }
  mv::GameObject* player = mv::Instantiate(OnClickObj.get(), gameObject());
  player->SetActive(true);
  auto* source = player->GetComponent<mv::AudioSource>();
  if (!source) {
    mv::LogWarning("MusicManager: the sound-player template has no AudioSource");
    return;
  }
  source->SetClip(clip);
  source->Play();
}

void DestoryMusic::Start() { mv::StartCoroutine(this, DestoryObj()); }

mv::Coroutine DestoryMusic::DestoryObj() {
  // The wait suspends only this coroutine, counted from Start and not from the end of the clip.
  co_await mv::WaitForSeconds{1};
  mv::GameObject::Destroy(gameObject());
}
