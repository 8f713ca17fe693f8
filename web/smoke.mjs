// smoke.mjs: plays the web page's first launch in headless Chromium and checks a new tab keeps the progress
//
//   node web/smoke.mjs SITE_DIR [SCREENSHOT_DIR]
// SITE_DIR is the test page (build-web/site-test/), whose probes find the game's objects by name.
// Sign-in, the real-name panel with typed Chinese text (its last character still composing, and
// shown so in the field, when the next field is tapped), start, the tea shop; a new tab must keep all that, and level 1 played
// by taps there must survive the tab closed right after. Prints the load time and the frame rate
// in the tea shop. Chromium is the one on PATH, or $CHROMIUM.
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { launch, locate, openGame, phone, savedPrefs, serve, tap, waitHidden, waitShown } from './browser.mjs';

const site = process.argv[2];
const shots = process.argv[3];
if (shots) mkdirSync(shots, { recursive: true });

const server = await serve(site);
const browser = await launch();
const context = await browser.newContext(phone);
let failed = false;
const errors = [];

async function openPage() {
  const page = await openGame(context, server.url, errors);
  return { page, shownAt: await page.evaluate(() => Module.shownAt) };
}

// The input field's text, what its label shows and whether it has the focus, read back from the game.
async function fieldText(page, name) {
  const answer = await page.evaluate((n) => Module.ccall('marivelle_field_text', 'string', ['string'], [n]), name);
  if (!answer) throw new Error(`no input field '${name}' shown`);
  const [text, shown, focused] = answer.split('\n');
  return { text, shown, focused: focused === '1' };
}

// Taps the field and waits until the game has given it the focus and the page's text element
// holds the focus.
async function focusField(page, name) {
  await tap(page, name);
  const end = Date.now() + 10000;
  while (!(await fieldText(page, name)).focused ||
         !(await page.evaluate(() => document.activeElement && document.activeElement.id === 'text-input'))) {
    if (Date.now() > end) throw new Error(`'${name}' did not take the focus`);
    await page.waitForTimeout(20);
  }
}

// Waits until the game's field holds the text and its label shows it (the caret may follow).
async function expectField(page, name, text) {
  const end = Date.now() + 5000;
  for (;;) {
    const field = await fieldText(page, name);
    if (field.text === text && field.shown.startsWith(text)) return;
    if (Date.now() > end) throw new Error(`'${name}' holds '${field.text}' and shows '${field.shown}', not '${text}'`);
    await page.waitForTimeout(50);
  }
}

async function typeInto(page, name, text) {
  await focusField(page, name);
  await page.keyboard.insertText(text);
  await expectField(page, name, text);
}

async function framesPerSecond(page, seconds) {
  return page.evaluate((s) => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const tick = (now) => {
      frames++;
      if (now - start < s * 1000) requestAnimationFrame(tick);
      else resolve(frames * 1000 / (now - start));
    };
    requestAnimationFrame(tick);
  }), seconds);
}

async function shot(page, name) {
  if (shots) await page.screenshot({ path: path.join(shots, name + '.png') });
}

try {
  const first = await openPage();
  // The sign-in stand-in asks first, on a fresh browser.
  await tap(first.page, 'confirmBtn');
  await waitShown(first.page, 'StartBtn');
  console.log(`smoke: start screen shown ${Math.round(first.shownAt)} ms after the page started loading`);
  await shot(first.page, '1-start');

  // The real-name panel: a Chinese name through the page's text element, its last character
  // still being composed by the input method when the number field is tapped (the tap commits
  // it, to the name), then the number.
  await waitShown(first.page, 'RealNamePanel');
  await typeInto(first.page, 'nameField', '张小');
  const ime = await context.newCDPSession(first.page);
  await ime.send('Input.imeSetComposition', { text: '星', selectionStart: 1, selectionEnd: 1 });
  // The composition shows in the field (underlined) while it is not yet the field's text.
  const composingEnd = Date.now() + 5000;
  for (;;) {
    const field = await fieldText(first.page, 'nameField');
    if (field.text === '张小' && field.shown.startsWith('张小星')) break;
    if (Date.now() > composingEnd) throw new Error(`while composing, the field holds '${field.text}' and shows '${field.shown}'`);
    await first.page.waitForTimeout(50);
  }
  await first.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  await shot(first.page, '2-composing');
  await focusField(first.page, 'cardFidld');
  await expectField(first.page, 'nameField', '张小星');
  await first.page.keyboard.insertText('11010519491231002X');
  await expectField(first.page, 'cardFidld', '11010519491231002X');
  // Two animation frames: the canvas has drawn the text before the screenshot.
  await first.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  await shot(first.page, '2-real-name');
  // The name field, left for the number, keeps its text.
  if ((await fieldText(first.page, 'nameField')).shown !== '张小星') throw new Error('the name field lost its text');
  await tap(first.page, 'checkBtn');
  await waitHidden(first.page, 'RealNamePanel');

  await tap(first.page, 'StartBtn');
  await waitShown(first.page, 'storyBtn');
  await first.page.waitForTimeout(500);
  const fps = await framesPerSecond(first.page, 3);
  console.log(`smoke: tea shop at ${fps.toFixed(1)} frames a second`);
  await shot(first.page, '3-tea-shop');

  // The offline earnings are collected and kept: the stored money is what a new tab shows.
  await tap(first.page, 'moneyBtn');
  await first.page.waitForTimeout(500);
  const money = (await savedPrefs(first.page)).moneyKey;
  await first.page.close();

  // A new tab: no real-name panel again, and start now leads to the story and level 1.
  const second = await openPage();
  await waitShown(second.page, 'StartBtn');
  await second.page.waitForTimeout(300);
  if (await locate(second.page, 'RealNamePanel')) throw new Error('the real-name panel came back after a reload');
  const kept = (await savedPrefs(second.page)).moneyKey;
  if (!money || JSON.stringify(kept) !== JSON.stringify(money)) throw new Error('the money was not kept');
  await tap(second.page, 'StartBtn');
  await tap(second.page, 'lvBtn');
  await tap(second.page, 'wxBtn');
  await waitShown(second.page, 'WinText');
  await shot(second.page, '4-level-1-passed');
  // Closed at once: what the game acknowledged must already be kept.
  await second.page.close();

  const third = await openPage();
  await waitShown(third.page, 'StartBtn');
  const progress = await savedPrefs(third.page);
  if (!progress.PassLeveKey11 || progress.PassLeveKey11[1] !== 1) throw new Error('level 1 was not kept');
  console.log('smoke: new tabs kept the money, the real-name answer and level 1');
} catch (e) {
  failed = true;
  console.error('smoke: FAILED: ' + e.message);
}
if (errors.length) console.error('smoke: page errors:\n  ' + errors.join('\n  '));
await browser.close();
server.stop();
process.exit(failed ? 1 : 0);
