// input_field_test.cpp: focus, typing in characters, backspace, ending the edit and the caret
#include "engine/ui/input_field.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/graphemes.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/fake_platform.h"
#include "tests/engine/ui/ui_test_util.h"

namespace mv {
namespace {

class InputFieldTest : public testing_ui::UiTest {
 protected:
  InputFieldTest() {
    box = Box("Name", nullptr, {0, 200}, {400, 80});
    field = box->AddComponent<InputField>();
    text = Box("Text", box, {0, 0}, {380, 70}, false)->AddComponent<Label>();
    hint = Box("Placeholder", box, {0, 0}, {380, 70}, false)->AddComponent<Label>();
    field->textLabel = text;
    field->placeholderLabel = hint;
    field->placeholder = "请输入名字";
    field->AddValueChangedListener([this](const std::string& s) { changes.push_back(s); });
    field->AddEndEditListener([this](const std::string& s) { ended.push_back(s); });
    Frame();
  }
  void Type(const std::string& s) {
    ui.SetScriptedText(s);
    Frame();
  }

  GameObject* box;
  InputField* field;
  Label* text;
  Label* hint;
  std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, TapFocusesAndTypedTextIsAppended) {
  EXPECT_EQ(hint->text, "请输入名字");
  EXPECT_TRUE(hint->enabled());
  Type("ignored");  // not focused yet
  EXPECT_EQ(field->text, "");
  Tap(Center(box));
  ASSERT_TRUE(field->IsFocused());
  EXPECT_TRUE(Input::textInputWanted);
  Frame();
  EXPECT_TRUE(platform.textInputOn);
  EXPECT_FALSE(hint->enabled());
  Type("ab");
  Type("奶茶\n");  // the line break is dropped
  EXPECT_EQ(field->text, "ab奶茶");
  EXPECT_EQ(changes, (std::vector<std::string>{"ab", "ab奶茶"}));
}

TEST_F(InputFieldTest, MaxLengthCountsCharactersNotBytes) {
  field->maxLength = 4;
  field->Focus();
  Type("你好");
  Type("世界再见");
  EXPECT_EQ(field->text, "你好世界");
  EXPECT_EQ(Utf8Length(field->text), 4);
  field->SetText("abcdef");
  EXPECT_EQ(field->text, "abcd");
}

TEST_F(InputFieldTest, BackspaceDeletesWholeCharacters) {
  field->Focus();
  Type("a奶🧋");
  platform.backspaces = 1;
  Frame();
  EXPECT_EQ(field->text, "a奶");
  platform.backspaces = 5;  // more than there is
  Frame();
  EXPECT_EQ(field->text, "");
  EXPECT_EQ(changes.back(), "");
}

TEST_F(InputFieldTest, EnterOrATapElsewhereEndsEditing) {
  Tap(Center(box));
  Type("小明");
  platform.enter = true;
  Frame();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(Input::textInputWanted);
  EXPECT_EQ(ended, (std::vector<std::string>{"小明"}));
  Frame();
  EXPECT_FALSE(platform.textInputOn);

  Tap(Center(box));
  ASSERT_TRUE(field->IsFocused());
  Tap(Center(box));  // a tap on the field itself keeps the focus
  EXPECT_TRUE(field->IsFocused());
  Tap({20, 1200});
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended.size(), 2u);
  Type("x");
  EXPECT_EQ(field->text, "小明");
}

// An IME commits its composition as the tap on the next field lands, so that text comes in the
// press's own frame: it was typed before the tap and stays with the first field; what comes
// with the release, once the tap has moved the focus, goes to the next one.
TEST_F(InputFieldTest, TextTypedAsATapMovesTheFocusGoesToTheFieldItWasTypedFor) {
  InputField* number = Box("Number", nullptr, {0, -200}, {400, 80})->AddComponent<InputField>();
  Frame();
  Tap(Center(box));
  Type("小");
  ui.SetScriptedText("明");
  Pointer(true, Center(number->gameObject()));
  ui.SetScriptedText("1");
  Pointer(false, Center(number->gameObject()));
  Type("2");
  EXPECT_EQ(field->text, "小明");
  EXPECT_EQ(ended, (std::vector<std::string>{"小明"}));
  EXPECT_TRUE(number->IsFocused());
  EXPECT_EQ(number->text, "12");
}

TEST_F(InputFieldTest, CaretBlinksEveryHalfSecondWhileFocused) {
  field->SetText("茶");
  field->Focus();
  struct { int frames; bool caret; } steps[] = {{1, true}, {20, true}, {20, false}, {20, true}, {30, false}};
  for (auto s : steps) {
    Frame(s.frames);
    EXPECT_EQ(text->text, s.caret ? "茶|" : "茶");
  }
  field->EndEdit();
  Frame();
  EXPECT_EQ(text->text, "茶");
}

// The fallback metrics measure an ASCII character as 0.55 × 32 = 17.6 units: the 380-unit label
// holds 21 of them, or 20 and the caret.
TEST_F(InputFieldTest, OneLineShowsTheEndWhileEditingAndTheStartOtherwise) {
  const std::string digits = "012345678901234567890123456789";
  field->Focus();
  Type(digits);
  EXPECT_EQ(field->text, digits);
  EXPECT_FALSE(text->wrap);
  EXPECT_EQ(text->text, digits.substr(10) + "|");
  Frame(30);  // the caret blinks off: the text stays where it was
  EXPECT_EQ(text->text, digits.substr(10));
  field->EndEdit();
  Frame();
  EXPECT_EQ(text->text, digits.substr(0, 21));
  field->SetText("短");
  Frame();
  EXPECT_EQ(text->text, "短");
}

TEST_F(InputFieldTest, TextBeyondMaxLengthIsCutAtAWholeCharacterAndTheCutIsTold) {
  int told = 0;
  InputField::onTextCut = [&told](const InputField&) { ++told; };
  field->maxLength = 4;
  field->Focus();
  Type("ab");
  EXPECT_EQ(told, 0);
  Type("👩‍💻c");  // a paste: the emoji's four code points would be split at the limit
  EXPECT_EQ(field->text, "ab");
  EXPECT_EQ(told, 1);
  Type("cd");
  EXPECT_EQ(field->text, "abcd");
  EXPECT_EQ(told, 1) << "exactly the limit is not a cut";
  InputField::onTextCut = nullptr;
}

TEST_F(InputFieldTest, BackspaceDeletesAWholeVisibleCharacter) {
  struct { const char* typed; const char* left; } cases[] = {
      {"a👩‍👩‍👧", "a"},    // a ZWJ family
      {"a🇨🇳", "a"},      // a flag: two regional indicators
      {"🇨🇳🇯🇵", "🇨🇳"},   // flags pair from the start of their run
      {"ae\u0301", "a"},  // a letter and its combining mark
      {"a1\uFE0F\u20E3", "a"},  // a keycap
      {"a👍🏽", "a"},      // a skin-tone modifier
      {"a🏴\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F", "a"},  // a subdivision flag
      {"奶茶", "奶"},
  };
  field->Focus();
  for (auto c : cases) {
    field->SetText("");
    Type(c.typed);
    platform.backspaces = 1;
    Frame();
    EXPECT_EQ(field->text, c.left) << c.typed;
  }
}

TEST_F(InputFieldTest, AcceptsTakesOnlyItsCharacters) {
  field->accepts = "0123456789Xx";
  field->Focus();
  Type("11a0-5X x身");
  EXPECT_EQ(field->text, "1105Xx");
}

TEST_F(InputFieldTest, TabAndEnterMoveOnAndEnterInTheLastFieldPressesTheMainButton) {
  InputField* second = Box("Second", nullptr, {0, 0}, {400, 80})->AddComponent<InputField>();
  GameObject* ok = Box("Ok", nullptr, {0, -300}, {200, 80});
  int submits = 0;
  auto* button = ok->AddComponent<Button>();
  button->AddListener(button, [&submits] { ++submits; });
  button->enterKey = true;
  Frame();
  field->Focus();
  platform.tab = true;
  Frame();
  EXPECT_TRUE(second->IsFocused());
  Type("2");
  EXPECT_EQ(second->text, "2") << "typed into the field that has the focus, once";
  platform.tab = true;  // round to the first
  Frame();
  EXPECT_TRUE(field->IsFocused());
  platform.enter = true;
  Frame();
  EXPECT_TRUE(second->IsFocused());
  EXPECT_EQ(submits, 0);
  platform.enter = true;
  Frame();
  EXPECT_EQ(InputField::Focused(), nullptr);
  EXPECT_EQ(submits, 1);
  // Covered by a dialogue, the main button is out of reach, as it is for a tap.
  Box("Dialog", nullptr, {0, -300}, {300, 200});
  second->Focus();
  platform.enter = true;
  Frame();
  EXPECT_FALSE(second->IsFocused());
  EXPECT_EQ(submits, 1);
}

TEST(GraphemeTest, LengthPrefixAndPop) {
  struct { const char* s; int length; int cut; const char* prefix; const char* popped; } cases[] = {
      {"", 0, 2, "", ""},
      {"abc", 3, 2, "ab", "ab"},
      {"奶茶店", 3, 2, "奶茶", "奶茶"},
      {"a🧋b", 3, 2, "a🧋", "a🧋"},
      {"🧋", 1, 0, "", ""},
      {"a👩‍💻", 4, 3, "a", "a"},
      {"🇨🇳🇨🇳", 4, 3, "🇨🇳", "🇨🇳"},
  };
  for (auto c : cases) {
    EXPECT_EQ(Utf8Length(c.s), c.length) << c.s;
    EXPECT_EQ(GraphemePrefix(c.s, c.cut), c.prefix) << c.s;
    std::string s = c.s;
    PopGrapheme(s);
    EXPECT_EQ(s, c.popped) << c.s;
  }
}

// Typed text comes from outside: broken UTF-8 still loses at least a byte per backspace, and a
// cut is always a prefix.
TEST(GraphemeTest, BrokenUtf8NeverStallsOrOverruns) {
  std::string bytes;
  unsigned state = 12345;
  for (int i = 0; i < 4000; ++i) {
    state = state * 1103515245u + 12345u;
    bytes += static_cast<char>(state >> 16);
  }
  bytes += "\xE2\x80\x8D\x80\x80\x80\x80";
  for (int cut : {0, 1, 7, 300, 5000}) {
    std::string prefix = GraphemePrefix(bytes, cut);
    EXPECT_EQ(bytes.compare(0, prefix.size(), prefix), 0) << cut;
  }
  for (std::string s = bytes; !s.empty();) {
    size_t before = s.size();
    PopGrapheme(s);
    ASSERT_LT(s.size(), before);
  }
}

}  // namespace
}  // namespace mv
