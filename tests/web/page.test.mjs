// The game's page in a real browser: headless Chromium (Debian's) through puppeteer-core. It loads the
// page from the time server (which serves the page beside /Load_Time.php), plays the first minute with
// real pointer events on the canvas — the generator tapped, a merge by dragging, gold rising, a panel
// opened and closed — reads the game back through the page's cityloom_query, reloads the page and finds
// the save intact in IndexedDB. Prints the page's measurements as one JSON line at the end.
//
//   node page.test.mjs --server PATH/cityloom-timeserver --page DIR [--chromium /usr/bin/chromium]
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, word, i, all) => (word.startsWith('--') ? [...pairs, [word.slice(2), all[i + 1]]] : pairs), []));
const chromium = args.chromium || '/usr/bin/chromium';
const failures = [];
const t0 = Date.now();
const check = (ok, what) => {
  console.log(`${ok ? "ok  " : "FAIL"} ${what} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
  if (!ok) failures.push(what);
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The server: a free port on 127.0.0.1; its first line is the time address.
const server = spawn(args.server, ['--port', '0', '--page', args.page], { stdio: ['ignore', 'pipe', 'inherit'] });
const timeUrl = await new Promise((resolve, reject) => {
  let text = '';
  server.stdout.on('data', (d) => {
    text += d;
    if (text.includes('\n')) resolve(text.split('\n')[0].trim());
  });
  server.on('exit', () => reject(new Error('the server stopped before it printed its address')));
});
const pageUrl = timeUrl.replace(/\/Load_Time\.php$/, '/cityloom.html');

const profile = mkdtempSync(join(tmpdir(), 'cityloom-chromium-'));
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
});
const results = {};
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960 });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  let firstFrame = null;
  page.on('console', (m) => {
    const text = m.text();
    if (text.includes('first frame presented')) firstFrame(text);
    if (/\[(warn|error)\]/.test(text)) console.log('page:', text);
  });

  // Loads the page and waits for its first drawn frame; the time it took, in ms.
  const load = async () => {
    const shown = new Promise((r) => (firstFrame = r));
    const start = Date.now();
    await page.goto(pageUrl);
    let timer;
    const late = new Promise((_, reject) => (timer = setTimeout(() => reject(new Error('no first frame in 30 s')), 30000)));
    try {
      await Promise.race([shown, late]);
    } finally {
      clearTimeout(timer);
    }
    return Date.now() - start;
  };
  const query = (q) =>
    page.evaluate((q) => {
      const p = Module.ccall('cityloom_query', 'number', ['string'], [q]);
      const text = Module.UTF8ToString(p);
      Module._free(p);
      return JSON.parse(text);
    }, q);
  // Screen pixels (y up) to the page's CSS pixels.
  const toPage = (w, h, [x, y]) => ({ x: (x * 540) / w, y: ((h - y) * 960) / h });
  const tap = async (name) => {
    const where = await query(`where ${name}`);
    if (where.error || !where.shown) throw new Error(`${name}: ${JSON.stringify(where)}`);
    const p = toPage(where.w, where.h, where.at);
    // A finger stays down for a few frames, as a real tap does.
    await page.mouse.move(p.x, p.y);
    await page.mouse.down();
    await sleep(60);
    await page.mouse.up();
    await sleep(150);
  };
  const waitFor = async (what, test, ms = 5000) => {
    let ok = false;
    for (const end = Date.now() + ms; !ok && Date.now() < end; await sleep(50)) ok = await test();
    check(ok, what);
    return ok;
  };

  results.firstFrameMs = await load();
  check(errors.length === 0, 'the page loads without errors');
  const start = await query('state');
  check(start.scene === 'Play_01', 'the board scene runs in the page');

  // A new player's generator fills up over minutes: this one starts full, from the save (which also
  // shows a value stored in the page comes back after a reload).
  await query('pref set currentCoolTreeQuarrytop int 3');
  await waitFor('the stored value reaches IndexedDB', () => page.evaluate(() => Module.cityloomPersisted > 0));
  await sleep(300);
  await load();
  // The loading panel goes, and the day's calendar opens once the page's server has answered: a
  // player takes the day's diamonds and closes it; then the generator makes buildings until two of
  // them can merge.
  await sleep(1500);
  await waitFor('the calendar opens on the server\'s answer', async () => (await query('where RewardBtn')).shown);
  await tap('RewardBtn');
  await tap('RewardPanelBtn_OK');
  await waitFor('the day is taken and the calendar can be closed', async () => (await query('where CloseBtn')).shown, 3000);
  await tap('CloseBtn');
  await waitFor('its close button closes it', async () => !(await query('where DailyMainPanel')).shown, 3000);
  const before = (await query('board')).buildings.length;
  await tap('TreeCoolMake');
  await tap('TreeCoolMake');
  await waitFor('two taps of the generator place two buildings', async () => (await query('board')).buildings.length === before + 2);
  const board = (await query('board')).buildings.filter((b) => b.level === 1 && b.kind === 'Tree');
  check(board.length >= 2, 'two level-1 buildings stand on the board');
  if (board.length >= 2) {
    const [a, b] = board;
    const drag = await query(`drag ${a.x} ${a.y} ${b.x} ${b.y}`);
    check(!drag.error, `a drag from (${a.x}, ${a.y}) to (${b.x}, ${b.y}) can be made: ${drag.error || ''}`);
    if (!drag.error) {
      const points = drag.path.map((p) => toPage(drag.w, drag.h, p));
      await page.mouse.move(points[0].x, points[0].y);
      await page.mouse.down();
      await sleep(80);
      for (const p of points.slice(1)) {
        await page.mouse.move(p.x, p.y, { steps: 4 });
        await sleep(80);
      }
      await page.mouse.up();
      await waitFor('the drag merges the two into a level-2 building', async () =>
        (await query('board')).buildings.some((x) => x.x === b.x && x.y === b.y && x.level === 2));
    }
  }

  const gold0 = BigInt((await query('state')).gold);
  await sleep(2500);
  const gold1 = BigInt((await query('state')).gold);
  check(gold1 > gold0, `gold rises while the page runs (${gold0} -> ${gold1})`);

  await tap('OptionWindow_Open');
  await waitFor('the gear opens the option window', async () => (await query('where OptionPanel')).shown, 3000);
  await tap('OptionPanel_Open');
  await waitFor('its corner button opens the player options', async () => (await query('where LookOptionPanel')).shown, 3000);
  await tap('OptionPanel_Close');
  await waitFor('their close button closes them', async () => !(await query('where LookOptionPanel')).shown, 3000);
  await tap('OptionWindow_Close');
  await waitFor('the option window closes', async () => !(await query('where OptionPanel')).shown, 3000);

  // The save as it stands, then the page again: it comes back from IndexedDB.
  await waitFor('the save reaches IndexedDB', () => page.evaluate(() => Module.cityloomPersisted > 0));
  results.persistMs = await page.evaluate(() => Module.cityloomPersistMs);
  const saved = await query('board');
  await sleep(500); // the last frame's copy lands
  results.reloadFirstFrameMs = await load();
  const again = await query('board');
  check(JSON.stringify(again.buildings) === JSON.stringify(saved.buildings), 'after a reload the board is the same');
  const goldAgain = BigInt((await query('state')).gold);
  check(goldAgain >= gold1, `after a reload the gold is kept (${goldAgain} >= ${gold1})`);
  check(errors.length === 0, `no page errors${errors.length ? ': ' + errors.join('; ') : ''}`);
  await page.screenshot({ path: join(profile, 'last.png') });
} catch (e) {
  check(false, `the page test ran to its end: ${e.message}`);
} finally {
  await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
console.log(JSON.stringify(results));
if (failures.length) {
  console.log(`${failures.length} check(s) failed`);
  process.exit(1);
}
