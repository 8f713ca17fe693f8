// page_busy.mjs: how busy the game keeps a phone page's main thread, on a still screen and in the tea shop
//
//   node bench/page_busy.mjs SITE_DIR [SECONDS]
// A phone-shaped page (390 x 844 CSS pixels, device pixel ratio 3, touch, CPU unthrottled) in
// headless Chromium. The share is the growth of Chrome's TaskDuration (Performance.getMetrics:
// the time the renderer's main thread spent running tasks) over SECONDS of wall time (10), on
// the first sign-in panel and then in the tea shop with its customers. Prints one line each
// and the canvas's drawn size. Chromium is the one on PATH, or $CHROMIUM.
import { spawn, execFileSync } from 'node:child_process';
import path from 'node:path';
import { createRequire } from 'node:module';

const here = path.dirname(new URL(import.meta.url).pathname);
// Playwright is the page tests' own, installed under web/ (cd web && npm ci).
const { chromium } = createRequire(path.join(here, '..', 'web', 'package.json'))('playwright-core');
const site = process.argv[2];
const seconds = Number(process.argv[3] || 10);
if (!site) {
  console.error('usage: node bench/page_busy.mjs SITE_DIR [SECONDS]');
  process.exit(2);
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('which', [name]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

const server = spawn('/usr/bin/python3', [path.join(here, '..', 'web', 'serve.py'), site, '0']);
const port = await new Promise((resolve, reject) => {
  server.stdout.on('data', (d) => { const m = /localhost:(\d+)/.exec(d.toString()); if (m) resolve(m[1]); });
  server.on('exit', (code) => reject(new Error('the server stopped: ' + code)));
});

// As the smoke test starts it: --no-sandbox only for root, who cannot start it otherwise.
const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
              '--no-first-run', '--disable-quic', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args, chromiumSandbox: false });
const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                           isMobile: true, hasTouch: true, locale: 'zh-CN' });

async function locate(page, name) {
  return page.evaluate((n) => {
    const at = Module.ccall('marivelle_locate', 'string', ['string'], [n]);
    if (!at) return null;
    const [x, y] = at.split(' ').map(Number);
    const c = Module.canvas, box = c.getBoundingClientRect();
    return { x: box.left + x * box.width / c.width, y: box.top + y * box.height / c.height };
  }, name);
}

async function tap(page, name) {
  const end = Date.now() + 15000;
  let at;
  while (!(at = await locate(page, name))) {
    if (Date.now() > end) throw new Error(`'${name}' did not show`);
    await page.waitForTimeout(50);
  }
  await page.waitForFunction(() => !Module.ccall('marivelle_presses_locked', 'number', [], []), null,
                             { timeout: 10000, polling: 20 });
  await page.touchscreen.tap(at.x, at.y);
}

// The main thread's busy share over the next `seconds`, from Chrome's own task accounting.
async function busyShare(cdp, seconds) {
  const taskSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics
    .find((m) => m.name === 'TaskDuration').value;
  const before = await taskSeconds();
  const start = process.hrtime.bigint();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const wall = Number(process.hrtime.bigint() - start) / 1e9;
  return (await taskSeconds() - before) / wall;
}

let failed = false;
try {
  const page = await context.newPage();
  // The real-name panel is for another test: this player has answered it.
  await page.addInitScript(() => {
    if (!localStorage.getItem('marivelle.prefs')) localStorage.setItem('marivelle.prefs', '{"realNameKey":["i",10000]}');
  });
  await page.goto(`http://localhost:${port}/`);
  await page.waitForFunction(() => Module.shownAt !== undefined, null, { timeout: 60000 });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable', { timeDomain: 'threadTicks' });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await locate(page, 'confirmBtn');
  await page.waitForTimeout(1000);  // the fuller fonts arrive and settle
  const size = await page.evaluate(() => `${Module.canvas.width}x${Module.canvas.height}`);
  const still = await busyShare(cdp, seconds);
  console.log(`page_busy: still screen (sign-in panel): ${(still * 100).toFixed(1)} % of the main thread busy ` +
              `(canvas ${size} for 390x844 CSS px at DPR 3)`);
  await tap(page, 'confirmBtn');
  await tap(page, 'StartBtn');
  const end = Date.now() + 15000;
  while (!(await locate(page, 'storyBtn'))) {
    if (Date.now() > end) throw new Error('the tea shop did not open');
    await page.waitForTimeout(50);
  }
  await page.waitForTimeout(1000);
  const tea = await busyShare(cdp, seconds);
  console.log(`page_busy: tea shop (customers in): ${(tea * 100).toFixed(1)} % of the main thread busy`);
  if (process.env.PAGE_BUSY_SHOT) await page.screenshot({ path: process.env.PAGE_BUSY_SHOT });
} catch (e) {
  failed = true;
  console.error('page_busy: FAILED: ' + e.message);
}
await browser.close();
server.kill();
process.exit(failed ? 1 : 0);
