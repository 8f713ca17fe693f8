// input_field_test.cpp: focus, typing in characters, backspace, ending the edit and the caret
#include "engine/ui/input_field.h"

#include <gtest/gtest.h>

#include "engine/ui/label.h"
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

TEST(Utf8Test, LengthPrefixAndPopBack) {
  struct { const char* s; int length; int cut; const char* prefix; const char* popped; } cases[] = {
      {"", 0, 2, "", ""},
      {"abc", 3, 2, "ab", "ab"},
      {"奶茶店", 3, 2, "奶茶", "奶茶"},
      {"a🧋b", 3, 2, "a🧋", "a🧋"},
      {"🧋", 1, 0, "", ""},
  };
  for (auto c : cases) {
    EXPECT_EQ(Utf8Length(c.s), c.length) << c.s;
    EXPECT_EQ(Utf8Prefix(c.s, c.cut), c.prefix) << c.s;
    std::string s = c.s;
    Utf8PopBack(s);
    EXPECT_EQ(s, c.popped) << c.s;
  }
}

}  // namespace
}  // namespace mv
