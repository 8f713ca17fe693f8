// ui_system.h: the UI's part of a frame: input, pointer events, layout and the draw list
#pragma once
#include <deque>
#include <string>

#include "engine/core/scene.h"
#include "engine/platform/platform.h"
#include "engine/render/draw_list.h"
#include "engine/ui/pointer.h"

namespace mv {

class Canvas;

// The topmost shown raycast target under a display pixel (null when none).
GameObject* RaycastTopmost(Scene& scene, Vec2 pixel);
// The nearest object at or above `hit` with an enabled handler of `kind`, and that handler.
PointerHandler* FindHandler(GameObject* hit, PointerKind kind, GameObject** owner = nullptr);

// Pointer events from the frame's pointer state (docs/engine.md §6).
class EventSystem {
 public:
  static constexpr float kDragThreshold = 10;  // display pixels
  void Process(Scene& scene);
  // Sends a wheel turn to the nearest handler of wheels under the pointer.
  void Wheel(Scene& scene, Vec2 steps);
  void Reset();
  // The object under the pointer at the last press (for diagnostics and the runner).
  GameObject* LastPressHit() const { return pressHit_.get(); }

 private:
  void UpdateHover(Scene& scene, GameObject* hit);
  Ref<GameObject> pressHit_, downOwner_, clickOwner_, dragOwner_;
  Ref<GameObject> hover_;
  Vec2 pressPos_, lastPos_;
  bool pressed_ = false, dragging_ = false;
};

// Whether a tap at the centre of `o` would reach it: the nearest handler of clicks there is o
// itself, not a dialogue over it nor a mask it is scrolled out of.
bool ReachableByTap(Scene& scene, GameObject* o);

// The back key (Esc, the system back key) taps the topmost shown, interactable button marked
// `backKey` that a tap at its centre would reach; nothing when there is none. True if one was.
bool PressBackKey(Scene& scene);

// Builds the draw list of every canvas of the scene, in draw order.
void BuildDrawList(Scene& scene, DrawList& list);

// Connects a scene to a platform: each frame reads the platform's input (or the scripted
// pointer), runs the event system and the layout, draws and presents. Presses and releases
// are queued and fed one a frame, so a tap shorter than a frame is seen as a press and then a
// release by the event system and by code that reads Input alike.
class UISystem {
 public:
  UISystem(Scene& scene, Platform& platform);
  ~UISystem();
  // Scripted hosts set the pointer themselves for the next frames.
  void SetScriptedPointer(bool on) { scripted_ = on; }
  void SetPointer(bool down, Vec2 pixel) { scriptedDown_ = down; scriptedPos_ = pixel; }
  // Keys the scripted host presses in the next frame, as if typed: backspaces, then text.
  void SetScriptedText(std::string text, int backspaces = 0) {
    scriptedText_ = std::move(text);
    scriptedBackspaces_ = backspaces;
  }
  // Keys a scripted host presses for the next frame: the back key answers in its events,
  // Enter and Tab reach the focused text field.
  enum class Key { Back, Enter, Tab };
  void PressKey(Key key) { (key == Key::Back ? back_ : key == Key::Enter ? scriptedEnter_ : scriptedTab_) = true; }
  bool QuitRequested() const { return quit_; }
  const DrawList& LastDrawList() const { return list_; }
  EventSystem& events() { return events_; }
  // Skip presenting frames (fast scripted runs); the draw list is still built on demand.
  void SetPresentEveryFrame(bool on) { presentEveryFrame_ = on; }
  // Builds and presents the current frame now (screenshots).
  void PresentNow();

 private:
  void ReadInput();
  // Feeds this frame's pointer state: the next queued edge, else the live pointer.
  void FeedPointer(const PlatformInput& in);
  Scene& scene_;
  Platform& platform_;
  EventSystem events_;
  DrawList list_;
  bool scripted_ = false, scriptedDown_ = false, quit_ = false, presentEveryFrame_ = true;
  bool textInputOn_ = false, scriptedEnter_ = false, scriptedTab_ = false;
  int scriptedBackspaces_ = 0;
  Vec2 scriptedPos_;
  std::string scriptedText_;
  std::deque<PointerEdge> edges_;
  bool swallowing_ = false;  // a press dropped by Input::LockPresses is held
  float wheel_ = 0;
  bool back_ = false;
};

}  // namespace mv
