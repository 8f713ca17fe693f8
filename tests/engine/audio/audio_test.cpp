// audio_test.cpp: audio players, the sound output and the record of what was played
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace mv {
namespace {

using Heard = std::vector<std::pair<std::string, float>>;

// Checks that sounds reach two places: the installed output, which receives clip and final volume,
// and the global record behind audio::Played(). The fixture's output appends to heard, so a test
// can compare both. Source makes a player on an object of its own, and the tests then play, mute,
// disable or hide it.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    audio::ClearPlayed();
    audio::SetOutput([this](const std::string& clip, float volume) { heard.emplace_back(clip, volume); });
  }
  void TearDown() override {
    // The output captures this fixture, so it must be removed before the fixture is gone.
    audio::SetOutput(nullptr);
    audio::ClearPlayed();
  }
  static std::vector<std::string> Clips() {
    std::vector<std::string> out;
    for (const auto& p : audio::Played()) out.push_back(p.clip);
    return out;
  }
  AudioSource* Source(const std::string& clip, bool playOnAwake, float volume = 1) {
    GameObject* o = scene.CreateObject("Sound");
    // Hidden while the fields are set, so that playOnAwake finds its clip and volume when the
    // object is shown.
    o->SetActive(false);
    AudioSource* s = o->AddComponent<AudioSource>();
    s->clip = clip;
    s->playOnAwake = playOnAwake;
    s->volume = volume;
    o->SetActive(true);
    return s;
  }
  Heard heard;
  Scene scene;
};

TEST_F(AudioTest, PlayGoesToTheOutputAndTheRecord) {
  AudioSource* s = Source("Audio/click", false, 0.5f);
  EXPECT_TRUE(audio::Played().empty());
  s->Play();
  s->PlayOneShot("Audio/error");
  s->PlayOneShot("Audio/success", 0.5f);
  EXPECT_EQ(Clips(), (std::vector<std::string>{"Audio/click", "Audio/error", "Audio/success"}));
  // A one-shot's volume is multiplied by the source's: 1 * 0.5 = 0.5 and 0.5 * 0.5 = 0.25.
  EXPECT_EQ(heard, (Heard{{"Audio/click", 0.5f}, {"Audio/error", 0.5f}, {"Audio/success", 0.25f}}));
  audio::ClearPlayed();
  EXPECT_TRUE(audio::Played().empty());
}

TEST_F(AudioTest, PlayOnAwakePlaysWheneverShown) {
  AudioSource* s = Source("Audio/click", true);
  EXPECT_EQ(Clips(), std::vector<std::string>{"Audio/click"});
  s->gameObject()->SetActive(false);
  s->gameObject()->SetActive(true);
  EXPECT_EQ(Clips().size(), 2u);
  Source("", true);  // nothing to play
  EXPECT_EQ(Clips().size(), 2u);
}

TEST_F(AudioTest, SilentCases) {
  LogCapture log;
  SetLogToStderr(false);
  AudioSource* s = Source("Audio/click", false);
  s->mute = true;
  s->Play();
  s->mute = false;
  s->clip = "";
  s->Play();
  s->clip = "Audio/click";
  s->SetEnabled(false);
  s->Play();
  s->SetEnabled(true);
  s->gameObject()->SetActive(false);
  s->PlayOneShot("Audio/error");
  SetLogToStderr(true);
  EXPECT_TRUE(audio::Played().empty());
  EXPECT_TRUE(heard.empty());
  // The muted source and the empty clip stay silent without a warning.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);  // the disabled and the hidden source

  audio::Play("Audio/win", 3);  // volume is clamped
  EXPECT_EQ(heard, (Heard{{"Audio/win", 1.0f}}));
  audio::SetOutput(nullptr);
  audio::Play("Audio/win");  // no output installed: recorded all the same
  // Both "Audio/win" calls count, though only the first had an output.
  EXPECT_EQ(audio::Played().size(), 2u);
}

TEST_F(AudioTest, RecordStaysBounded) {
  for (size_t i = 0; i < audio::kRecordLimit + 10; ++i) audio::Play("Audio/click");
  EXPECT_LE(audio::Played().size(), audio::kRecordLimit);
  // Going over the limit drops part of the record, not nearly all of it.
  EXPECT_GT(audio::Played().size(), audio::kRecordLimit / 4);
}

}  // namespace
}  // namespace mv
