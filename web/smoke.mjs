// smoke.mjs: plays the web page's first launch in headless Chromium and checks a new tab keeps the progress
//
//   node web/smoke.mjs SITE_DIR [SCREENSHOT_DIR]
// Sign-in, the real-name panel with typed Chinese text (its last character still composing when
// the next field is tapped), start, the tea shop; a new tab must keep all that, and level 1 played
// by taps there must survive the tab closed right after. Prints the load time, the frame rate in
// the tea shop and the bytes sent. Chromium is the one on PATH, or
// $CHROMIUM.
import { spawn, execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

const site = process.argv[2];
const shots = process.argv[3];
if (shots) mkdirSync(shots, { recursive: true });

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('which', [name]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

const server = spawn('/usr/bin/python3', [path.join(path.dirname(new URL(import.meta.url).pathname), 'serve.py'), site, '0']);
const port = await new Promise((resolve, reject) => {
  server.stdout.on('data', (d) => { const m = /localhost:(\d+)/.exec(d.toString()); if (m) resolve(m[1]); });
  server.on('exit', (code) => reject(new Error('the server stopped: ' + code)));
});
const url = `http://localhost:${port}/`;

// Chromium refuses to start as root without --no-sandbox; nobody else gets it.
const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
              '--no-first-run', '--disable-quic', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args, chromiumSandbox: false });
const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
                                           isMobile: true, hasTouch: true, locale: 'zh-CN' });
let failed = false;
const errors = [];

async function openPage() {
  const page = await context.newPage();
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  let bytes = 0;
  page.on('response', async (r) => { bytes += Number((await r.allHeaders())['content-length'] || 0); });
  await page.goto(url);
  await page.waitForFunction(() => Module.shownAt !== undefined, null, { timeout: 60000 });
  const shownAt = await page.evaluate(() => Module.shownAt);
  return { page, shownAt, bytes: () => bytes };
}

// The centre of a shown object in CSS pixels, or null. Screens are told by a button of theirs:
// StartBtn the start screen, storyBtn the tea shop, lvBtn the story, WinText the result.
async function locate(page, name) {
  return page.evaluate((n) => {
    const at = Module.ccall('marivelle_locate', 'string', ['string'], [n]);
    if (!at) return null;
    const [x, y] = at.split(' ').map(Number);
    const c = Module.canvas, box = c.getBoundingClientRect();
    return { x: box.left + x * box.width / c.width, y: box.top + y * box.height / c.height };
  }, name);
}

async function waitShown(page, name, timeout = 10000) {
  const end = Date.now() + timeout;
  for (;;) {
    const at = await locate(page, name);
    if (at) return at;
    if (Date.now() > end) throw new Error(`'${name}' did not show`);
    await page.waitForTimeout(50);
  }
}

async function waitHidden(page, name, timeout = 10000) {
  const end = Date.now() + timeout;
  while (await locate(page, name)) {
    if (Date.now() > end) throw new Error(`'${name}' did not go`);
    await page.waitForTimeout(50);
  }
}

// A screen that has just opened refuses presses for a moment, as the scripted runs wait too.
async function tap(page, name) {
  await waitShown(page, name);
  await page.waitForFunction(() => !Module.ccall('marivelle_presses_locked', 'number', [], []), null,
                             { timeout: 10000, polling: 20 });
  const at = await waitShown(page, name);
  await page.touchscreen.tap(at.x, at.y);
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
  const money = await first.page.evaluate(() => JSON.parse(localStorage.getItem('marivelle.prefs')).moneyKey);
  console.log(`smoke: ${(first.bytes() / 1048576).toFixed(2)} MB sent for the first tab`);
  await first.page.close();

  // A new tab: no real-name panel again, and start now leads to the story and level 1.
  const second = await openPage();
  await waitShown(second.page, 'StartBtn');
  await second.page.waitForTimeout(300);
  if (await locate(second.page, 'RealNamePanel')) throw new Error('the real-name panel came back after a reload');
  const kept = await second.page.evaluate(() => JSON.parse(localStorage.getItem('marivelle.prefs')).moneyKey);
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
  const progress = await third.page.evaluate(() => JSON.parse(localStorage.getItem('marivelle.prefs')));
  if (!progress.PassLeveKey11 || progress.PassLeveKey11[1] !== 1) throw new Error('level 1 was not kept');
  const fuller = await third.page.waitForFunction(() => Module.fullerFonts === true, null, { timeout: 30000 })
    .then(() => true, () => false);
  if (!fuller) throw new Error('the fuller fonts did not load');
  console.log('smoke: new tabs kept the money, the real-name answer and level 1; the fuller fonts loaded');
} catch (e) {
  failed = true;
  console.error('smoke: FAILED: ' + e.message);
}
if (errors.length) console.error('smoke: page errors:\n  ' + errors.join('\n  '));
await browser.close();
server.kill();
process.exit(failed ? 1 : 0);
