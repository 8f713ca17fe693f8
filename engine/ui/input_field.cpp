// input_field.cpp: focus, typing, the caret and the end of editing
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect.h"
#include "engine/core/scene.h"
#include "engine/render/text_metrics.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"

namespace mv {

MV_COMPONENT(InputField, Component) {
  r.Field("text", &InputField::text)
      .Field("placeholder", &InputField::placeholder)
      .Field("textLabel", &InputField::textLabel)
      .Field("placeholderLabel", &InputField::placeholderLabel)
      .Field("maxLength", &InputField::maxLength)
      .Field("interactable", &InputField::interactable)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Method("Focus", &InputField::Focus)
      .Method("EndEdit", &InputField::EndEdit)
      .Method("SetText", &InputField::SetText);
}

// --- UTF-8 ---

namespace {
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

std::string Utf8Prefix(std::string_view s, int count) {
  size_t i = 0;
  for (int seen = 0; i < s.size(); ++i) {
    if (!IsContinuation(static_cast<unsigned char>(s[i])) && seen++ == count) break;
  }
  return std::string(s.substr(0, i));
}

void Utf8PopBack(std::string& s) {
  while (!s.empty() && IsContinuation(static_cast<unsigned char>(s.back()))) s.pop_back();
  if (!s.empty()) s.pop_back();
}

// --- InputField ---

InputField* InputField::Focused() { return FocusedRef().get(); }

void InputField::Start() {
  if (placeholderLabel && !placeholder.empty()) placeholderLabel->text = placeholder;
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
  if (other && other != this) other->EndEdit();
  if (!focused_) focusTime_ = Time::unscaledTime;
  focused_ = true;
  FocusedRef() = this;
  Input::textInputWanted = true;
  RefreshLabels();
}

void InputField::EndEdit() {
  if (!focused_) return;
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
  std::string v = maxLength > 0 && Utf8Length(value) > maxLength ? Utf8Prefix(value, maxLength) : value;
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
    CallList withText = calls;
    for (auto& call : withText)
      if (call.arg.kind == CallArg::Kind::None) {
        call.arg.kind = CallArg::Kind::String;
        call.arg.s = text;
      }
    InvokeCalls(withText);
  }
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
  // Enter or a press anywhere else ends editing (ours arrived in the events phase, before Update).
  if (Input::enter || (Input::pointerWentDown && !pressed)) {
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
  for (int i = 0; i < Input::backspaces; ++i) Utf8PopBack(next);
  for (unsigned char ch : Input::textInput)
    if (ch >= 0x20 && ch != 0x7F) next += static_cast<char>(ch);
  if (maxLength > 0 && Utf8Length(next) > maxLength) next = Utf8Prefix(next, maxLength);
  if (next != text) {
    text = std::move(next);
    Changed();
  }
}

std::string InputField::composition;

std::string InputField::ShownText() const {
  if (!focused_) return text;
  double t = Time::unscaledTime - focusTime_;
  bool caret = static_cast<long>(std::floor(t / kCaretBlinkSeconds)) % 2 == 0;
  return text + composition + (caret ? "|" : "");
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
    line->gameObject()->SetAnchoredPosition({left + width(text), bottom - thickness});
    line->gameObject()->SetSizeDelta({width(composition), thickness});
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
