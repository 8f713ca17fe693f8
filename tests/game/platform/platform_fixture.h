// platform_fixture.h: a bare canvas scene with fresh stand-in SDKs, stepped as the host steps them
#pragma once
#include <gtest/gtest.h>

#include <memory>

namespace mv {
class GameObject;
class Scene;
}  // namespace mv
class VideoAdManager;

class PlatformTest : public ::testing::Test {
 protected:
  PlatformTest();
  ~PlatformTest() override;
  void SetUp() override;
  void TearDown() override;

  // One host frame: the stand-ins advance, then the frame runs.
  void Frame();
  void Frames(int n);
  void Seconds(double s);

  // The rewarded video service as sign-in leaves it: initialised, its first video requested.
  VideoAdManager* StartAds();

 private:
  // Held by pointer so that a test file includes the scene's header only when it uses it.
  std::unique_ptr<mv::Scene> ownScene_;

 protected:
  mv::Scene& scene;
  mv::GameObject* canvas = nullptr;
};
