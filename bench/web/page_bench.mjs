// The page's measurements in headless Chromium, as medians: page load to the first drawn frame (a new
// profile each time), the frame of a full board (100 buildings; the game's step, the drawing and the
// present, as the game measures them), one copy of the save to IndexedDB and the bytes an hour of it
// writes there. Then the full board's frame rate and the browser's CPU idle and with the pointer
// moving, drawn in batches and call by call (?batch=0); with --before, the same of another build of the
// page (an older one) in the same run, each one's sessions in turn.
//
//   node bench/web/page_bench.mjs --server PATH/cityloom-timeserver --page DIR [--runs 5] [--before DIR]
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const require = createRequire(new URL('../../tests/web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');
const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, word, i, all) => (word.startsWith('--') ? [...pairs, [word.slice(2), all[i + 1]]] : pairs), []));
const runs = Number(args.runs || 5);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// A time server for the page in `dir`; its address with the test hook opened.
const servers = [];
async function serve(dir) {
  const server = spawn(args.server, ['--port', '0', '--page', dir], { stdio: ['ignore', 'pipe', 'inherit'] });
  servers.push(server);
  const timeUrl = await new Promise((resolve) => {
    let text = '';
    server.stdout.on('data', (d) => {
      text += d;
      if (text.includes('\n')) resolve(text.split('\n')[0].trim());
    });
  });
  return timeUrl.replace(/\/Load_Time\.php$/, '/?test');
}
const pageUrl = await serve(args.page);
const beforeUrl = args.before ? await serve(args.before) : null;

async function session(fn, url = pageUrl) {
  const profile = mkdtempSync(join(tmpdir(), 'cityloom-bench-'));
  const browser = await puppeteer.launch({
    executablePath: args.chromium || '/usr/bin/chromium', headless: true, userDataDir: profile,
    args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 540, height: 960 });
    let firstFrame = () => {};
    page.on('console', (m) => m.text().includes('first frame presented') && firstFrame());
    const load = async () => {
      const shown = new Promise((r) => (firstFrame = r));
      const start = performance.now();
      await page.goto(url);
      await shown;
      return performance.now() - start;
    };
    const query = (q) => page.evaluate((q) => {
      const p = Module.ccall('cityloom_query', 'number', ['string'], [q]);
      const t = Module.UTF8ToString(p);
      Module._free(p);
      return JSON.parse(t);
    }, q);
    // CPU seconds of the renderer and GPU processes so far, from the browser itself.
    const cdp = await browser.target().createCDPSession();
    const cpu = async () => {
      const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
      return processInfo.filter((p) => p.type === 'renderer' || p.type === 'GPU').reduce((t, p) => t + p.cpuTime, 0);
    };
    return await fn({ page, load, query, cpu });
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const note = (what) => process.stderr.write(`page_bench: ${what}\n`);
const loads = [];
for (let k = 0; k < runs; ++k) loads.push(await session(({ load }) => load()));

// Loads the page with a full board of 100 buildings.
async function fullBoard(page, load, query) {
  await load();
  let layout = [];
  for (let k = 0; k < 100; ++k) layout.push(`${k % 10}.${Math.floor(k / 10)}.${1 + ((k * 7) % 50)}`);
  // Stored, committed by the next frame, then the game held still while the save is copied, so the
  // board does not write its own layout over it before the reload.
  await query(`pref set TileListQuarrytop string ${layout.join(',')}`);
  await query('pref set ObjChildCountQuarrytop int 100');
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  await page.evaluate(() => new Promise((r) => {
    Module.pauseMainLoop();
    const n = Module.cityloomPersisted;
    Module.cityloomPersist();
    const wait = () => (Module.cityloomPersisted > n ? r() : setTimeout(wait, 10));
    wait();
  }));
  await load();
  await sleep(3000); // the loading panel has gone and the effects have started
}

note('loads measured');
const board = await session(async ({ page, load, query }) => {
  await fullBoard(page, load, query);
  const a = await query('frames');
  const storedBefore = await page.evaluate(() => Module.cityloomStoredBytes);
  const persistedBefore = await page.evaluate(() => Module.cityloomPersistTimes.length);
  await sleep(5000);
  const b = await query('frames');
  const n = b.frames - a.frames;
  const per = (key) => (b[key] * b.frames - a[key] * a.frames) / n;
  const persist = await page.evaluate((from) => Module.cityloomPersistTimes.slice(from), persistedBefore);
  const storedPerHour = ((await page.evaluate(() => Module.cityloomStoredBytes)) - storedBefore) * 720; // of 5 s
  const buildings = (await query('board')).buildings.length;
  return { buildings, frames: n, fps: n / 5, gameMs: per('gameMs'), drawMs: per('drawMs'), presentMs: per('presentMs'), persist, storedPerHour };
});
// Frames a second and the browser's share of a core over `secs`, idle or with the pointer moving.
const watch = (batch, url = pageUrl) => session(async ({ page, load, query, cpu }) => {
  await fullBoard(page, load, query);
  const measure = async (moving) => {
    const a = await query('frames'), c0 = await cpu(), t0 = performance.now();
    let k = 0;
    while (performance.now() - t0 < 5000) {
      if (moving) await page.mouse.move(100 + ((k * 7) % 340), 300 + ((k * 13) % 300));
      ++k;
      await sleep(moving ? 8 : 250);
    }
    const secs = (performance.now() - t0) / 1000;
    const b = await query('frames'), c1 = await cpu();
    const n = b.frames - a.frames;
    const drawMs = (b.drawMs * b.frames - a.drawMs * a.frames) / n;
    // How the frames were drawn: whole, again only where they changed (and the share of the screen
    // that took), or not at all.
    const drawn = { whole: b.drawnWhole - a.drawnWhole, inRects: b.drawnInRects - a.drawnInRects, unchanged: b.unchanged - a.unchanged };
    return { fps: n / secs, cpuPercent: (100 * (c1 - c0)) / secs, drawMs, drawn, rectShare: b.rectShare, onTimer: b.onTimer };
  };
  return { idle: await measure(false), pointer: await measure(true) };
}, batch ? url : `${url}&batch=0`);
note('full board measured');
const before = beforeUrl ? {} : undefined;
if (before) before.batched = await watch(true, beforeUrl);
const batched = await watch(true);
note('batched measured');
if (before) before.oneByOne = await watch(false, beforeUrl);
const oneByOne = await watch(false);

servers.forEach((s) => s.kill());
console.log(JSON.stringify({
  batched, oneByOne, before,
  firstFrameMs: { median: median(loads), runs: loads.map(Math.round) },
  fullBoard: { buildings: board.buildings, fps: board.fps, gameMs: board.gameMs, drawMs: board.drawMs, presentMs: board.presentMs },
  indexedDbWriteMs: board.persist.length ? { median: median(board.persist), copies: board.persist.length } : null,
  indexedDbBytesPerHour: board.storedPerHour,
}));
