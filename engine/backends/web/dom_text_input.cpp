// dom_text_input.cpp: a page's <input> element over the focused text field, for IMEs and phone keyboards
//
// The element stays empty: each committed piece of text is queued for the game and cleared, so
// the game's own field holds the text and draws it. A composition in progress stays in the
// element, which is all but transparent, until it ends; the game's field shows it meanwhile
// (InputField::composition), underlined. Text that needs more characters than the first-load
// font holds tells the page to fetch the fuller fonts (web/page.js).
#ifdef __EMSCRIPTEN__
#include "engine/backends/web/dom_text_input.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/ui/input_field.h"

EM_JS(void, mv_text_show, (), {
  let el = Module.textInput;
  if (!el) {
    el = document.createElement('input');
    el.type = 'text';
    el.id = 'text-input';
    el.autocomplete = 'off';
    el.setAttribute('autocapitalize', 'off');
    el.setAttribute('enterkeyhint', 'done');
    el.style.cssText = 'position:absolute;opacity:0.01;border:0;padding:0;margin:0;' +
                       'background:transparent;color:transparent;caret-color:transparent;' +
                       'font-size:16px;outline:none;z-index:2';
    Module.textQueue = {text: "", backspaces: 0, enter: false, composing: ""};
    const q = Module.textQueue;
    const needFonts = (text) => { if (Module.fonts) Module.fonts.need(text); };
    const commit = () => {
      q.text += Array.from(el.value).filter((c) => c >= " ").join("");  // no line breaks
      q.composing = "";
      needFonts(q.text);
      el.value = "";
    };
    el.addEventListener('input', (e) => { if (!e.isComposing) commit(); });
    el.addEventListener('compositionupdate', (e) => { q.composing = e.data || ""; needFonts(q.composing); });
    el.addEventListener('compositionend', commit);
    // A press anywhere else on the page commits a composition in progress before the game sees
    // the press, so the text arrives in the press's frame and goes to the field it was typed for.
    // The canvas's touch handlers keep the element focused through the press, and the text left
    // composing in it would be cleared away when the next frame hides it. Capture phase, and
    // pointerdown: ahead of the canvas's own touch and mouse listeners.
    document.addEventListener('pointerdown', (e) => {
      if (e.target === el || !el.value) return;
      el.blur();  // the browser ends the composition, committing it
      commit();
    }, true);
    el.addEventListener('keydown', (e) => {
      if (e.isComposing || e.keyCode === 229) return;
      if (e.key === 'Backspace' && !el.value) { q.backspaces++; e.preventDefault(); }
      else if (e.key === 'Enter') { commit(); q.enter = true; e.preventDefault(); }
    });
    (Module.canvas.parentElement || document.body).appendChild(el);
    Module.textInput = el;
  }
  el.style.display = 'block';
  el.focus({preventScroll: true});
});

EM_JS(void, mv_text_place, (float x, float y, float w, float h), {
  const el = Module.textInput;
  if (!el) return;
  // Display pixels are the canvas's drawing-buffer pixels; the element is placed in CSS pixels.
  const c = Module.canvas;
  const sx = c.clientWidth / c.width, sy = c.clientHeight / c.height;
  el.style.left = (c.offsetLeft + x * sx) + 'px';
  el.style.top = (c.offsetTop + y * sy) + 'px';
  el.style.width = Math.max(1, w * sx) + 'px';
  el.style.height = Math.max(1, h * sy) + 'px';
  // A tap on the canvas (moving to another field) takes the focus away; the field wants it.
  if (document.activeElement !== el) el.focus({preventScroll: true});
});

EM_JS(void, mv_text_hide, (), {
  const el = Module.textInput;
  if (!el) return;
  el.value = "";
  if (Module.textQueue) Module.textQueue.composing = "";
  el.blur();
  el.style.display = 'none';
});

EM_JS(char*, mv_text_composing, (), {
  const text = Module.textQueue ? Module.textQueue.composing : "";
  if (!text) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

EM_JS(char*, mv_text_take, (int* backspaces, int* enter), {
  const q = Module.textQueue;
  if (!q) return 0;
  HEAP32[backspaces >> 2] = q.backspaces;
  HEAP32[enter >> 2] = q.enter ? 1 : 0;
  const text = q.text;
  q.text = ""; q.backspaces = 0; q.enter = false;
  if (!text) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

namespace mv::web {

void ShowTextInput() { mv_text_show(); }
void PlaceTextInput(float x, float y, float width, float height) { mv_text_place(x, y, width, height); }
void HideTextInput() { mv_text_hide(); }

void TakeTextInput(std::string& text, int& backspaces, bool& enter) {
  int back = 0, pressed = 0;
  if (char* taken = mv_text_take(&back, &pressed)) {
    text += taken;
    std::free(taken);
  }
  backspaces += back;
  enter = enter || pressed;
  char* composing = mv_text_composing();
  InputField::composition = composing ? composing : "";
  std::free(composing);
}

}  // namespace mv::web
#endif
