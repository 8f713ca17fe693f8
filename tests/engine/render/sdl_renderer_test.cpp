// sdl_renderer_test.cpp: the shared renderer drawn through the headless backend, read back by pixel
#include "engine/render/sdl_renderer.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/backends/headless/headless_platform.h"
#include "engine/core/log.h"
#include "engine/render/fonts.h"
#include "engine/resources/resources.h"
#include "tests/temp_dir.h"

namespace mv {
namespace {

namespace fs = std::filesystem;

// An axis-aligned rect (x, y from the top-left), turned by `degrees` about its centre.
DrawCommand Quad(float x, float y, float w, float h, Color color, float degrees = 0) {
  DrawCommand c;
  c.color = color;
  // The size before turning; the corners alone carry the rotation.
  c.width = w;
  c.height = h;
  float cx = x + w / 2, cy = y + h / 2, r = degrees * kDegToRad;
  // Corner order is bottom left, top left, top right, bottom right, with y growing downwards. With
  // y down, a positive angle turns clockwise on the screen.
  Vec2 local[4] = {{-w / 2, h / 2}, {-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}};
  for (int i = 0; i < 4; ++i) {
    c.corners[i] = {cx + local[i].x * std::cos(r) - local[i].y * std::sin(r),
                    cy + local[i].x * std::sin(r) + local[i].y * std::cos(r)};
  }
  return c;
}

// Starts from a white quad, so the rect and colour are set as for a picture and only the kind and
// the text differ.
DrawCommand Label(float x, float y, float w, float h, const std::string& text, float size) {
  DrawCommand c = Quad(x, y, w, h, {1, 1, 1, 1});
  c.kind = DrawCommand::Kind::Text;
  c.text.text = text;
  c.text.fontSize = size;
  return c;
}

// Alpha is not compared. The default tolerance is about 20 steps of 255, enough for blending and
// smoothed edges.
bool Near(Color a, Color b, float tolerance = 0.08f) {
  return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance &&
         std::fabs(a.b - b.b) < tolerance;
}

// Counts over a half-open range, x1 and y1 excluded. The sum of the channels is compared, so any
// colour bright enough counts as lit, a plate as much as a glyph.
int LitPixels(const HeadlessPlatform& p, int x0, int y0, int x1, int y1) {
  int lit = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      Color c = p.PixelAt(x, y);
      lit += (c.r + c.g + c.b) > 0.3f ? 1 : 0;
    }
  }
  return lit;
}

// Pictures live in a scratch resource folder for the length of a test.
class RendererTest : public testing::Test {
 protected:
  void SetUp() override {
    oldRoot_ = resources::Root();
    // The process id keeps test programs running at the same time out of each other's folder.
    root_ = fs::temp_directory_path() / ("mv_render_test_" + std::to_string(TestProcessId()));
    fs::create_directories(root_ / "Pic");
    // The stream is a temporary: it closes at the end of the statement, so the file is complete
    // before a test reads it.
    std::ofstream(root_ / "Pic/tea.json")
        << R"({"emoji": "🍵", "plate": "round", "plateColor": "#F6D7B0", "scale": 0.8})";
    // The closing brace is left out on purpose, so this is not valid JSON.
    std::ofstream(root_ / "Pic/broken.json") << R"({"not": "a picture")";
    resources::SetRoot(root_);
    // Several tests provoke warnings and errors; they read them through LogCapture instead of
    // filling the test output.
    SetLogToStderr(false);
  }
  void TearDown() override {
    SetLogToStderr(true);
    // The resource root is shared by the whole program, so it goes back to its old value before
    // the folder is removed.
    resources::SetRoot(oldRoot_);
    fs::remove_all(root_);
  }
  fs::path root_, oldRoot_;
};

TEST_F(RendererTest, DrawsQuadsClipsFillsTextAndPictures) {
  HeadlessPlatform p(200, 200);
  ASSERT_NE(p.Renderer(), nullptr);
  DrawList list;
  list.clearColor = {0, 0, 0, 1};
  list.commands.push_back(Quad(10, 10, 40, 40, {1, 0, 0, 1}));
  // A 30 pixel square about (100, 30) reaches 21.2 pixels from its centre once turned by 45
  // degrees. The point (87, 17), checked below, is 13 + 13 = 26 away along the axes: outside the
  // diamond, though inside the unturned square.
  list.commands.push_back(Quad(85, 15, 30, 30, {0, 1, 0, 1}, 45));
  DrawCommand clipped = Quad(150, 10, 40, 40, {0, 0, 1, 1});
  clipped.clipped = true;
  // The clip ends at x = 170 while the quad goes on to 190, so 160 must be blue and 180 must stay
  // black.
  clipped.clip = {150, 10, 20, 40};
  list.commands.push_back(clipped);
  DrawCommand radial = Quad(10, 60, 60, 60, {1, 1, 1, 1});
  radial.image.fill = FillMethod::Radial360;
  // A quarter runs clockwise from the top, so just the quadrant right of and above the centre (40,
  // 90) is drawn; the four points checked below lie one in each quadrant.
  radial.image.fillAmount = 0.25f;
  list.commands.push_back(radial);
  list.commands.push_back(Label(80, 60, 110, 60, "你好世界", 22));
  DrawCommand tea = Quad(10, 130, 60, 60, {1, 1, 1, 1});
  tea.image.picture = "Pic/tea";
  list.commands.push_back(tea);
  DrawCommand missing = Quad(80, 130, 50, 50, {1, 1, 1, 1});
  missing.image.picture = "Pic/nowhere";
  list.commands.push_back(missing);
  DrawCommand half = Quad(140, 130, 50, 50, {1, 1, 1, 0.5f});
  list.commands.push_back(half);

  LogCapture log;
  p.Present(list);
  // The same list again: it must neither spoil the picture nor repeat the warning.
  p.Present(list);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1)
      << "a missing picture is reported once: " << log.Text();
  EXPECT_TRUE(log.Contains("Pic/nowhere"));

  Color black{0, 0, 0, 1};
  EXPECT_TRUE(Near(p.PixelAt(30, 30), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(p.PixelAt(100, 30), {0, 1, 0, 1}));
  EXPECT_TRUE(Near(p.PixelAt(87, 17), black)) << "the turned square leaves its box's corners";
  EXPECT_TRUE(Near(p.PixelAt(160, 30), {0, 0, 1, 1}));
  EXPECT_TRUE(Near(p.PixelAt(180, 30), black)) << "clip respected";
  EXPECT_TRUE(Near(p.PixelAt(55, 75), {1, 1, 1, 1})) << "radial quarter: top right";
  EXPECT_TRUE(Near(p.PixelAt(25, 75), black));
  EXPECT_TRUE(Near(p.PixelAt(55, 105), black));
  EXPECT_TRUE(Near(p.PixelAt(25, 105), black));
  EXPECT_TRUE(Near(p.PixelAt(165, 155), {0.5f, 0.5f, 0.5f, 1})) << "alpha blends";
  // A machine without the fonts still checks everything but the glyphs.
  if (Fonts().HasText()) {
    EXPECT_GT(LitPixels(p, 80, 60, 190, 120), 100) << "text drawn";
    // Four glyphs of size 22 take about 88 of the 110 pixels, and one line is far lower than 60,
    // so centred text leaves the top left corner dark.
    EXPECT_EQ(LitPixels(p, 80, 60, 100, 75), 0) << "centred, off the corner";
  }
  // Four pixels in from the left at half height, where the round plate is widest and the smaller
  // emoji does not reach.
  EXPECT_TRUE(Near(p.PixelAt(14, 160), Color::Hex(0xF6D7B0), 0.1f)) << "plate behind the emoji";
  EXPECT_TRUE(Near(p.PixelAt(11, 131), black)) << "round plate leaves the corner";
  EXPECT_GT(LitPixels(p, 25, 145, 55, 175), 500) << "emoji drawn";
  int magenta = 0;
  for (int y = 130; y < 180; ++y) {
    for (int x = 80; x < 130; ++x) {
      Color c = p.PixelAt(x, y);
      // The placeholder is recognised by strong red and blue with weak green. The quad has 2500
      // pixels, of which a fifth must match.
      magenta += c.r > 0.7f && c.b > 0.6f && c.g < 0.4f ? 1 : 0;
    }
  }
  EXPECT_GT(magenta, 500) << "placeholder for the missing picture";
}

struct FillCase {
  const char* name;
  FillMethod method;
  // Which side the fill grows from: 0 is left, bottom or, for a radial fill, the top; 1 is right,
  // top or, for a radial fill, the right.
  int origin;
  bool clockwise;
  // Values outside 0 to 1 are clamped: the case with 7 expects a full quad.
  float amount;
  std::vector<std::pair<int, int>> lit, dark;  // points inside a 100 x 100 rect at (0, 0)
};

// Uses no pictures, so it does without the scratch folder of RendererTest.
class FillTest : public testing::TestWithParam<FillCase> {};

TEST_P(FillTest, CutsTheQuad) {
  const FillCase& f = GetParam();
  HeadlessPlatform p(100, 100);
  // No clear colour is set, so the dark points rely on a new list clearing to black.
  DrawList list;
  DrawCommand c = Quad(0, 0, 100, 100, {1, 1, 1, 1});
  c.image.fill = f.method;
  c.image.fillOrigin = f.origin;
  c.image.fillClockwise = f.clockwise;
  c.image.fillAmount = f.amount;
  list.commands.push_back(c);
  p.Present(list);
  for (auto [x, y] : f.lit) EXPECT_TRUE(Near(p.PixelAt(x, y), {1, 1, 1, 1})) << x << "," << y;
  for (auto [x, y] : f.dark) EXPECT_TRUE(Near(p.PixelAt(x, y), {0, 0, 0, 1})) << x << "," << y;
}

// A fill of 0.3 from the left ends at x = 30, so 25 is lit and 40 is dark; from the bottom it
// starts at y = 70. The radial points sit in different quadrants: a quarter lights one of them,
// and three quarters clockwise from the top leave just the top left dark.
INSTANTIATE_TEST_SUITE_P(
    Table, FillTest,
    testing::Values(
        FillCase{"left", FillMethod::Horizontal, 0, true, 0.3f, {{10, 50}, {25, 90}}, {{40, 50}}},
        FillCase{"right", FillMethod::Horizontal, 1, true, 0.3f, {{90, 50}}, {{60, 50}, {10, 50}}},
        FillCase{"bottom", FillMethod::Vertical, 0, true, 0.3f, {{50, 90}}, {{50, 60}}},
        FillCase{"top", FillMethod::Vertical, 1, true, 0.3f, {{50, 10}}, {{50, 40}}},
        FillCase{"empty", FillMethod::Horizontal, 0, true, 0, {}, {{1, 50}, {50, 50}}},
        FillCase{"clamped", FillMethod::Vertical, 0, true, 7, {{50, 2}, {50, 98}}, {}},
        FillCase{"radial half",
                 FillMethod::Radial360,
                 0,
                 true,
                 0.5f,
                 {{80, 20}, {80, 80}},
                 {{20, 20}, {20, 80}}},
        FillCase{"radial anticlockwise",
                 FillMethod::Radial360,
                 0,
                 false,
                 0.25f,
                 {{30, 20}},
                 {{70, 20}, {30, 80}}},
        FillCase{"radial three quarters",
                 FillMethod::Radial360,
                 0,
                 true,
                 0.75f,
                 {{80, 20}, {80, 80}, {20, 80}},
                 {{20, 20}}},
        FillCase{"radial from the right",
                 FillMethod::Radial360,
                 1,
                 true,
                 0.25f,
                 {{80, 80}},
                 {{80, 20}, {20, 80}}}),
    [](const testing::TestParamInfo<FillCase>& info) {
      std::string name = info.param.name;
      // gtest takes only letters, digits and underscores in a parameter name, so "radial half"
      // becomes radial_half. The cast matters because isalnum is undefined for negative char
      // values.
      for (char& ch : name) ch = isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST_F(RendererTest, PlatesSaturationAndAspect) {
  HeadlessPlatform p(200, 100);
  DrawList list;
  DrawCommand plate = Quad(0, 0, 100, 100, {1, 0, 0, 1});
  // The point (2, 2) is 39.6 pixels from the corner circle's centre (30, 30), so a radius of 30
  // cuts it off; points halfway along the edges remain.
  plate.image.cornerRadius = 30;
  list.commands.push_back(plate);
  DrawCommand grey = Quad(100, 0, 100, 100, {1, 0, 0, 1});
  grey.image.saturation = 0;
  list.commands.push_back(grey);
  p.Present(list);
  EXPECT_TRUE(Near(p.PixelAt(2, 2), {0, 0, 0, 1})) << "rounded corner cut";
  EXPECT_TRUE(Near(p.PixelAt(50, 2), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(p.PixelAt(2, 50), {1, 0, 0, 1}));
  Color g = p.PixelAt(150, 50);
  // Without saturation a colour becomes its weighted brightness. Pure red keeps its weight, 0.299,
  // in all three channels.
  EXPECT_NEAR(g.r, 0.299f, 0.02f);
  EXPECT_NEAR(g.g, g.r, 0.01f);

  // A square picture kept square in a wide rect, greyed.
  list.commands.clear();
  DrawCommand tea = Quad(0, 0, 200, 100, {1, 1, 1, 1});
  tea.image.picture = "Pic/tea";
  // In a 200 x 100 rect the square picture becomes 100 x 100, centred from x = 50 to 150. So 20
  // lies in the empty margin, and 55 is on the plate just inside its left edge.
  tea.image.preserveAspect = true;
  tea.image.saturation = 0;
  list.commands.push_back(tea);
  p.Present(list);
  EXPECT_TRUE(Near(p.PixelAt(20, 50), {0, 0, 0, 1})) << "letterboxed";
  Color plateGrey = p.PixelAt(55, 50);
  EXPECT_GT(plateGrey.r, 0.5f);
  // The plate colour has much more red than blue, so equal channels show that pictures are greyed
  // as well as plain fills.
  EXPECT_NEAR(plateGrey.r, plateGrey.b, 0.02f) << "grey";
}

// Pixels that differ between two displays of the same size.
int DifferentPixels(const HeadlessPlatform& a, const HeadlessPlatform& b) {
  int differ = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      Color p = a.PixelAt(x, y), q = b.PixelAt(x, y);
      // Exact comparison, alpha included: one step of one channel counts as a difference.
      differ += (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) ? 1 : 0;
    }
  }
  return differ;
}

// One step of a changing screen, and how much of the display drawing what changed may take.
struct Step {
  const char* what;
  std::function<void(DrawList&)> change;
  // 0 has a meaning of its own: the step must report no drawn area at all.
  float mostDrawn;  // share of the display
  int widened = 0;  // areas drawn again, widened over a scaled picture they cut
};

// A screen in the shapes the game draws: a scaled picture behind everything, a list clipped
// by its view, a turned picture, a label, a radial fill, and a moving square.
DrawList ScreenOfEveryKind() {
  // The steps of the test address these commands by index: 0 is the background, 1 to 3 the rows, 4
  // the turned picture, 5 the label, 6 the ring and 7 the mover. A new command here shifts them.
  DrawList list;
  list.displayWidth = 300;
  list.displayHeight = 400;
  list.clearColor = Color::Hex(0x334455);
  DrawCommand back = Quad(0, 0, 300, 200, {1, 1, 1, 1});
  back.image.picture = "Pic/tea";
  list.commands.push_back(back);
  for (int i = 0; i < 3; ++i) {  // a scroll view's rows: pictures cut by its clip
    // Rows are 90 high but 70 apart, so neighbours overlap by 20. The clip runs from y = 230 to
    // 380: it cuts the top of the first row and the bottom of the third, which would otherwise
    // pass the display's edge at 400.
    DrawCommand row = Quad(20, 210 + 70.0f * i, 90, 90, {1, 1, 1, 1});
    row.image.picture = "Pic/tea";
    row.clipped = true;
    row.clip = {0, 230, 150, 150};
    list.commands.push_back(row);
  }
  DrawCommand turned = Quad(190, 220, 60, 60, {1, 1, 1, 1}, 20);
  turned.image.picture = "Pic/tea";
  list.commands.push_back(turned);
  list.commands.push_back(Label(160, 300, 60, 30, "奶茶", 20));
  DrawCommand ring = Quad(230, 320, 50, 50, {1, 0.6f, 0.6f, 1});
  ring.image.fill = FillMethod::Radial360;
  ring.image.fillAmount = 0.3f;
  list.commands.push_back(ring);
  list.commands.push_back(Quad(40, 40, 30, 30, {1, 0, 0, 1}));  // the mover, last
  return list;
}

// Each frame is drawn only where it changed on one display and whole on another: the two
// pictures must be the same, byte for byte, however the changes fall.
TEST_F(RendererTest, DrawingWhatChangedGivesTheWholePicture) {
  HeadlessPlatform tracked(300, 400), whole(300, 400);
  DrawList list = ScreenOfEveryKind();
  // Right only while the mover is the last command. Once the dim is pushed on top, the final step
  // finds it at size() - 2.
  auto mover = [](DrawList& l) -> DrawCommand& { return l.commands.back(); };
  bool text = Fonts().HasText();
  // The changes add up on one list, so the order of the steps matters. Erasing index 2 moves the
  // later commands down by one, and the toast put in at index 5 then lands between the label and
  // the ring.
  const std::vector<Step> steps = {
      {"first frame", [](DrawList&) {}, 1},
      {"still", [](DrawList&) {}, 0},
      {"a square moves over the scaled picture",
       [&](DrawList& l) { mover(l) = Quad(43, 45, 30, 30, {1, 0, 0, 1}); }, 0.05f},
      {"over a row the clip cuts: the area widens to the whole row",
       [&](DrawList& l) { mover(l) = Quad(60, 260, 20, 20, {0, 1, 0, 1}); }, 0.2f, 1},
      {"the turned picture turns",
       [](DrawList& l) { l.commands[4] = Quad(190, 220, 60, 60, {1, 1, 1, 1}, 27); l.commands[4].image.picture = "Pic/tea"; },
       0.1f},
      {"the label grows past its rect",
       [&](DrawList& l) {
         l.commands[5].text.text = text ? "珍珠奶茶加椰果" : "";
         l.commands[5].text.wrap = false;
       },
       0.2f},
      {"the ring fills", [](DrawList& l) { l.commands[6].image.fillAmount = 0.8f; }, 0.05f},
      {"a row goes: the rest shift",
       [](DrawList& l) { l.commands.erase(l.commands.begin() + 2); }, 0.2f, 1},
      {"a toast comes",
       [](DrawList& l) { l.commands.insert(l.commands.begin() + 5, Quad(100, 150, 100, 30, {1, 1, 1, 0.8f})); },
       0.1f},
      {"a dim over everything", [](DrawList& l) { l.commands.push_back(Quad(0, 0, 300, 400, {0, 0, 0, 0.45f})); }, 1},
      {"the square leaves the row, under the dim",
       [&](DrawList& l) { l.commands[l.commands.size() - 2] = Quad(120, 60, 30, 30, {1, 0, 0, 1}); }, 0.3f, 1},
  };
  for (const Step& step : steps) {
    step.change(list);
    tracked.Present(list);
    // Forgetting the shown picture makes the second display draw its whole area every time, which
    // gives the reference to compare with.
    whole.Renderer()->PictureLost();
    whole.Present(list);
    EXPECT_EQ(DifferentPixels(tracked, whole), 0) << step.what;
    const RendererStats& stats = tracked.Renderer()->Stats();
    // Of 120,000 pixels a share of 0.05 is 6,000. The square moved from (40, 40) to (43, 45)
    // damages 33 × 35 = 1,155, well within it.
    EXPECT_LE(stats.drawnPixels, step.mostDrawn * 300 * 400) << step.what;
    // Holds both ways: a still screen draws nothing, and every other step must draw something.
    EXPECT_EQ(stats.drawnAreas.empty(), step.mostDrawn == 0) << step.what;
    EXPECT_EQ(stats.passesAgain, step.widened) << step.what;
  }
}

// Pictures read again from disk may have changed: the same list is drawn again, whole.
TEST_F(RendererTest, DroppedCachesRedrawTheSameFrame) {
  HeadlessPlatform p(100, 100);
  SdlRenderer& r = *p.Renderer();
  DrawList list;
  DrawCommand tea = Quad(10, 10, 50, 50, {1, 1, 1, 1});
  tea.image.picture = "Pic/tea";
  list.commands.push_back(tea);
  p.Present(list);
  p.Present(list);
  EXPECT_TRUE(r.Stats().drawnAreas.empty()) << "still";
  // The counter runs on for the life of the renderer, so the reload is measured against its value
  // here.
  int loaded = r.Stats().picturesLoaded;
  r.ClearCaches();
  p.Present(list);
  // Although the list is unchanged, the whole display is drawn, because the pixels shown may come
  // from an outdated file.
  EXPECT_EQ(r.Stats().drawnAreas, (std::vector<PixelBox>{{0, 0, 100, 100}}));
  EXPECT_EQ(r.Stats().picturesLoaded, loaded + 1);
}

// A large picture turned on a large display (a spinning wheel on a tablet): each point shows
// the part of the picture it should, not the memory beside it.
TEST_F(RendererTest, ALargeTurnedPictureShowsItsOwnPixels) {
  // Left half opaque red, right half opaque blue, so any point tells which side of the picture it
  // was read from.
  SDL_Surface* halves = SDL_CreateRGBSurfaceWithFormat(0, 2048, 2048, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(halves, nullptr);
  SDL_Rect left{0, 0, 1024, 2048}, right{1024, 0, 1024, 2048};
  SDL_FillRect(halves, &left, 0xFFFF0000u);
  SDL_FillRect(halves, &right, 0xFF0000FFu);
  // IMG_SavePNG returns 0 when it succeeds. The file goes into Pic so that the renderer can find
  // it by name.
  ASSERT_EQ(IMG_SavePNG(halves, (root_ / "Pic/halves.png").string().c_str()), 0);
  SDL_FreeSurface(halves);
  HeadlessPlatform p(1400, 1400);
  DrawList list;
  list.displayWidth = list.displayHeight = 1400;
  DrawCommand wheel = Quad(250, 250, 900, 900, {1, 1, 1, 1}, 30);
  wheel.image.picture = "Pic/halves";
  list.commands.push_back(wheel);
  p.Present(list);
  // Points of the turned square in its own (u, v), 0 to 1 from its top-left.
  for (float u : {0.2f, 0.4f, 0.6f, 0.8f}) {
    for (float v : {0.2f, 0.5f, 0.8f}) {
      // Turns the picture point by the same formula as Quad, about the centre 250 + 450 = 700. For
      // u = 0.2 and v = 0.5, lx is -270 and ly is 0, which lands near (466, 565). The chosen u
      // values keep 90 pixels or more away from the seam at 0.5, so smoothing cannot blur the
      // answer.
      float lx = (u - 0.5f) * 900, ly = (v - 0.5f) * 900, r = 30 * kDegToRad;
      int x = static_cast<int>(700 + lx * std::cos(r) - ly * std::sin(r));
      int y = static_cast<int>(700 + lx * std::sin(r) + ly * std::cos(r));
      Color want = u < 0.5f ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1};
      EXPECT_TRUE(Near(p.PixelAt(x, y), want)) << "u " << u << " v " << v;
    }
  }
}

TEST_F(RendererTest, TextTexturesAreCachedRemadeAndEvicted) {
  if (!Fonts().HasText()) GTEST_SKIP() << "fonts-noto-cjk not installed";
  HeadlessPlatform p(200, 100);
  SdlRenderer& r = *p.Renderer();
  r.SetTextureBudget(0);  // whatever was not drawn in a frame goes at its end
  DrawList list;
  list.commands.push_back(Label(0, 0, 200, 100, "同一段文字", 20));
  // Each step below changes one property and compares the running total with this value, so a
  // texture made needlessly shows up at the step that caused it.
  int before = r.Stats().textTexturesMade;
  p.Present(list);
  p.Present(list);
  EXPECT_EQ(r.Stats().textTexturesMade, before + 1);
  list.commands[0].color.a = 0.5f;  // alpha is applied at draw time: no new texture
  p.Present(list);
  EXPECT_EQ(r.Stats().textTexturesMade, before + 1);
  list.commands[0].color = {1, 0, 0, 0.5f};  // the colour is baked into the block
  p.Present(list);
  EXPECT_EQ(r.Stats().textTexturesMade, before + 2);
  list.commands[0].text.text = "另一段文字";
  p.Present(list);
  EXPECT_EQ(r.Stats().textTexturesMade, before + 3);
  // The font size is part of what a text texture is kept under, so the same words at 24 need a new
  // one.
  list.commands[0].text.fontSize = 24;
  p.Present(list);
  EXPECT_EQ(r.Stats().textTexturesMade, before + 4);
  // An empty frame draws no text, so with a budget of 0 even the texture used last has to go. Four
  // were made, hence at least four evictions.
  list.commands.clear();
  p.Present(list);
  EXPECT_EQ(r.Stats().cachedTextures, 0u) << "unused textures evicted";
  EXPECT_EQ(r.Stats().textureBytes, 0u);
  EXPECT_GE(r.Stats().texturesEvicted, 4);
}

// Round plates of one size, told apart by colour: each is one 10 x 10 texture of 400 bytes.
DrawCommand Dot(float x, uint32_t rgb) {
  DrawCommand dot = Quad(x, 0, 10, 10, Color::Hex(rgb));
  // A radius of -1 asks for a fully round plate.
  dot.image.cornerRadius = -1;
  return dot;
}

TEST_F(RendererTest, TextureBudgetEvictsTheLeastRecentlyDrawn) {
  HeadlessPlatform p(100, 20);
  SdlRenderer& r = *p.Renderer();
  // Each dot takes 10 × 10 × 4 = 400 bytes: two make 800 and fit, a third makes 1200 and does not.
  r.SetTextureBudget(1000);  // two dots
  // Draws one dot per colour and returns how many textures that frame had to make; 0 means the
  // cache held them all.
  auto frame = [&](std::vector<uint32_t> colours) {
    DrawList list;
    for (size_t i = 0; i < colours.size(); ++i) list.commands.push_back(Dot(10.0f * i, colours[i]));
    int made = r.Stats().texturesMade;
    p.Present(list);
    return r.Stats().texturesMade - made;
  };
  constexpr uint32_t kA = 0xFF0000, kB = 0x00FF00, kC = 0x0000FF;
  EXPECT_EQ(frame({kA}), 1);
  EXPECT_EQ(frame({kB}), 1);
  // Drawing A again makes B the oldest, which decides who goes when C arrives. Leaving this frame
  // out would change the checks that follow.
  EXPECT_EQ(frame({kA}), 0) << "both fit: A is kept";
  EXPECT_EQ(frame({kC}), 1) << "C makes B, the least recently drawn, go";
  EXPECT_EQ(r.Stats().texturesEvicted, 1);
  EXPECT_EQ(frame({kA}), 0) << "A was drawn more recently than B";
  EXPECT_EQ(frame({kB}), 1) << "B was the one evicted";
  EXPECT_LE(r.Stats().textureBytes, 1000u);

  // A frame that needs more than the budget keeps all it draws, then shrinks back to it.
  EXPECT_EQ(frame({kA, kB, kC}), 1);
  // B's return pushed out C, so C is the one texture made here. All three dots, 3 × 400 bytes,
  // stay until the frame is over, since evicting one that is being drawn would leave a gap.
  EXPECT_EQ(r.Stats().textureBytes, 1200u);
  for (int i = 0; i < 3; ++i) {
    // The middle of each dot: x = 5, 15 and 25.
    EXPECT_TRUE(Near(p.PixelAt(10 * i + 5, 5), Color::Hex(std::vector<uint32_t>{kA, kB, kC}[i])));
  }
  // A and B are not drawn here, so one of them can go and bring 1200 bytes down to 800.
  frame({kC});
  EXPECT_LE(r.Stats().textureBytes, 1000u);
  EXPECT_EQ(frame({kC}), 0) << "the texture drawn last stays";
}

TEST_F(RendererTest, APictureDrawnSmallerIsHeldAtTheSizeDrawn) {
  HeadlessPlatform p(200, 100);
  SdlRenderer& r = *p.Renderer();
  auto frame = [&](float size) {
    DrawList list;
    DrawCommand tea = Quad(10, 10, size, size, {1, 1, 1, 1});
    tea.image.picture = "Pic/tea";  // 256 x 256
    list.commands.push_back(tea);
    r.PictureLost();  // drawn even when it is the frame shown
    p.Present(list);
  };
  // The full picture is 262,144 bytes, against 14,400 for a copy of 60 x 60.
  constexpr size_t kPicture = 256u * 256 * 4;
  frame(60);
  EXPECT_EQ(r.Stats().textureBytes, 60u * 60 * 4) << "only the drawn size is kept";
  EXPECT_TRUE(Near(p.PixelAt(14, 40), Color::Hex(0xF6D7B0), 0.1f)) << "plate behind the emoji";
  EXPECT_GT(LitPixels(p, 25, 25, 55, 55), 500) << "emoji drawn";
  int made = r.Stats().texturesMade, loaded = r.Stats().picturesLoaded;
  frame(60);
  EXPECT_EQ(r.Stats().texturesMade, made) << "drawn again as it was kept";

  // A size that changes from frame to frame is drawn from the picture, which is kept meanwhile;
  // once the size holds, it is kept at that size alone.
  for (int size = 80; size < 84; ++size) frame(static_cast<float>(size));
  // Four sizes in a row share one load. Scaling each from its own freshly read picture would raise
  // this count by four.
  EXPECT_EQ(r.Stats().picturesLoaded, loaded + 1);
  // The copy of 60 x 60 from before is still cached beside the full picture, and none of the
  // passing sizes has left a copy of its own.
  EXPECT_EQ(r.Stats().textureBytes, 60u * 60 * 4 + kPicture);
  // The second frame in a row at 83 counts as a settled size: a copy of 83 x 83 is kept and the
  // full picture is let go, leaving (3600 + 6889) × 4 = 41,956 bytes.
  frame(83);
  EXPECT_EQ(r.Stats().textureBytes, (60u * 60 + 83u * 83) * 4);
}

TEST_F(RendererTest, APanelPlateHoldsOnlyItsCorners) {
  HeadlessPlatform p(400, 300);
  SdlRenderer& r = *p.Renderer();
  DrawList list;
  list.clearColor = {0, 0, 0, 1};
  DrawCommand panel = Quad(20, 10, 360, 280, Color::Hex(0xFFCC00));
  panel.image.cornerRadius = 40;
  list.commands.push_back(panel);
  DrawCommand veil = Quad(0, 0, 400, 300, {1, 1, 1, 0.5f});
  veil.image.cornerRadius = 12;
  list.commands.push_back(veil);
  p.Present(list);
  // A corner plate measures twice the radius plus one pixel: 2 × 40 + 1 = 81 and 2 × 12 + 1 = 25.
  // Together that is 28,744 bytes, where the panel alone at full size would take 403,200.
  EXPECT_EQ(r.Stats().textureBytes, 81u * 81 * 4 + 25u * 25 * 4) << "two corner plates, no panel";
  // White at half alpha over black gives 0.5 in each channel; over the panel's (1, 0.8, 0) it
  // gives (1, 0.9, 0.5).
  Color veiled = {0.5f, 0.5f, 0.5f, 1}, panelVeiled = {1, 0.9f, 0.5f, 1};
  EXPECT_TRUE(Near(p.PixelAt(200, 150), panelVeiled)) << "the inside is filled";
  EXPECT_TRUE(Near(p.PixelAt(200, 11), panelVeiled)) << "an edge between the corners";
  // Two pixels inside the panel's box, but about 54 from the corner circle's centre (60, 50),
  // whose radius is 40; so just the veil shows here.
  EXPECT_TRUE(Near(p.PixelAt(22, 12), veiled)) << "the corner is cut";
  EXPECT_TRUE(Near(p.PixelAt(372, 282), veiled));
  EXPECT_TRUE(Near(p.PixelAt(1, 1), {0, 0, 0, 1})) << "the veil's own corner";
  Color curve = p.PixelAt(31, 21);  // on the curve of the panel's top-left corner
  // The pixel is partly covered, so its red must lie clearly between the two flat colours. A hard,
  // unsmoothed edge would give one or the other.
  EXPECT_GT(curve.r, veiled.r + 0.05f);
  EXPECT_LT(curve.r, panelVeiled.r - 0.1f);
}

TEST_F(RendererTest, LabelsAlignTheirBlockInNineWays) {
  if (!Fonts().HasText()) GTEST_SKIP() << "fonts-noto-cjk not installed";
  HeadlessPlatform p(200, 120);
  for (int align = 0; align < 9; ++align) {
    DrawList list;
    DrawCommand label = Label(0, 0, 200, 120, "字", 30);
    // The number splits into a column, align % 3, and a row, align / 3: 5 is the right column of
    // the middle row.
    label.text.align = static_cast<TextAlign>(align);
    list.commands.push_back(label);
    p.Present(list);
    // Starts as an inside-out box that the lit pixels grow. If nothing is drawn x0 stays above x1,
    // and the assertion after the loop stops the test.
    int x0 = 200, x1 = 0, y0 = 120, y1 = 0;
    for (int y = 0; y < 120; ++y) {
      for (int x = 0; x < 200; ++x) {
        if (p.PixelAt(x, y).r < 0.5f) continue;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
    }
    ASSERT_LT(x0, x1) << align;
    float cx = (x0 + x1) / 2.0f, cy = (y0 + y1) / 2.0f;
    // A glyph of size 30 is centred 15 from a side edge, so the columns expect 15, 100 and 185.
    // The rows expect 22, 60 and 98, as the line is taller than the glyph. The tolerances leave
    // room for a glyph that does not fill its square.
    float wantX = 15 + 85 * (align % 3), wantY = 22 + 38 * (align / 3);
    EXPECT_NEAR(cx, wantX, 8) << "column of alignment " << align;
    EXPECT_NEAR(cy, wantY, 10) << "row of alignment " << align;
  }
}

TEST_F(RendererTest, ScreenshotIsAReadablePng) {
  HeadlessPlatform p(64, 48);
  DrawList list;
  list.clearColor = Color::Hex(0x204080);
  list.commands.push_back(Quad(0, 0, 32, 48, Color::Hex(0xFFCC00)));
  p.Present(list);
  // Saved under Pic so that the second half can load it by name, as the picture Pic/shot.
  fs::path shot = root_ / "Pic/shot.png";
  ASSERT_TRUE(p.SaveScreenshot(shot.string()));
  // The folder does not exist: the failure is reported through the result and must not disturb the
  // screen.
  EXPECT_FALSE(p.SaveScreenshot((root_ / "no/such/dir/x.png").string()));
  // Saving, or failing to, leaves the screen as it was drawn.
  EXPECT_TRUE(Near(p.PixelAt(10, 10), Color::Hex(0xFFCC00), 0.02f));
  EXPECT_TRUE(Near(p.PixelAt(50, 10), Color::Hex(0x204080), 0.02f));

  // Read it back as a picture.
  HeadlessPlatform q(64, 48);
  // Drawn on a second display with caches of its own, so the count of one load shows that the
  // pixels came from the file.
  DrawList again;
  DrawCommand pic = Quad(0, 0, 64, 48, {1, 1, 1, 1});
  pic.image.picture = "Pic/shot";
  again.commands.push_back(pic);
  q.Present(again);
  EXPECT_EQ(q.Renderer()->Stats().picturesLoaded, 1);
  EXPECT_TRUE(Near(q.PixelAt(10, 10), Color::Hex(0xFFCC00), 0.02f));
  EXPECT_TRUE(Near(q.PixelAt(50, 10), Color::Hex(0x204080), 0.02f));
}

TEST_F(RendererTest, BadDescriptorDrawsPlaceholder) {
  HeadlessPlatform p(50, 50);
  DrawList list;
  DrawCommand pic = Quad(0, 0, 50, 50, {1, 1, 1, 1});
  pic.image.picture = "Pic/broken";
  list.commands.push_back(pic);
  LogCapture log;
  p.Present(list);
  EXPECT_TRUE(log.Contains("Pic/broken"));
  // More than 1000 of the 2500 pixels must be lit: an unreadable descriptor still gives something
  // visible.
  EXPECT_GT(LitPixels(p, 0, 0, 50, 50), 1000);
}

// Damaged or absurd content draws something and logs, never aborts or exhausts memory.
struct AbsurdCase {
  const char* name;
  const char* descriptor;  // written as Pic/absurd.json; empty: none
  // Empty means the case draws no label and needs no fonts.
  std::string text;
  float fontSize;
  // A piece of the warning that names the bad key or says what was done about the text.
  const char* logged;
};
// Takes the parameter through WithParamInterface because RendererTest already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class AbsurdContentTest : public RendererTest, public testing::WithParamInterface<AbsurdCase> {};

TEST_P(AbsurdContentTest, DrawsWithALogLine) {
  const AbsurdCase& c = GetParam();
  if (!c.text.empty() && !Fonts().HasText()) GTEST_SKIP() << "fonts-noto-cjk not installed";
  // Looks at the first character, so an empty string writes no file and adds no picture.
  if (*c.descriptor) std::ofstream(root_ / "Pic/absurd.json") << c.descriptor;
  HeadlessPlatform p(300, 300);
  DrawList list;
  if (*c.descriptor) {
    DrawCommand pic = Quad(0, 0, 100, 100, {1, 1, 1, 1});
    pic.image.picture = "Pic/absurd";
    list.commands.push_back(pic);
  }
  if (!c.text.empty()) list.commands.push_back(Label(0, 0, 300, 300, c.text, c.fontSize));
  LogCapture log;
  p.Present(list);
  // Presents the same list again, so that a warning given per frame would be counted twice.
  p.Present(list);
  EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "once, not every frame: " << log.Text();
}

// The picture cases give a key the wrong JSON type; the label cases push the length of the text,
// the font size or both. The expected words tell the outcomes apart: overlong text is cut, and an
// oversized font is drawn at another size.
INSTANTIATE_TEST_SUITE_P(
    Cases, AbsurdContentTest,
    testing::Values(AbsurdCase{"ScaleAsText", R"({"emoji": "🍵", "scale": "0.8"})", "", 0, "\"scale\""},
                    AbsurdCase{"EmojiAsNumber", R"({"emoji": 7})", "", 0, "\"emoji\""},
                    AbsurdCase{"PlateAsList", R"({"emoji": "🍵", "plate": ["round"]})", "", 0, "\"plate\""},
                    AbsurdCase{"HugeText", "", std::string(350000, 'a'), 20, "is cut"},
                    AbsurdCase{"HugeFont", "", "大字", 100000, "is drawn at"},
                    AbsurdCase{"ManyLinesAtHugeFont", "", std::string(3000, 'x') + "\n" + std::string(3000, 'y'), 100000, "is drawn at"}),
    [](const testing::TestParamInfo<AbsurdCase>& info) { return std::string(info.param.name); });

TEST_F(RendererTest, MissingFontsLogOnceAndDrawNoText) {
  LogCapture log;
  SetFontOverrides({{"/nonexistent/cjk.ttc", 0},
                    {"/nonexistent/cjk-bold.ttc", 0},
                    {"/nonexistent/emoji.ttf", 0}});
  {
    // The platform lives in an inner block, so it is gone before the overrides are taken back.
    HeadlessPlatform p(100, 100);
    DrawList list;
    list.commands.push_back(Label(0, 0, 100, 100, "你好 🍵", 30));
    DrawCommand tea = Quad(0, 0, 10, 10, {1, 1, 1, 1});
    tea.image.picture = "Pic/tea";  // the plate still draws
    list.commands.push_back(tea);
    p.Present(list);
    p.Present(list);
    // Starts at (20, 20) to leave out the 10 x 10 picture in the corner, whose plate needs no
    // font.
    EXPECT_EQ(LitPixels(p, 20, 20, 100, 100), 0);
    // Layout must not collapse to zero width where no font can be opened.
    EXPECT_GT(Metrics().Layout("你好", 10, false, 0).width, 0) << "metrics still answer";
  }
  SetFontOverrides({});
  EXPECT_TRUE(log.Contains("fonts-noto-cjk"));
  EXPECT_TRUE(log.Contains("fonts-noto-color-emoji"));
  // Three files are missing and two frames are drawn, yet there are two errors: one for the text
  // fonts, regular and bold together, and one for the emoji font.
  EXPECT_EQ(log.Count(LogLevel::Error), 2) << log.Text();
  // With the overrides gone text has to work again, unless the machine has no such font folder to
  // begin with.
  EXPECT_TRUE(Fonts().HasText() || !fs::exists("/usr/share/fonts/opentype/noto"));
}

TEST(HeadlessPlatform, InputSizeAndSounds) {
  auto platform = CreateHeadlessPlatform(120, 90);
  PlatformInput input;
  platform->PollInput(input);
  EXPECT_EQ(input.displayWidth, 120);
  EXPECT_EQ(input.displayHeight, 90);
  EXPECT_FALSE(input.pointerDown) << "no pointer until one is queued";
  EXPECT_TRUE(input.pointerEdges.empty());
  platform->PlaySound("Audio/click");
  platform->PlaySound("Audio/win");
  // The headless platform keeps the names in the order they were played, so tests can read them
  // back.
  EXPECT_EQ(PlayedSounds(*platform), (std::vector<std::string>{"Audio/click", "Audio/win"}));
  double t0 = platform->Seconds();
  // Two reads may fall on the same instant, so the clock need only not go back.
  EXPECT_GE(platform->Seconds(), t0);
}

}  // namespace
}  // namespace mv
