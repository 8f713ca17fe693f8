// still_frames_test.cpp: a window draws a frame only when it differs from what it shows
#include "engine/platform/still_frames.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

// Feeds hand-built draw lists to StillFrames and checks which of them it asks to have drawn. Each
// call here builds a new finished list with one text command, so two lists with the same text can
// match by content alone. The checks build on each other, since each answer depends on the frames
// passed in before it.
DrawList Showing(const std::string& text) {
  DrawList list;
  list.Begin();
  DrawCommand& c = list.Add();
  c.kind = DrawCommand::Kind::Text;
  c.text.text = text;
  list.Finish();
  return list;
}

TEST(StillFrames, OnlyAChangedFrameOrALostPictureIsDrawn) {
  StillFrames still;
  EXPECT_TRUE(still.MustDraw(Showing("29"))) << "the first frame";
  EXPECT_FALSE(still.MustDraw(Showing("29"))) << "the same again";
  EXPECT_TRUE(still.MustDraw(Showing("28"))) << "a countdown ticked";
  EXPECT_EQ(still.Shown(), Showing("28"));

  DrawList moved = Showing("28");
  moved.commands[0].corners[2].x += 0.5f;
  EXPECT_TRUE(still.MustDraw(moved)) << "half a pixel is a change";
  DrawList resized = moved;
  resized.displayWidth = 1080;
  EXPECT_TRUE(still.MustDraw(resized)) << "a new display size";

  still.PictureLost();
  EXPECT_TRUE(still.MustDraw(resized)) << "uncovered: drawn though nothing changed";
  EXPECT_FALSE(still.MustDraw(resized)) << "and then still again";
}

}  // namespace
}  // namespace mv
