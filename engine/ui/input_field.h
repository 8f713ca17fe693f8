// input_field.h: a one-line text box: tap to focus, type, backspace; Tab and Enter move on
//
// While focused it asks the backend for text input (Input::textInputWanted) and each frame
// takes Input::textInput (UTF-8; control characters dropped, and with `accepts` set every
// character not in it), Input::backspaces (one whole visible character each: an emoji
// sequence, a flag, a letter with its marks), Input::tab and Input::enter. Tab and Enter go
// on to the next text field of the screen; Enter in the last one presses the screen's
// `enterKey` button, or ends editing when there is none; a tap elsewhere ends it too.
// maxLength counts characters (code points), not bytes, and text beyond it is cut at a whole
// visible character. The text label shows one line: the part of the text that fits, its end
// and the caret '|' (blinking every half second) while focused, its start otherwise; the
// placeholder label shows while the text is empty and the field is not focused.
// Text an input method is still composing (InputField::composition) shows after the text,
// underlined, and counts in what must fit, until it is committed.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/pointer.h"

namespace mv {

class Image;
class Label;

class InputField : public Component, public PointerHandler {
 public:
  static constexpr float kCaretBlinkSeconds = 0.5f;
  // What an input method is composing for the focused field, not yet text: the backend whose
  // input method composes outside the game (a web page's text element) sets it each frame.
  static std::string composition;
  std::string text;
  std::string placeholder;  // written into the placeholder label when not empty
  Ref<Label> textLabel;
  Ref<Label> placeholderLabel;
  int maxLength = 0;        // characters; 0 = no limit
  std::string accepts;      // the characters it takes; empty = any
  bool interactable = true;
  // Calls whose argument the template leaves out get the field's text.
  CallList onValueChanged, onEndEdit;

  InputField() { AddRole(kPointerHandler); }
  void Start() override;
  void Update() override;
  void OnDisable() override;
  bool HandlesPointer(PointerKind kind) const override;
  void OnPointer(PointerKind kind, const PointerEvent& event) override;

  // Takes the focus (from another field too) and starts editing.
  void Focus();
  // Ends editing; onEndEdit runs when the field was focused.
  void EndEdit();
  bool IsFocused() const { return focused_; }
  // Sets the text (cut to maxLength); onValueChanged runs when it changed.
  void SetText(const std::string& value);
  // What the text label shows now (text and caret).
  std::string ShownText() const;

  // Code listeners, not copied by clone.
  void AddValueChangedListener(std::function<void(const std::string&)> f) { valueListeners_.push_back(std::move(f)); }
  void AddEndEditListener(std::function<void(const std::string&)> f) { endListeners_.push_back(std::move(f)); }

  // The focused field, or null.
  static InputField* Focused();
  // Told when typed or pasted text was cut to a field's maxLength, so the player can be told
  // (the engine has no notices of its own); nothing happens when unset.
  static inline std::function<void(const InputField& field)> onTextCut;

 private:
  // This frame's backspaces and text, cut to maxLength.
  void TakeTypedText();
  // Tab or Enter: the next field takes the focus, or Enter presses the screen's main button.
  void MoveOn(bool enter);
  // The part of the text that fits the label on one line (see ShownText).
  std::string FittingText() const;
  void Changed();
  void Fire(const CallList& calls, const std::vector<std::function<void(const std::string&)>>& listeners);
  void RefreshLabels();
  // The underline below the composition, a thin picture over the text label's own rect.
  void PlaceCompositionLine(Label& label);

  bool focused_ = false;
  bool pressedOnMe_ = false;  // a press this frame went to this field
  double focusTime_ = 0;
  // The last fitting, kept while the text, the focus and the label stay the same.
  struct Fit {
    std::string full;  // the text, and while editing the composition after it
    bool focused = false;
    float width = 0, fontSize = 0;
    bool bold = false;
    size_t begin = 0, end = 0;
  };
  mutable Fit fit_;
  Ref<Image> compositionLine_;
  std::vector<std::function<void(const std::string&)>> valueListeners_, endListeners_;
};

// UTF-8 helpers (code points, so a Chinese character counts once).
int Utf8Length(std::string_view s);

}  // namespace mv
