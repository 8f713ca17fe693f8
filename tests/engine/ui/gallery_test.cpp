// gallery_test.cpp: the widget gallery template loads and renders at phone and 3:4 tablet sizes
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/backends/headless/headless_platform.h"
#include "engine/core/clone.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/resources/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_util.h"

namespace mv {
namespace {

// Loads the gallery template, runs it for a few frames on a headless platform of each listed
// display size and checks the picture that comes out. The size goes to the input state and to the
// platform alike. The picture is saved to a file and then sampled on a coarse grid, to show that
// it is mostly covered and has many colours. A log capture spans the whole run, so an error at any
// stage fails the test.
struct Size {
  int w, h;
};

class GalleryTest : public ::testing::TestWithParam<Size> {};

TEST_P(GalleryTest, RendersEveryWidgetToAPicture) {
  Size size = GetParam();
  testing_ui::InputRestore restore;
  Time::Reset();
  testing_ui::ResetInput(size.w, size.h);
  LogCapture log;
  const GameObject* t = LoadTemplate("UI/Gallery");
  ASSERT_NE(t, nullptr) << log.Text();
  {
    // The inner block destroys the UI, the platform and the scene before the errors are counted,
    // so errors logged during teardown count too.
    Scene scene;
    HeadlessPlatform platform(size.w, size.h);
    UISystem ui(scene, platform);
    ui.SetScriptedPointer(true);
    GameObject* canvas = scene.CreateObject("Canvas");
    // Cleared to black so that any sample that is not black must have been drawn by the gallery.
    canvas->AddComponent<Canvas>()->clearColor = Color::Hex(0x000000);
    GameObject* g = Instantiate(t, canvas);
    for (int i = 0; i < 3; ++i) scene.RunFrame(1.0 / 60);
    auto* field = g->Find("Top/Controls/Name")->GetComponent<InputField>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->placeholderLabel->text, "请输入名字");
    ASSERT_NE(g->Find("Scroll")->GetComponent<ScrollView>(), nullptr);

    ui.PresentNow();
    std::filesystem::path out = std::filesystem::path(MARIVELLE_BINARY).parent_path() /
                                ("gallery_" + std::to_string(size.w) + "x" + std::to_string(size.h) + ".png");
    ASSERT_TRUE(platform.SaveScreenshot(out.string()));
    EXPECT_TRUE(std::filesystem::exists(out));

    // Not blank: the cream page covers the display and many other colours sit on it.
    std::set<unsigned> colours;
    int notBlack = 0, samples = 0;
    for (int y = 0; y < size.h; y += 7)
      for (int x = 0; x < size.w; x += 7) {
        Color c = platform.PixelAt(x, y);
        ++samples;
        notBlack += c.r + c.g + c.b > 0.05f ? 1 : 0;
        // Packs each channel into 5 bits, so near-equal shades count as one colour; white gives 31
        // in each field, 32767 in all.
        colours.insert(static_cast<unsigned>(c.r * 31) << 10 | static_cast<unsigned>(c.g * 31) << 5 |
                       static_cast<unsigned>(c.b * 31));
      }
    // Integer arithmetic: at 720x1280 the grid has 103 x 183 = 18849 samples, so more than 17906
    // must not be black.
    EXPECT_GT(notBlack, samples * 95 / 100);
    EXPECT_GT(colours.size(), 40u);
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(Displays, GalleryTest, ::testing::Values(Size{720, 1280}, Size{1536, 2048}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
}  // namespace mv
