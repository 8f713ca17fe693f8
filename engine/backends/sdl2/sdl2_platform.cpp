// sdl2_platform.cpp: the desktop window backend (SDL2 window, input, SDL_mixer audio)
//
// Implements: a resizable portrait window sized to the display (9:16) with a minimum size, its
// title and icon, HiDPI (drawable pixels for the display size and the pointer, within the
// pixel budget), the accelerated renderer on a GPU and SDL's software renderer where OpenGL is
// drawn by the CPU (told by a child process), one error line and no window where SDL finds only
// its off-screen driver, vsync with a frame cap at the display's rate where vsync is not
// honoured (none in a page: its animation frames pace it), mouse and touch as one primary
// pointer (synthetic mouse events from touch are ignored; every press and release is reported,
// and the click that focuses the window counts), the wheel, Esc and the system back key, focus
// (lost while minimised, hidden or in the background), text input (typing, IME commit,
// backspace, enter, tab, Ctrl+V paste), WAV sounds through SDL_mixer with cached chunks (the audio
// libraries' own console lines go to the log file), screenshots of the last frame, quit on
// window close.
// Does not: show IME composition text, multi-touch beyond the first finger, music streams.
// In a web page (__EMSCRIPTEN__) the window is the page's canvas, sized by the page and drawn
// within the pixel budget, and text comes from a DOM <input> over the focused field
// (engine/backends/web/dom_text_input).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include <sstream>
#include <thread>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/pixel_budget.h"
#include "engine/platform/platform.h"
#include "engine/platform/renderer_choice.h"
#include "engine/render/sdl_renderer.h"
#include "engine/resources/resources.h"
#ifdef __EMSCRIPTEN__
#include <emscripten/em_asm.h>
#include <emscripten/html5.h>

#include "engine/backends/web/dom_text_input.h"
#endif

namespace mv {
namespace {

class WindowPlatform : public Platform {
 public:
  ~WindowPlatform() override {
    draw_.reset();
    for (auto& [name, chunk] : chunks_) {
      if (chunk) Mix_FreeChunk(chunk);
    }
    if (audioOpen_) Mix_CloseAudio();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | (audioTried_ ? SDL_INIT_AUDIO : 0));
  }

  // The smallest window the layout stays readable in (a quarter of the reference size).
  static constexpr int kMinWidth = 180, kMinHeight = 320;

  bool Open(int width, int height, const WindowLook& look) {
    // Touch arrives as SDL_FINGER*; mouse events are not turned into touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A player's first tap counts, even the one that brings the window to the front.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
#ifdef __EMSCRIPTEN__
    // Keys typed into the page's text element are its own, not the game's.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
#endif
    std::string probed = SDL_WasInit(SDL_INIT_VIDEO) ? "" : ProbeGlRenderer();
    // The video drivers SDL tries and passes over (Wayland without a compositor) print lines of
    // their own to the console; they belong in the log file, beneath the one line below.
    bool ok = false;
    std::istringstream chatter(CaptureStderr([&ok] { ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0; }));
    for (std::string line; std::getline(chatter, line);)
      if (!line.empty()) LogToFileOnly("window: " + line);
    if (!ok) {
      LogError(std::string("window: no display: ") + SDL_GetError());
      return false;
    }
    if (!OnADisplay()) return false;
    if (width <= 0 || height <= 0) FitDisplay(width, height);
    if (!OpenWindow(look.title, width, height) || !CreateRenderer(probed)) return false;
    draw_ = std::make_unique<SdlRenderer>(renderer_);
    SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
    if (!look.icon.empty()) SetIcon(look.icon);
#ifdef __EMSCRIPTEN__
    pacer_.Off();
#else
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) == 0)
      pacer_.SetRate(mode.refresh_rate);
#endif
    SDL_StopTextInput();  // SDL starts it by default on desktops
    return true;
  }

  void PollInput(PlatformInput& input) override {
    input.textInput.clear();
    input.backspaces = 0;
    input.enter = false;
    input.tab = false;
    input.pointerEdges.clear();
    input.wheelY = 0;
    input.back = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          input.quit = true;
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
          if (finger_) break;
          MouseTo(e.button.x, e.button.y);
          Edge(input, e.type == SDL_MOUSEBUTTONDOWN);
          break;
        case SDL_MOUSEWHEEL:
          if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
          input.wheelY += static_cast<float>(
              e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which == SDL_TOUCH_MOUSEID || finger_) break;
          MouseTo(e.motion.x, e.motion.y);
          break;
        case SDL_FINGERDOWN:
          if (finger_) break;
          finger_ = true;
          fingerId_ = e.tfinger.fingerId;
          FingerTo(e.tfinger.x, e.tfinger.y);
          Edge(input, true);
          break;
        case SDL_FINGERMOTION:
          if (finger_ && e.tfinger.fingerId == fingerId_) FingerTo(e.tfinger.x, e.tfinger.y);
          break;
        case SDL_FINGERUP:
          if (finger_ && e.tfinger.fingerId == fingerId_) {
            FingerTo(e.tfinger.x, e.tfinger.y);
            finger_ = false;
            Edge(input, false);
          }
          break;
        case SDL_WINDOWEVENT:
          Window(e.window.event);
          break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
          draw_->PictureLost();
          break;
        case SDL_APP_WILLENTERBACKGROUND:
          background_ = true;
          break;
        case SDL_APP_DIDENTERFOREGROUND:
          background_ = false;
          break;
        case SDL_TEXTINPUT:
          input.textInput += e.text.text;
          break;
        case SDL_TEXTEDITING:
          break;  // composition stays in the IME's own window until it is committed
        case SDL_KEYDOWN:
          Key(e.key.keysym, input);
          break;
        default:
          break;
      }
    }
#ifdef __EMSCRIPTEN__
    web::TakeTextInput(input.textInput, input.backspaces, input.enter);
#endif
    input.pointerDown = down_;
    input.pointerX = x_;
    input.pointerY = y_;
    input.focused = focused_ && !minimised_ && !background_;
    FitDrawnSize();
    input.displayWidth = drawnW_;
    input.displayHeight = drawnH_;
  }

  // A frame that changes nothing is not drawn or presented; one that does draws only what
  // changed, and a software window sends only that area to the display.
  void Present(const DrawList& list) override {
    if (draw_->Draw(list)) {
      if (software_) {
        // The software renderer draws into the window's surface, which is the picture.
        std::vector<SDL_Rect> drawn;
        for (const PixelBox& a : draw_->Stats().drawnAreas) drawn.push_back({a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0});
        SDL_RenderFlush(renderer_);
        SDL_UpdateWindowSurfaceRects(window_, drawn.data(), static_cast<int>(drawn.size()));
      } else {
        SDL_RenderPresent(renderer_);
      }
    }
    double wait = pacer_.WaitAfterPresent(Seconds());
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }

  // The renderer keeps the picture it shows (see SdlRenderer::Draw): read as RGBA bytes, the
  // order the PNG writer takes without a converted copy.
  bool SaveScreenshot(const std::string& path) override {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = shot && draw_->ReadPixels(shot);
    ok = ok && IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) LogError("window: could not write screenshot " + path + ": " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return ok;
  }

#ifdef __EMSCRIPTEN__
  void StartTextInput() override { web::ShowTextInput(); }
  void StopTextInput() override { web::HideTextInput(); }
  void SetTextInputArea(float x, float y, float width, float height) override {
    web::PlaceTextInput(x, y, width, height);
  }
#else
  void StartTextInput() override { SDL_StartTextInput(); }
  void StopTextInput() override { SDL_StopTextInput(); }
#endif

  void PlaySound(const std::string& clip) override {
    if (!OpenAudio()) return;
    auto it = chunks_.find(clip);
    if (it == chunks_.end()) {
      Mix_Chunk* chunk = nullptr;
      if (auto file = resources::Find(clip, {".wav"})) chunk = Mix_LoadWAV(file->string().c_str());
      if (!chunk) LogWarning("audio: sound \"" + clip + "\" not found or unreadable");
      it = chunks_.emplace(clip, chunk).first;  // a failure is remembered, not retried
    }
    if (it->second) Mix_PlayChannel(-1, it->second, 0);
  }

  double Seconds() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  // Without X11, Wayland or KMSDRM SDL falls back on its off-screen driver and "opens" a window
  // nobody sees; the game would then run until it is killed. Only a driver asked for by name
  // (SDL_VIDEODRIVER) is taken as it is.
  static bool OnADisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((name != "offscreen" && name != "dummy") || (asked && name == asked)) return true;
    LogError("window: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset or "
             "unreachable); play a script without one: --headless --script FILE");
    return false;
  }

  bool OpenWindow(const std::string& title, int width, int height) {
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) LogError(std::string("window: could not open: ") + SDL_GetError());
    return window_ != nullptr;
  }

  // The accelerated renderer where it runs on a GPU; SDL's software renderer, drawing straight
  // into the window system's buffer, where OpenGL itself is drawn by the CPU or is missing.
  // `probed` is the GL renderer a child process found on this display, or empty when none was
  // asked or it could not tell; the accelerated renderer's own context is asked then.
  bool CreateRenderer(const std::string& probed) {
    std::string why;
    if (IsSoftwareRasteriser(probed)) {
      why = probed + " draws OpenGL on the CPU";
    } else if ((renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC))) {
      std::string gl = GlRendererName();
      if (!IsSoftwareRasteriser(gl)) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        LogInfo(std::string("window: drawing with SDL's ") + (info.name ? info.name : "accelerated") +
                " renderer (" + (gl.empty() ? std::string("not on OpenGL") : gl + " is a GPU") + ")");
        return true;
      }
      // Drawn in software from here; the GL library stays mapped, which the probe avoids.
      SDL_DestroyRenderer(renderer_);
      why = gl + " draws OpenGL on the CPU";
    } else {
      why = std::string("no accelerated renderer: ") + SDL_GetError();
    }
    // A software renderer over an OpenGL-backed window surface would pay for OpenGL anyway.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      LogError(std::string("window: no renderer: ") + SDL_GetError());
      return false;
    }
    LogInfo("window: drawing with SDL's software renderer (" + why + ")");
    software_ = true;
    return true;
  }

  // GL_RENDERER of this display's OpenGL, read in a child process: a context made in the game's
  // own process keeps the GL library mapped for its whole life, and on llvmpipe that is 50 MB of
  // LLVM resident that the software renderer then chosen never uses. Empty when it cannot tell
  // (no OpenGL, no display, no answer within two seconds).
  static std::string ProbeGlRenderer() {
#ifdef __EMSCRIPTEN__
    return "";
#else
    int out[2];
    if (pipe(out) != 0) return "";
    pid_t child = fork();
    if (child == 0) {
      close(out[0]);
      // What the drivers print on their way is the parent's to say, once.
      int quiet = open("/dev/null", O_WRONLY);
      if (quiet >= 0) dup2(quiet, STDERR_FILENO);
      std::string name;
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (w && SDL_GL_CreateContext(w)) name = GlRendererName();
      }
      ssize_t written = write(out[1], name.data(), name.size());
      _exit(written == static_cast<ssize_t>(name.size()) ? 0 : 1);
    }
    close(out[1]);
    std::string name;
    if (child > 0) {
      pollfd ready{out[0], POLLIN, 0};
      char buf[256];
      ssize_t n = 0;
      while (poll(&ready, 1, 2000) == 1 && (n = read(out[0], buf, sizeof buf)) > 0) name.append(buf, n);
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
    }
    close(out[0]);
    return name;
#endif
  }

  // GL_RENDERER of the current context; empty where there is none (renderers not on OpenGL).
  static std::string GlRendererName() {
    if (!SDL_GL_GetCurrentContext()) return "";
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
  }

  // The size the game draws at: the window's pixels, or fewer where the display packs more per
  // point than the pixel budget allows; the renderer then keeps the picture at that size and
  // stretches it over the window as it shows it. The software renderer draws straight into the
  // window's own pixels, so it draws them all.
  void FitDrawnSize() {
    int pw = 1, ph = 1, ww = 1, wh = 1;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    ww = std::max(ww, 1);
    wh = std::max(wh, 1);
    double density = static_cast<double>(pw) / ww;
    double drawn = software_ ? density : PixelBudget::Density(ww, wh, density);
    int w = std::max(1, static_cast<int>(std::lround(ww * drawn)));
    int h = std::max(1, static_cast<int>(std::lround(wh * drawn)));
    // Within a pixel of the window's own (a canvas of fractional CSS size) it is drawn as it is.
    if (std::abs(w - pw) <= 1 && std::abs(h - ph) <= 1) {
      w = pw;
      h = ph;
    }
    if (w == drawnW_ && h == drawnH_) return;
    drawnW_ = w;
    drawnH_ = h;
  }

  void FitDisplay(int& width, int& height) {
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas to its viewport; SDL follows its CSS size from then on.
    double cssW = 360, cssH = 640;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    width = std::max(1, static_cast<int>(cssW));
    height = std::max(1, static_cast<int>(cssH));
#else
    SDL_Rect bounds{0, 0, 1920, 1080}, usable = bounds;
    SDL_GetDisplayBounds(0, &bounds);
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = bounds;
    // 800 points tall on a 1080-line screen, never taller than the usable area.
    height = std::min(bounds.h * 20 / 27, usable.h - 40);
    height = std::max(height, 320);
    width = height * 9 / 16;
#endif
  }

  void Edge(PlatformInput& input, bool down) {
    down_ = down;
    input.pointerEdges.push_back({down, x_, y_});
  }

  void Window(Uint8 event) {
    if (event == SDL_WINDOWEVENT_EXPOSED || event == SDL_WINDOWEVENT_SIZE_CHANGED ||
        event == SDL_WINDOWEVENT_RESTORED || event == SDL_WINDOWEVENT_SHOWN) {
      draw_->PictureLost();
    }
    switch (event) {
      case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
      case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
      default: break;
    }
  }

  void SetIcon(const std::string& picture) {
    if (SDL_Surface* icon = draw_->LoadPicture(picture)) {
      SDL_SetWindowIcon(window_, icon);
      SDL_FreeSurface(icon);
    } else {
      LogWarning("window: no icon picture " + picture);
    }
  }

  // Pointer positions in the pixels the game draws at: the mouse comes in window points, fingers
  // as fractions of the window.
  void MouseTo(int wx, int wy) {
    FitDrawnSize();
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    x_ = static_cast<float>(wx) * drawnW_ / std::max(ww, 1);
    y_ = static_cast<float>(wy) * drawnH_ / std::max(wh, 1);
  }

  void FingerTo(float nx, float ny) {
    FitDrawnSize();
    x_ = nx * drawnW_;
    y_ = ny * drawnH_;
  }

  void Key(const SDL_Keysym& key, PlatformInput& input) {
    if (key.sym == SDLK_ESCAPE || key.sym == SDLK_AC_BACK) {
      input.back = true;
    } else if (key.sym == SDLK_BACKSPACE) {
      ++input.backspaces;
    } else if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) {
      input.enter = true;
    } else if (key.sym == SDLK_TAB) {
      input.tab = true;
    } else if (key.sym == SDLK_v && (key.mod & KMOD_CTRL) && SDL_IsTextInputActive()) {
      if (char* clip = SDL_GetClipboardText()) {
        std::string text = clip;
        SDL_free(clip);
        std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
        input.textInput += text;
      }
    }
  }

  bool OpenAudio() {
    if (audioTried_) return audioOpen_;
    audioTried_ = true;
    bool ok = false;
    // Without a sound card ALSA prints a dozen lines of its own to the console; they belong
    // in the log file, beneath the one warning below.
    std::istringstream chatter(CaptureStderr([&ok] {
      ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    }));
    if (!ok) LogWarning(std::string("audio: no audio device, staying silent: ") + Mix_GetError());
    for (std::string line; std::getline(chatter, line);)
      if (!line.empty()) LogToFileOnly("audio: " + line);
    if (!ok) return false;
    Mix_AllocateChannels(16);
    audioOpen_ = true;
    return true;
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> draw_;
  bool down_ = false, finger_ = false;
  bool focused_ = true, minimised_ = false, background_ = false;
  FramePacer pacer_;
  SDL_FingerID fingerId_ = 0;
  float x_ = 0, y_ = 0;
  int drawnW_ = 0, drawnH_ = 0;
  bool software_ = false;  // SDL's software renderer, drawing into the window's surface
  bool audioTried_ = false, audioOpen_ = false;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

std::unique_ptr<Platform> CreateWindowPlatform(int width, int height, const WindowLook& look) {
  auto platform = std::make_unique<WindowPlatform>();
  if (!platform->Open(width, height, look)) return nullptr;
  return platform;
}

}  // namespace mv

#ifdef __EMSCRIPTEN__
// SDL sizes the page's canvas at its CSS size times the device pixel ratio it asks emscripten
// for, and again whenever the page resizes. Answering with the pixel budget's density keeps the
// canvas within the budget (780 x 1688 for a 390 x 844 page at a ratio of 3), and the browser
// scales it the rest of the way. This definition stands in for emscripten's own.
extern "C" double emscripten_get_device_pixel_ratio() {
  double ratio = EM_ASM_DOUBLE({ return (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1; });
  double w = 0, h = 0;
  emscripten_get_element_css_size("#canvas", &w, &h);
  return mv::PixelBudget::Density(w, h, ratio);
}
#endif
