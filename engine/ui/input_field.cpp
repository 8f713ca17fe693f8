// input_field.cpp: focus, typing, the caret, moving on with Tab and Enter, the one-line view
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/registration.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/text_metrics.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphemes.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"

namespace mv {

MV_COMPONENT(InputField, Component) {
  MV_FIELD(text);
  MV_FIELD(placeholder);
  MV_FIELD(textLabel);
  MV_FIELD(placeholderLabel);
  MV_FIELD(maxLength);
  MV_FIELD(accepts);
  MV_FIELD(interactable);
  MV_FIELD(onValueChanged);
  MV_FIELD(onEndEdit);
  MV_METHOD(Focus);
  MV_METHOD(EndEdit);
  MV_METHOD(SetText);
}

// --- UTF-8 ---

namespace {
// Bytes after the first in a multi-byte character have the top bits 10, so counting the other
// bytes counts characters.
bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

Ref<InputField>& FocusedRef() {
  static Ref<InputField> focused;
  return focused;
}
}  // namespace

int Utf8Length(std::string_view s) {
  int n = 0;
  for (unsigned char b : s) n += IsContinuation(b) ? 0 : 1;
  return n;
}


// --- InputField ---

InputField* InputField::Focused() { return FocusedRef().get(); }

void InputField::Start() {
  if (placeholderLabel && !placeholder.empty()) placeholderLabel->text = placeholder;
  // One line: what does not fit is scrolled out of view, never wrapped onto the field's edge.
  if (textLabel) textLabel->wrap = false;
  RefreshLabels();
}

bool InputField::HandlesPointer(PointerKind kind) const {
  return kind == PointerKind::Down || kind == PointerKind::Click;
}

void InputField::OnPointer(PointerKind kind, const PointerEvent&) {
  if (kind == PointerKind::Down) pressedOnMe_ = true;
  if (kind == PointerKind::Click && interactable) Focus();
}

void InputField::Focus() {
  if (!isActiveAndEnabled() || !interactable) return;
  InputField* other = Focused();
  // The other field's end callbacks run before this one takes the focus. Its EndEdit also clears
  // textInputWanted, so the flag has to be set after this call.
  if (other && other != this) other->EndEdit();
  // Focusing again while already editing leaves the caret's blink phase alone.
  if (!focused_) focusTime_ = Time::unscaledTime;
  focused_ = true;
  FocusedRef() = this;
  Input::textInputWanted = true;
  RefreshLabels();
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before the callbacks fire, so a listener that calls EndEdit again returns at once
  // instead of recursing.
  focused_ = false;
  if (Focused() == this) {
    FocusedRef() = nullptr;
    Input::textInputWanted = false;
  }
  RefreshLabels();
  Fire(onEndEdit, endListeners_);
}

void InputField::OnDisable() {
  // Hidden while editing: stop quietly, the backend's text input with it.
  if (!focused_) return;
  focused_ = false;
  if (Focused() == this) {
    FocusedRef() = nullptr;
    Input::textInputWanted = false;
  }
}

void InputField::SetText(const std::string& value) {
  std::string v = maxLength > 0 && Utf8Length(value) > maxLength ? GraphemePrefix(value, maxLength) : value;
  if (v == text) return;
  text = std::move(v);
  Changed();
}

void InputField::Changed() {
  RefreshLabels();
  Fire(onValueChanged, valueListeners_);
}

void InputField::Fire(const CallList& calls, const std::vector<std::function<void(const std::string&)>>& listeners) {
  if (!calls.empty()) {
    // The text goes into a copy, so the bound calls keep their empty argument and receive the
    // current text next time.
    CallList withText = calls;
    for (auto& call : withText)
      if (call.arg.kind == CallArg::Kind::None) {
        call.arg.kind = CallArg::Kind::String;
        call.arg.s = text;
      }
    InvokeCalls(withText);
  }
  // Listeners may add others or change the text while running; the copies keep this loop valid and
  // give each listener the same string.
  auto copy = listeners;
  std::string value = text;
  for (auto& l : copy) l(value);
}

void InputField::Update() {
  bool pressed = pressedOnMe_;
  pressedOnMe_ = false;
  if (!focused_) return;
  // This frame's text was typed before any press in it (an IME commits its composition as the
  // tap lands), so it is ours even when that press, elsewhere, ends editing.
  TakeTypedText();
  // Taken: a field that takes the focus later in this frame does not take them again.
  Input::textInput.clear();
  Input::backspaces = 0;
  if (Input::enter || Input::tab) {
    bool enter = Input::enter;
    Input::enter = Input::tab = false;
    MoveOn(enter);
    return;
  }
  // A press anywhere else ends editing (ours arrived in the events phase, before Update).
  if (Input::pointerWentDown && !pressed) {
    EndEdit();
    return;
  }
  Input::textInputWanted = true;
  Vec2 corners[4];
  RectScreenCorners(gameObject(), corners);
  Input::textInputMin = Input::textInputMax = corners[0];
  for (const Vec2& c : corners) {
    Input::textInputMin = {std::min(Input::textInputMin.x, c.x), std::min(Input::textInputMin.y, c.y)};
    Input::textInputMax = {std::max(Input::textInputMax.x, c.x), std::max(Input::textInputMax.y, c.y)};
  }
  RefreshLabels();
}

void InputField::TakeTypedText() {
  std::string next = text;
  for (int i = 0; i < Input::backspaces && !next.empty(); ++i) PopGrapheme(next);
  const std::string& typed = Input::textInput;
  for (size_t i = 0; i < typed.size();) {
    // One code point at a time, so `accepts` is matched against whole characters.
    size_t end = i + 1;
    while (end < typed.size() && IsContinuation(static_cast<unsigned char>(typed[end]))) ++end;
    std::string_view ch(typed.data() + i, end - i);
    auto lead = static_cast<unsigned char>(ch[0]);
    bool control = lead < 0x20 || lead == 0x7F;
    if (!control && (accepts.empty() || accepts.find(ch) != std::string::npos)) next += ch;
    i = end;
  }
  bool cut = maxLength > 0 && Utf8Length(next) > maxLength;
  if (cut) next = GraphemePrefix(next, maxLength);
  if (next != text) {
    text = std::move(next);
    Changed();
  }
  if (cut && onTextCut) onTextCut(*this);
}

void InputField::MoveOn(bool enter) {
  // The screen's shown fields and main button that a tap could reach, in hierarchy order.
  GameObject* root = gameObject();
  while (root->parent()) root = root->parent();
  Scene& scene = Scene::Current();
  std::vector<InputField*> fields;
  for (InputField* f : root->GetComponentsInChildren<InputField>())
    if (f == this || (f->isActiveAndEnabled() && f->interactable && ReachableByTap(scene, f->gameObject())))
      fields.push_back(f);
  auto at = std::find(fields.begin(), fields.end(), this);
  InputField* next = at + 1 != fields.end() ? *(at + 1) : nullptr;
  // Tab goes round to the first field (the only one keeps editing); Enter in the last one submits.
  if (!next && !enter) next = fields.front();
  if (next == this) return;
  if (next) {
    next->Focus();
    return;
  }
  EndEdit();
  if (!enter) return;
  for (Button* b : root->GetComponentsInChildren<Button>())
    if (b->enterKey && b->interactable && b->isActiveAndEnabled() && ReachableByTap(scene, b->gameObject())) {
      b->Click();
      return;
    }
}

std::string InputField::FittingText() const {
  // While editing, text an input method is still composing counts as part of what must fit.
  std::string full = focused_ ? text + composition : text;
  const Label* l = textLabel.get();
  if (!l) return full;
  float width = l->gameObject()->rectSize().x;
  if (width <= 0) return full;  // not laid out: nothing to fit to
  Fit& f = fit_;
  if (f.full == full && f.focused == focused_ && f.width == width && f.fontSize == l->fontSize && f.bold == l->bold)
    return f.full.substr(f.begin, f.end - f.begin);
  f = {std::move(full), focused_, width, l->fontSize, l->bold, 0, 0};
  const std::string& all = f.full;
  f.end = all.size();
  // While editing the end shows, with room for the caret; otherwise the start.
  const std::string caretRoom = focused_ ? "|" : "";
  auto fits = [&](size_t begin, size_t end) {
    std::string part = all.substr(begin, end - begin) + caretRoom;
    return Metrics().Layout(part, l->fontSize, l->bold, 0).width <= width;
  };
  if (fits(0, all.size())) return all;
  // Whole visible characters only: their boundaries, from the end back to the start.
  std::vector<size_t> bounds{all.size()};
  while (bounds.back() > 0) bounds.push_back(PreviousGraphemeStart(all, bounds.back()));
  // The most characters that fit: bounds[k] begins (editing) or ends (otherwise) a part of k
  // characters, and a part fits less well the longer it is.
  auto part = [&](size_t k) {
    return focused_ ? std::pair{bounds[k], all.size()} : std::pair{size_t{0}, bounds[bounds.size() - 1 - k]};
  };
  size_t lo = 0, hi = bounds.size() - 1;  // lo characters fit; hi do not
  while (hi - lo > 1) {
    size_t mid = (lo + hi) / 2;
    auto [b, e] = part(mid);
    (fits(b, e) ? lo : hi) = mid;
  }
  std::tie(f.begin, f.end) = part(lo);
  return all.substr(f.begin, f.end - f.begin);
}

std::string InputField::composition;

std::string InputField::ShownText() const {
  std::string shown = FittingText();
  if (!focused_) return shown;
  double t = Time::unscaledTime - focusTime_;
  bool caret = static_cast<long>(std::floor(t / kCaretBlinkSeconds)) % 2 == 0;
  return caret ? shown + "|" : shown;
}

void InputField::PlaceCompositionLine(Label& label) {
  bool composing = focused_ && !composition.empty();
  if (!compositionLine_ && composing) {
    GameObject* line = label.gameObject()->scene()->CreateObject("compositionLine", label.gameObject());
    line->SetAnchors({0, 0}, {0, 0});
    line->SetPivot({0, 0});
    compositionLine_ = line->AddComponent<Image>();
    compositionLine_->raycastTarget = false;
  }
  if (Image* line = compositionLine_.get()) {
    if (line->gameObject()->activeSelf() != composing) line->gameObject()->SetActive(composing);
    if (!composing) return;
    // Where the label lays its text out: its alignment's column and row within its rect.
    TextMetrics& metrics = Metrics();
    auto width = [&](const std::string& s) { return metrics.Layout(s, label.fontSize, label.bold, 0, 1).width; };
    TextLayout shown = metrics.Layout(label.text, label.fontSize, label.bold, 0, 1);
    Vec2 box = label.gameObject()->rectSize();
    int column = label.alignment % 3, row = label.alignment / 3;
    float left = column == 0 ? 0 : column == 1 ? (box.x - shown.width) / 2 : box.x - shown.width;
    float bottom = row == 2 ? 0 : row == 1 ? (box.y - shown.height) / 2 : box.y - shown.height;
    float thickness = std::max(2.0f, label.fontSize * 0.06f);
    line->color = label.color;
    // The composition ends the shown part; what it does not fill of that part is committed text.
    std::string fitted = FittingText();
    size_t committed = fitted.size() > composition.size() ? fitted.size() - composition.size() : 0;
    line->gameObject()->SetAnchoredPosition({left + width(fitted.substr(0, committed)), bottom - thickness});
    line->gameObject()->SetSizeDelta({width(fitted.substr(committed)), thickness});
  }
}

void InputField::RefreshLabels() {
  if (Label* l = textLabel.get()) {
    std::string shown = ShownText();
    if (l->text != shown) l->text = std::move(shown);
    PlaceCompositionLine(*l);
  }
  if (Label* p = placeholderLabel.get()) {
    bool show = text.empty() && !focused_;
    if (p->enabled() != show) p->SetEnabled(show);
  }
}

}  // namespace mv
