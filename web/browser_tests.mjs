// browser_tests.mjs: the page as a phone player meets it: kills, two tabs, return visits, no network, fonts
//
//   node web/browser_tests.mjs SITE_DIR [TEST...]
// SITE_DIR is the test page (build-web/site-test/), whose probes find the game's objects by name.
// Each test runs in a fresh Chromium profile against web/serve.py and prints one line; the run
// ends with "browser_tests: N passed, M failed". KILL_RUNS sets the kill test's runs (20).
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, launchOnProfile, locate, openGame, phone, savedPrefs, savedRecords, seedPrefs, serve, tap,
         waitShown } from './browser.mjs';

const site = process.argv[2];
const only = process.argv.slice(3);
const server = await serve(site);
const url = server.url;
// Any page of the site that is not the game: to read or seed its storage with no game running.
const quiet = url + 'manifest.webmanifest';

// A player who has passed the real-name check and holds enough for the 6000 house.
const richPlayer = { realNameKey: ['i', 10000], moneyKey: ['i', 7000] };

// From the start screen to the house page of the shop.
async function openHouses(page) {
  await tap(page, 'StartBtn');
  await tap(page, 'shopBtn');
  await tap(page, 'houseBtn');
  await waitShown(page, 'houseRoot');
}

// The first house is bought once the frame shows it owned.
async function buyFirstHouse(page) {
  await openHouses(page);
  await tap(page, 'itemBuy');
  await waitShown(page, 'ownedObj');
}

function expectHouseBought(prefs, what) {
  const money = prefs.moneyKey && prefs.moneyKey[1], house = prefs.shopId101 && prefs.shopId101[1];
  if (money !== 1000 || house !== 1000) {
    throw new Error(`${what}: the save holds money ${money} and house ${house}, not 1000 and bought (1000)`);
  }
}

// A purchase, then SIGKILL of the whole browser a second later, then the same profile again:
// the purchase and the sign-in are kept, every run.
async function killKeepsPurchase() {
  const runs = Number(process.env.KILL_RUNS || 20);
  const profile = mkdtempSync(path.join(os.tmpdir(), 'marivelle-kill-'));
  try {
    for (let run = 1; run <= runs; run++) {
      let chrome = await launchOnProfile(profile);
      let context = chrome.browser.contexts()[0];
      const seeder = await context.newPage();
      await seeder.goto(quiet);
      await seedPrefs(seeder, richPlayer);
      const errors = [];
      const page = await openGame(context, url, errors);
      if (run === 1) await tap(page, 'confirmBtn');  // the sign-in stand-in asks on a fresh profile
      await waitShown(page, 'StartBtn');
      if (await locate(page, 'confirmBtn')) throw new Error(`run ${run}: the sign-in was forgotten`);
      await buyFirstHouse(page);
      await page.waitForTimeout(1000);
      await chrome.kill();

      chrome = await launchOnProfile(profile);
      context = chrome.browser.contexts()[0];
      const reader = await context.newPage();
      await reader.goto(quiet);
      const records = await savedRecords(reader);
      expectHouseBought(await savedPrefs(reader), `run ${run}`);
      if (!records['file:login_account.json']) throw new Error(`run ${run}: the sign-in was lost`);
      await chrome.browser.close().catch(() => {});
      await chrome.kill().catch(() => {});
    }
    return `${runs} of ${runs} purchases kept through a SIGKILL 1 s later, the sign-in with them`;
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
}

// A second tab is told the game is open elsewhere; taking the game over there stops the first,
// and what the first bought is in the second.
async function twoTabs() {
  const browser = await launch();
  try {
    const context = await browser.newContext(phone);
    const seeder = await context.newPage();
    await seeder.goto(quiet);
    await seedPrefs(seeder, richPlayer);
    const errors = [];
    const a = await openGame(context, url, errors);
    await tap(a, 'confirmBtn');
    await waitShown(a, 'StartBtn');

    const b = await context.newPage();
    b.on('pageerror', (e) => errors.push(String(e)));
    await b.goto(url);
    await b.waitForSelector('#elsewhere:not([hidden])', { timeout: 30000 });
    const told = (await b.textContent('#elsewhere h2')).trim();
    if (await b.evaluate(() => Module.shownAt !== undefined)) throw new Error('the second tab started the game');

    await buyFirstHouse(a);
    await b.click('#play-here');
    await a.waitForSelector('#elsewhere:not([hidden])', { timeout: 10000 });
    await b.waitForFunction(() => Module.shownAt !== undefined, null, { timeout: 60000 });
    await openHouses(b);
    await waitShown(b, 'ownedObj');  // the house a bought shows owned in b
    expectHouseBought(await savedPrefs(b), 'after the second tab took over');
    if (errors.length) throw new Error('page errors: ' + errors.join('; '));
    return `the second tab said "${told}"; after "在这里玩" it showed the first tab's house, and the first stopped`;
  } finally {
    await browser.close();
  }
}

// Bytes over the network (not those the HTTP cache or the service worker answered): a first
// visit, then a second once the service worker keeps the files, then a visit with no network
// at all that still reaches the tea shop. A profile of its own: Chromium installs no app from
// a private window.
async function returnVisits() {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'marivelle-visits-'));
  const chrome = await launchOnProfile(profile);
  try {
    const context = chrome.browser.contexts()[0];
    const errors = [];
    let bytes = 0, laterFetched = 0;
    context.on('requestfinished', async (request) => {
      const sizes = await request.sizes().catch(() => null);
      if (sizes) bytes += sizes.responseBodySize + sizes.responseHeadersSize;
      if (request.url().includes('/later/')) laterFetched++;
    });
    const first = await openGame(context, url, errors);
    await tap(first, 'confirmBtn');
    await waitShown(first, 'StartBtn');
    await first.evaluate(() => navigator.serviceWorker.ready);
    await first.waitForTimeout(500);
    const installable = await (await context.newCDPSession(first)).send('Page.getInstallabilityErrors');
    const firstBytes = bytes;
    await first.close();

    bytes = 0;
    const second = await openGame(context, url, errors);
    await waitShown(second, 'StartBtn');
    await second.waitForTimeout(500);
    const secondBytes = bytes;
    await second.close();

    await context.setOffline(true);
    const offline = await openGame(context, url, errors);
    await tap(offline, 'StartBtn');
    await waitShown(offline, 'storyBtn');

    const problems = [];
    if (firstBytes > 2.6 * 1048576) problems.push(`the first visit took ${(firstBytes / 1048576).toFixed(2)} MB`);
    if (secondBytes > 20 * 1024) problems.push(`the second visit took ${secondBytes} bytes`);
    if (laterFetched) problems.push(`${laterFetched} later fonts were fetched by a player who typed nothing`);
    if (installable.installabilityErrors.length) {
      problems.push('not installable: ' + installable.installabilityErrors.map((e) => e.errorId).join(', '));
    }
    if (problems.length) throw new Error(problems.join('; '));
    return `first visit ${(firstBytes / 1048576).toFixed(2)} MB, second ${(secondBytes / 1024).toFixed(1)} KB, ` +
           'offline the tea shop opens; installable';
  } finally {
    await chrome.kill().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
  }
}

// The fuller fonts come only once a character outside the first-load font is typed.
async function fontsOnDemand() {
  const browser = await launch();
  try {
    const context = await browser.newContext(phone);
    const fetched = [];
    context.on('request', (r) => { if (r.url().includes('/later/')) fetched.push(r.url()); });
    const errors = [];
    const page = await openGame(context, url, errors);
    await tap(page, 'confirmBtn');
    await waitShown(page, 'RealNamePanel');
    const first = await page.evaluate(() => Module.site.firstChars);
    const common = [...first].find((c) => c >= '\u4e00' && c <= '\u9fff');
    // A GB2312 character the game's own texts never use.
    const rare = [...'鑫淼犇焱垚'].find((c) => !first.includes(c));
    await tap(page, 'nameField');
    await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'text-input');
    await page.keyboard.insertText(common);
    await page.waitForTimeout(1500);
    if (fetched.length) throw new Error(`'${common}', of the first-load font, fetched the fuller fonts`);
    await page.keyboard.insertText(rare);
    await page.waitForFunction(() => Module.fullerFonts === true, null, { timeout: 30000 });
    return `nothing fetched for '${common}'; '${rare}' fetched ${fetched.length} fuller fonts, and the game took them`;
  } finally {
    await browser.close();
  }
}

// A browser that refuses every write (storage full or blocked): the store reports it, as a
// failing SQLite store does, and the game tells the player.
async function refusedWrites() {
  const browser = await launch();
  try {
    const context = await browser.newContext(phone);
    const seeder = await context.newPage();
    await seeder.goto(quiet);
    await seedPrefs(seeder, richPlayer);
    await context.addInitScript(() => {
      if (location.pathname !== '/') return;
      const transaction = IDBDatabase.prototype.transaction;
      IDBDatabase.prototype.transaction = function (stores, mode, options) {
        if (mode === 'readwrite') throw new DOMException('the quota is used up', 'QuotaExceededError');
        return transaction.call(this, stores, mode, options);
      };
    });
    const errors = [];
    const page = await openGame(context, url, errors);
    await tap(page, 'confirmBtn');
    await tap(page, 'StartBtn');
    await waitShown(page, 'storyBtn');
    await waitShown(page, 'ErrorObj(Clone)');
    const losing = await page.evaluate(() => Module.saves.failing());
    if (!losing) throw new Error('the page does not report its failing saves');
    return 'the tea shop told the player that progress is not being saved';
  } finally {
    await browser.close();
  }
}

const tests = { killKeepsPurchase, twoTabs, returnVisits, fontsOnDemand, refusedWrites };
let passed = 0, failed = 0;
for (const [name, test] of Object.entries(tests)) {
  if (only.length && !only.includes(name)) continue;
  const start = Date.now();
  try {
    const said = await test();
    passed++;
    console.log(`browser_tests: ${name}: ok (${((Date.now() - start) / 1000).toFixed(1)} s): ${said}`);
  } catch (e) {
    failed++;
    console.log(`browser_tests: ${name}: FAILED: ${e.message}`);
  }
}
server.stop();
console.log(`browser_tests: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
