// dom_text_input.h: a page's <input> element over the focused text field, for IMEs and phone keyboards
#pragma once
#ifdef __EMSCRIPTEN__
#include <string>

namespace mv::web {

// Shows the element over the box (display pixels of the canvas) and focuses it.
void ShowTextInput();
void PlaceTextInput(float x, float y, float width, float height);
void HideTextInput();
// What was committed since the last call: text (IME compositions only once finished),
// backspaces pressed on the empty element and whether Enter was pressed. The composition in
// progress goes to InputField::composition.
void TakeTextInput(std::string& text, int& backspaces, bool& enter);

}  // namespace mv::web
#endif
