// platform_stub.cpp: stand-in façades until the SDK-backed ones land (signed in, videos granted)
#include "engine/core/reflect.h"
#include "engine/core/scene.h"
#include "engine/time/dispatcher.h"
#include "game/platform/account_manager.h"
#include "game/platform/video_ad_manager.h"

// Answers sign-in and video requests with success without calling an SDK, through two components
// that Instance creates on first use and keeps in file-level pointers.
MV_COMPONENT(AccountManager, Component) {}
MV_COMPONENT(VideoAdManager, Component) {}

namespace {
template <class T>
T* MakeSingleton(T*& slot, const char* name) {
  // Created in the scene current at that moment. OnDestroy empties the slot, so a later Instance
  // call builds a new object instead of returning a dangling pointer.
  if (!slot) slot = mv::Scene::Current().CreateObject(name)->AddComponent<T>();
  return slot;
}
AccountManager* g_account = nullptr;
VideoAdManager* g_video = nullptr;
}  // namespace

AccountManager* AccountManager::Instance() { return MakeSingleton(g_account, "AccountManager"); }
void AccountManager::Init(std::function<void(bool)> callBack) {
  if (callBack) callBack(true);
}
void AccountManager::OnDestroy() { g_account = nullptr; }

VideoAdManager* VideoAdManager::Instance() { return MakeSingleton(g_video, "VideoAdManager"); }
void VideoAdManager::Init() {}
void VideoAdManager::PlayRewardVideoAd(std::function<void(bool)> callBack) {
  // Posted with its own copy of the callback, whereas Init answers before it returns.
  mv::PostToMainThread([callBack] { if (callBack) callBack(true); });
}
void VideoAdManager::OnDestroy() { g_video = nullptr; }
