// timing_test.cpp: timed sequences against the frame clock, and tasks resuming on the main thread
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/registration.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/time/coroutine.h"
#include "engine/time/task.h"

namespace mv {
namespace {

class Host : public Component {};
MV_COMPONENT(Host, Component) {}

struct Marks {
  std::vector<long> frames;
};

// The coroutine holds the raw pointer across its wait, so the Marks must outlive the resume.
Coroutine WaitThenMark(double seconds, Marks* m) {
  co_await WaitForSeconds{seconds};
  m->frames.push_back(Time::frameCount);
}

// Marks before it waits, so n marks need n - 1 resumes, and one more resume ends it: n = 3 started
// at frame 0 marks 0, 1 and 2 and ends in frame 3.
Coroutine EveryFrame(Marks* m, int n) {
  for (int i = 0; i < n; ++i) {
    m->frames.push_back(Time::frameCount);
    co_await NextFrame{};
  }
}

class TimingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock and the coroutine list live outside the fixture, so what an earlier test left
    // would shift frame numbers and the running count.
    Time::Reset();
    ResetCoroutines();
    host = scene.CreateObject("Host")->AddComponent<Host>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.RunFrame(1.0 / 60);
  }
  Scene scene;
  Host* host = nullptr;
};

TEST_F(TimingTest, WaitResumesInFirstFrameWhoseTimeReachesIt) {
  struct Case { double wait; float scale; long frame; };
  // Started before frame 1; at 60 fps frame k has time k/60 (× scale).
  for (Case c : {Case{0.5, 1, 30}, Case{1.0, 1, 60}, Case{0.51, 1, 31}, Case{0.0, 1, 1}, Case{1.0, 2, 30}}) {
    // Puts frameCount back to 0 so each case counts from its own start. Frame 30 has time 0.5 and
    // frame 31 about 0.517, so a wait of 0.51 resumes in 31; at scale 2 frame 30 already stands at
    // 1.0.
    Time::Reset();
    Time::timeScale = c.scale;
    Marks m;
    StartCoroutine(host, WaitThenMark(c.wait, &m));
    // Must exceed the latest expected frame, 60, so that no sequence outlives its local Marks.
    Frames(70);
    ASSERT_EQ(m.frames.size(), 1u) << c.wait;
    EXPECT_EQ(m.frames[0], c.frame) << "wait " << c.wait << " scale " << c.scale;
  }
}

TEST_F(TimingTest, WholeSecondsStayExactOverLongRuns) {
  Marks m;
  StartCoroutine(host, WaitThenMark(30, &m));
  // 1800 frames of 1/60 s make 30 s. A sum drifting just below 30 would resume the wait one frame
  // late.
  Frames(1800);
  EXPECT_EQ(m.frames, (std::vector<long>{1800}));
  EXPECT_DOUBLE_EQ(Time::time, 30.0);
}

TEST_F(TimingTest, NextFrameRunsOncePerFrameStartingAtOnce) {
  Marks m;
  StartCoroutine(host, EveryFrame(&m, 3));
  EXPECT_EQ(m.frames, (std::vector<long>{0}));  // ran up to its first wait inside the call
  Frames(5);
  EXPECT_EQ(m.frames, (std::vector<long>{0, 1, 2}));
}

TEST_F(TimingTest, SequencesEndWithTheirObjectButNotWithTheComponent) {
  Marks hidden, disabled, destroyed;
  StartCoroutine(host, WaitThenMark(0.1, &disabled));
  host->SetEnabled(false);
  Host* other = scene.CreateObject("Other")->AddComponent<Host>();
  StartCoroutine(other, WaitThenMark(0.1, &hidden));
  other->gameObject()->SetActive(false);
  // Shown again before any frame runs: hiding must end the sequence for good, not pause it.
  other->gameObject()->SetActive(true);
  Host* third = scene.CreateObject("Third")->AddComponent<Host>();
  StartCoroutine(third, WaitThenMark(0.1, &destroyed));
  GameObject::Destroy(third->gameObject());
  // A wait of 0.1 s is over by about frame 6, so 20 frames leave room for a wrongly surviving
  // sequence to mark.
  Frames(20);
  EXPECT_EQ(disabled.frames.size(), 1u);
  EXPECT_TRUE(hidden.frames.empty());
  EXPECT_TRUE(destroyed.frames.empty());
  EXPECT_EQ(RunningCoroutineCount(), 0);
}

Task<int> AddLater(Completion<int> input, std::thread::id* resumedOn) {
  int v = co_await input;
  *resumedOn = std::this_thread::get_id();
  co_return v + 1;
}

TEST_F(TimingTest, TaskContinuesOnTheMainThreadWhateverThreadCompletes) {
  Completion<int> input;
  std::thread::id resumedOn;
  Task<int> task = AddLater(input, &resumedOn);
  std::thread worker([input] { input.Complete(41); });
  // Joining first makes sure Complete has run, so a task still not done shows that the worker did
  // not resume it.
  worker.join();
  EXPECT_FALSE(task.IsDone());  // waits for the main thread's next frame
  Frames(1);
  ASSERT_TRUE(task.IsDone());
  EXPECT_EQ(*task.Result(), 42);
  EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(TimingTest, DroppedTaskFinishesOnItsOwn) {
  Completion<int> input;
  std::thread::id resumedOn;
  { Task<int> dropped = AddLater(input, &resumedOn); }
  input.Complete(1);
  Frames(1);
  // A default thread id equals no running thread, so this also proves the body ran after its Task
  // was gone.
  EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

class Ticker : public Component {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};
MV_COMPONENT(Ticker, Component) {}

TEST_F(TimingTest, HeldTimeStandsStillAndGoesOnWhereItStopped) {
  // Held from frame 10 to frame 40: a 1 s wait started at frame 0 resumes 30 frames late, and
  // the held frames bring no Update.
  auto* ticker = scene.CreateObject("Ticker")->AddComponent<Ticker>();
  Marks wait, frames;
  StartCoroutine(ticker, WaitThenMark(1.0, &wait));
  StartCoroutine(ticker, EveryFrame(&frames, 100));
  Frames(10);
  int updatesBefore = ticker->updates;
  ticker->SetTimeHeld(true);
  Frames(30);
  EXPECT_EQ(ticker->updates, updatesBefore);
  // Taken after the hold, so this index is the first mark made once time runs again.
  size_t stepsBefore = frames.frames.size();
  ticker->SetTimeHeld(false);
  Frames(60);
  EXPECT_EQ(frames.frames[stepsBefore], 41);  // the per-frame sequence goes on at once
  ASSERT_EQ(wait.frames.size(), 1u);
  // 10 frames before the hold, 30 held, then the remaining 50 of the 60 that 1 s needs: 10 + 30 +
  // 50 = 90.
  EXPECT_EQ(wait.frames[0], 90);
}

}  // namespace
}  // namespace mv
