// browser.mjs: what the browser tests share: the site's server, Chromium, and taps on the game's objects by name
import { spawn, execFileSync } from 'node:child_process';
import path from 'node:path';
import { chromium } from 'playwright-core';

const here = path.dirname(new URL(import.meta.url).pathname);

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('which', [name]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

// web/serve.py on a free port; resolves to { url, stop }.
export async function serve(site) {
  const server = spawn('/usr/bin/python3', [path.join(here, 'serve.py'), site, '0']);
  const port = await new Promise((resolve, reject) => {
    server.stdout.on('data', (d) => { const m = /localhost:(\d+)/.exec(d.toString()); if (m) resolve(m[1]); });
    server.on('exit', (code) => reject(new Error('the server stopped: ' + code)));
  });
  return { url: `http://localhost:${port}/`, stop: () => server.kill() };
}

// Chromium refuses to start as root without --no-sandbox; nobody else gets it.
export const chromiumArgs = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--disable-quic', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
  ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])];

export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
                       locale: 'zh-CN' };

export function launch() {
  return chromium.launch({ executablePath: findChromium(), headless: true, args: chromiumArgs, chromiumSandbox: false });
}

// A Chromium process of our own on a profile folder, so a test can SIGKILL it as a phone's
// system would; resolves to { browser, kill }.
export async function launchOnProfile(profile) {
  const proc = spawn(findChromium(), [...chromiumArgs, '--headless=new', '--remote-debugging-port=0',
                                      `--user-data-dir=${profile}`, 'about:blank'],
                     { detached: true, stdio: ['ignore', 'ignore', 'pipe'] });
  const endpoint = await new Promise((resolve, reject) => {
    let text = '';
    proc.stderr.on('data', (d) => {
      text += d.toString();
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (m) resolve(m[1]);
    });
    proc.on('exit', (code) => reject(new Error('chromium stopped: ' + code + '\n' + text)));
  });
  const browser = await chromium.connectOverCDP(endpoint);
  const exited = new Promise((resolve) => proc.on('exit', resolve));
  return {
    browser,
    // The whole process group, at once: the browser and its renderers get no chance to write.
    kill: async () => { process.kill(-proc.pid, 'SIGKILL'); await exited; },
  };
}

// Opens the game and waits until it has drawn; errors on the page are collected in `errors`.
export async function openGame(context, url, errors, timeout = 60000) {
  const page = await context.newPage();
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.goto(url);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.shownAt !== undefined, null, { timeout });
  return page;
}

// The centre of a shown object in CSS pixels, or null. Screens are told by a button of theirs:
// StartBtn the start screen, storyBtn the tea shop, lvBtn the story, WinText the result.
export async function locate(page, name) {
  return page.evaluate((n) => {
    const at = Module.ccall('marivelle_locate', 'string', ['string'], [n]);
    if (!at) return null;
    const [x, y] = at.split(' ').map(Number);
    const c = Module.canvas, box = c.getBoundingClientRect();
    return { x: box.left + x * box.width / c.width, y: box.top + y * box.height / c.height };
  }, name);
}

export async function waitShown(page, name, timeout = 10000) {
  const end = Date.now() + timeout;
  for (;;) {
    const at = await locate(page, name);
    if (at) return at;
    if (Date.now() > end) throw new Error(`'${name}' did not show`);
    await page.waitForTimeout(50);
  }
}

export async function waitHidden(page, name, timeout = 10000) {
  const end = Date.now() + timeout;
  while (await locate(page, name)) {
    if (Date.now() > end) throw new Error(`'${name}' did not go`);
    await page.waitForTimeout(50);
  }
}

// A screen that has just opened refuses presses for a moment, as the scripted runs wait too.
// Pages without touch (a profile's own Chromium) are clicked.
const touches = new WeakMap();
export async function tap(page, name) {
  await waitShown(page, name);
  await page.waitForFunction(() => !Module.ccall('marivelle_presses_locked', 'number', [], []), null,
                             { timeout: 10000, polling: 20 });
  const at = await waitShown(page, name);
  if (!touches.has(page)) touches.set(page, await page.evaluate(() => navigator.maxTouchPoints > 0));
  if (touches.get(page)) await page.touchscreen.tap(at.x, at.y);
  else await page.mouse.click(at.x, at.y);
}

// The saved game's records as the page keeps them in IndexedDB ('prefs:marivelle.prefs' is the
// settings store's JSON, 'file:NAME' a save-folder file), read from any page of the site.
export async function savedRecords(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('marivelle', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('saves');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const out = {};
      const request = open.result.transaction('saves', 'readonly').objectStore('saves').openCursor();
      request.onsuccess = () => {
        const cursor = request.result;
        if (!cursor) { open.result.close(); return resolve(out); }
        out[cursor.key] = typeof cursor.value === 'string' ? cursor.value : '(bytes)';
        cursor.continue();
      };
      request.onerror = () => reject(request.error);
    };
  }));
}

export async function savedPrefs(page) {
  const text = (await savedRecords(page))['prefs:marivelle.prefs'];
  return text ? JSON.parse(text) : {};
}

// Replaces the settings store's record before the game starts (from a page of the site that is
// not the game), keeping the save folder's files.
export async function seedPrefs(page, prefs) {
  await page.evaluate((text) => new Promise((resolve, reject) => {
    const open = indexedDB.open('marivelle', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('saves');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const tx = open.result.transaction('saves', 'readwrite', { durability: 'strict' });
      tx.objectStore('saves').put(text, 'prefs:marivelle.prefs');
      tx.oncomplete = () => { open.result.close(); resolve(); };
      tx.onabort = () => reject(tx.error);
    };
  }), JSON.stringify(prefs));
}
