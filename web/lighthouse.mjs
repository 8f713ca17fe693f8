// lighthouse.mjs: Lighthouse's mobile audit of the built page, run on Debian's Chromium
//
//   node web/lighthouse.mjs SITE_DIR [RUNS]
// Serves the site with web/serve.py and audits a first visit (an empty profile) RUNS times
// (3), printing each run's performance and accessibility scores and the timings behind them,
// then the medians.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import { chromiumArgs, findChromium, serve } from './browser.mjs';

const site = process.argv[2];
const runs = Number(process.argv[3] || 3);
const server = await serve(site);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const results = [];
for (let run = 1; run <= runs; run++) {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'marivelle-lighthouse-'));
  const chrome = await chromeLauncher.launch({
    chromePath: findChromium(), userDataDir: profile,
    chromeFlags: [...chromiumArgs.filter((f) => !f.startsWith('--use-angle')), '--headless=new'],
  });
  try {
    const { lhr } = await lighthouse(server.url, { port: chrome.port, output: 'json', logLevel: 'error',
                                                   onlyCategories: ['performance', 'accessibility'] });
    const ms = (id) => lhr.audits[id].numericValue;
    const r = {
      performance: Math.round(lhr.categories.performance.score * 100),
      accessibility: Math.round(lhr.categories.accessibility.score * 100),
      fcp: ms('first-contentful-paint'), lcp: ms('largest-contentful-paint'), tbt: ms('total-blocking-time'),
      tti: ms('interactive'), longTasks: lhr.audits['long-tasks']?.details?.items?.length ?? 0,
    };
    results.push(r);
    if (process.env.LIGHTHOUSE_TASKS) {
      for (const t of lhr.audits['long-tasks'].details.items) {
        console.log(`  long task at ${Math.round(t.startTime)} ms: ${Math.round(t.duration)} ms (${t.url})`);
      }
    }
    const failed = Object.values(lhr.audits).filter((a) => a.score === 0 && a.scoreDisplayMode === 'binary'
      && lhr.categories.accessibility.auditRefs.some((ref) => ref.id === a.id)).map((a) => a.id);
    console.log(`lighthouse: run ${run}: performance ${r.performance}, accessibility ${r.accessibility}` +
                `${failed.length ? ' (failing: ' + failed.join(', ') + ')' : ''}; FCP ${(r.fcp / 1000).toFixed(1)} s,` +
                ` LCP ${(r.lcp / 1000).toFixed(1)} s, TBT ${Math.round(r.tbt)} ms, TTI ${(r.tti / 1000).toFixed(1)} s,` +
                ` ${r.longTasks} long tasks`);
  } finally {
    await chrome.kill();
    rmSync(profile, { recursive: true, force: true });
  }
}
const m = (k) => median(results.map((r) => r[k]));
console.log(`lighthouse: median of ${runs}: performance ${m('performance')}, accessibility ${m('accessibility')}, ` +
            `LCP ${(m('lcp') / 1000).toFixed(1)} s, TBT ${Math.round(m('tbt'))} ms, TTI ${(m('tti') / 1000).toFixed(1)} s`);
server.stop();
