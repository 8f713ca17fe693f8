// page_busy.mjs: how busy the game keeps a phone page's main thread, on a still screen and in the tea shop
//
//   node bench/page_busy.mjs SITE_DIR [SECONDS]
// SITE_DIR is the test page (build-web/site-test/): its probes find the buttons it taps.
// A phone-shaped page (390 x 844 CSS pixels, device pixel ratio 3, touch, CPU unthrottled) in
// headless Chromium. The share is the growth of Chrome's TaskDuration (Performance.getMetrics:
// the time the renderer's main thread spent running tasks) over SECONDS of wall time (10), on
// the first sign-in panel and then in the tea shop with its customers. Prints one line each
// and the canvas's drawn size. Chromium is the one on PATH, or $CHROMIUM; Playwright is the
// page tests' own, under web/ (cd web && npm ci).
import { launch, serve, locate, tap } from '../web/browser.mjs';

const site = process.argv[2];
const seconds = Number(process.argv[3] || 10);
if (!site) {
  console.error('usage: node bench/page_busy.mjs SITE_DIR [SECONDS]');
  process.exit(2);
}

const server = await serve(site);
const browser = await launch();
const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                           isMobile: true, hasTouch: true, locale: 'zh-CN' });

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
  await page.goto(server.url);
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
server.stop();
process.exit(failed ? 1 : 0);
