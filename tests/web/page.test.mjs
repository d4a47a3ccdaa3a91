// The game's page in a real browser: headless Chromium (Debian's) through puppeteer-core. It loads the
// page from the time server (which serves the page beside /Load_Time.php): a first visit on a slow link
// and what it transfers, then the first minute with real pointer events on the canvas — the generator
// tapped, a merge by dragging, gold rising, a panel opened and closed — read back through the page's
// test hook (cityloom_query, opened by ?test); idle, the frames are drawn again only where they
// changed and the page calls the game on a timer, and a press is answered within the next animation
// frames. Then the save: a reload keeps it, a tab closed 100 ms
// after a tap keeps the tap, a failing IndexedDB shows the warning and loses nothing once it recovers, a
// second tab waits and takes the save over while the first stops writing; the options window exports
// the save and imports it back, refusing a damaged file; a lost WebGL context brings
// the board back; the page starts offline;
// with site data blocked it says so; a failed download offers a retry, and so does one that stalls; a player's page (no ?test) has
// no test hook, and Tab reaches the canvas. Prints the page's measurements
// as one JSON line at the end.
//
//   node page.test.mjs --server PATH/cityloom-timeserver --page DIR [--chromium /usr/bin/chromium] [--shots DIR]
import { spawn } from 'node:child_process';
import { request as httpRequest, createServer } from 'node:http';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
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
const MB = 1024 * 1024;
const kBudget = 4000000; // a first visit, as sent, in bytes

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
const origin = timeUrl.replace(/\/Load_Time\.php$/, '');
const pageUrl = origin + '/?test';

const profile = mkdtempSync(join(tmpdir(), 'cityloom-chromium-'));
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
});
const shots = args.shots || profile; // --shots DIR keeps the test's pictures
const results = {};
const errors = [];
const loudLog = []; // game log lines above the console's debug level

// A tab with the game's questions, its pointer, and the bytes its loads took from the network.
async function openTab(context = browser.defaultBrowserContext(), { before } = {}) {
  const page = await context.newPage();
  await page.setViewport({ width: 540, height: 960 });
  if (before) await page.evaluateOnNewDocument(before);
  page.on('pageerror', (e) => errors.push(e.message));
  let firstFrame = () => {};
  page.on('console', (m) => {
    const text = m.text();
    if (text.includes('first frame presented')) firstFrame(text);
    if (/^\[(debug|info|warn)\]/.test(text) && m.type() !== 'debug') loudLog.push(text);
    if (m.type() === 'error' || m.type() === 'warn') console.log('page:', text);
  });
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  const loads = new Map(); // requestId -> {url, bytes, cached}
  cdp.on('Network.responseReceived', (e) =>
    loads.set(e.requestId, { url: e.response.url, bytes: 0, cached: e.response.fromDiskCache || e.response.fromServiceWorker || e.response.fromPrefetchCache }));
  cdp.on('Network.loadingFinished', (e) => {
    const l = loads.get(e.requestId);
    if (l) l.bytes = l.cached ? 0 : e.encodedDataLength;
  });
  const tab = {
    page,
    cdp,
    // Loads the page and waits for its first drawn frame; the time it took, in ms.
    async load(url = pageUrl, ms = 30000) {
      const shown = new Promise((r) => (firstFrame = r));
      const start = Date.now();
      await page.goto(url);
      await tab.frame(shown, ms);
      return Date.now() - start;
    },
    async frame(shown, ms) {
      let timer;
      const late = new Promise((_, reject) => (timer = setTimeout(() => reject(new Error(`no first frame in ${ms / 1000} s`)), ms)));
      try {
        await Promise.race([shown, late]);
      } finally {
        clearTimeout(timer);
      }
    },
    nextFrame: () => new Promise((r) => (firstFrame = r)),
    bytes() {
      const out = { total: 0, big: 0, detail: '' };
      const each = [];
      for (const l of loads.values()) {
        out.total += l.bytes;
        if (l.bytes) each.push(`${new URL(l.url).pathname.slice(1) || '/'} ${l.bytes}`);
        if (/\.(wasm|data|js)$/.test(l.url) && /cityloom\.[0-9a-f]+\./.test(l.url)) out.big += l.bytes;
      }
      loads.clear();
      out.detail = each.join(', ');
      return out;
    },
    query: (q) =>
      page.evaluate((q) => {
        const p = Module.ccall('cityloom_query', 'number', ['string'], [q]);
        const text = Module.UTF8ToString(p);
        Module._free(p);
        return JSON.parse(text);
      }, q),
    // Screen pixels (y up) to the page's CSS pixels.
    toPage: (w, h, [x, y]) => ({ x: (x * 540) / w, y: ((h - y) * 960) / h }),
    async tap(name, after = 150) {
      const where = await tab.query(`where ${name}`);
      if (where.error || !where.shown) throw new Error(`${name}: ${JSON.stringify(where)}`);
      const p = tab.toPage(where.w, where.h, where.at);
      // A finger stays down for a few frames, as a real tap does.
      await page.mouse.move(p.x, p.y);
      await page.mouse.down();
      await sleep(60);
      await page.mouse.up();
      await sleep(after);
    },
    notice: () => page.evaluate(() => (document.getElementById('notice').hidden ? '' : document.getElementById('noticeText').textContent)),
    buildings: async () => (await tab.query('board')).buildings.length,
  };
  return tab;
}
const waitFor = async (what, test, ms = 5000) => {
  let ok = false;
  for (const end = Date.now() + ms; !ok && Date.now() < end; await sleep(50)) ok = await test();
  check(ok, what);
  return ok;
};
// The stock of the generator, stored, and the page loaded again so that it counts.
async function fillGenerator(tab) {
  await tab.query('pref set currentCoolTreeQuarrytop int 3');
  await waitFor('the stored value reaches IndexedDB', () => tab.page.evaluate(() => Module.cityloomPersisted > 0 && !Module.cityloomSaveFailing));
  await sleep(200);
  await tab.load();
  await sleep(1200); // the loading panel goes
}
// The day's calendar opens once the page's server has answered: a player takes the day and closes it.
async function closeCalendar(tab) {
  // A new save opens on the tutorial, which owns the screen; the calendar waits until it is closed.
  await waitFor('a new save opens on the tutorial', async () => (await tab.query('where EndDialogue')).shown, 6000);
  await tab.tap('EndDialogue');
  await waitFor('the calendar opens on the server\'s answer', async () => (await tab.query('where RewardBtn')).shown);
  await tab.tap('RewardBtn');
  await tab.tap('RewardPanelBtn_OK');
  await waitFor('the day is taken and the calendar can be closed', async () => (await tab.query('where CloseBtn')).shown, 3000);
  await tab.tap('CloseBtn');
  await waitFor('its close button closes it', async () => !(await tab.query('where DailyMainPanel')).shown, 3000);
}

// A start on a day already taken: the calendar stays closed, and the board takes the presses.
async function closeDay(tab) {
  await sleep(1500);
  check(!(await tab.query('where DailyMainPanel')).shown, 'the calendar stays closed on a day already taken');
}

try {
  // --- a first visit on a slow link: everything arrives, compressed; a repeat visit takes nothing big
  let tab = await openTab();
  await tab.cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 40, downloadThroughput: (4e6 / 8), uploadThroughput: (1e6 / 8) });
  results.slowFirstFrameMs = await tab.load(pageUrl, 60000);
  const first = tab.bytes();
  results.firstVisitBytes = first.total;
  check(true, `a first visit at 4 Mbit/s finishes (${(first.total / MB).toFixed(2)} MB sent)`);
  check(first.total <= kBudget, `a first visit sends at most ${kBudget} bytes (${first.total}: ${first.detail})`);
  await tab.cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  check(errors.length === 0, 'the page loads without errors');
  check((await tab.query('state')).scene === 'Play_01', 'the board scene runs in the page');
  check(await tab.page.evaluate(() => navigator.serviceWorker.ready.then(() => true)), 'the service worker is installed');

  await fillGenerator(tab);
  const repeat = tab.bytes();
  results.repeatVisitBytes = repeat.total;
  check(repeat.big === 0, `a repeat visit takes none of the big files from the network (${repeat.big} bytes; ${repeat.total} in all)`);
  results.repeatFirstFrameMs = await tab.load();
  tab.bytes();
  await sleep(1200);
  await closeCalendar(tab);

  // --- the first minute
  const before = await tab.buildings();
  await tab.tap('TreeCoolMake');
  await tab.tap('TreeCoolMake');
  await waitFor('two taps of the generator place two buildings', async () => (await tab.buildings()) === before + 2);
  const board = (await tab.query('board')).buildings.filter((b) => b.level === 1 && b.kind === 'Tree');
  check(board.length >= 2, 'two level-1 buildings stand on the board');
  if (board.length >= 2) {
    const [a, b] = board;
    const drag = await tab.query(`drag ${a.x} ${a.y} ${b.x} ${b.y}`);
    check(!drag.error, `a drag from (${a.x}, ${a.y}) to (${b.x}, ${b.y}) can be made: ${drag.error || ''}`);
    if (!drag.error) {
      const points = drag.path.map((p) => tab.toPage(drag.w, drag.h, p));
      await tab.page.mouse.move(points[0].x, points[0].y);
      await tab.page.mouse.down();
      await sleep(80);
      for (const p of points.slice(1)) {
        await tab.page.mouse.move(p.x, p.y, { steps: 4 });
        await sleep(80);
      }
      await tab.page.mouse.up();
      await waitFor('the drag merges the two into a level-2 building', async () =>
        (await tab.query('board')).buildings.some((x) => x.x === b.x && x.y === b.y && x.level === 2));
      await waitFor('the new level is shown', async () => (await tab.query('where OnClick_LvpopupClose')).shown, 3000);
      await tab.tap('OnClick_LvpopupClose');
    }
  }
  const gold0 = BigInt((await tab.query('state')).gold);
  await sleep(2500);
  const gold1 = BigInt((await tab.query('state')).gold);
  check(gold1 > gold0, `gold rises while the page runs (${gold0} -> ${gold1})`);

  await tab.tap('OptionWindow_Open');
  await waitFor('the gear opens the option window', async () => (await tab.query('where OptionPanel')).shown, 3000);
  await tab.tap('OptionPanel_Open');
  await waitFor('its corner button opens the player options', async () => (await tab.query('where LookOptionPanel')).shown, 3000);
  await tab.tap('OptionPanel_Close');
  await waitFor('their close button closes them', async () => !(await tab.query('where LookOptionPanel')).shown, 3000);
  await tab.tap('OptionWindow_Close');
  await waitFor('the option window closes', async () => !(await tab.query('where OptionPanel')).shown, 3000);
  await tab.tap('OptionWindow_Open');
  await waitFor('the gear opens it again', async () => (await tab.query('where OptionPanel')).shown, 3000);
  await tab.page.keyboard.press('Escape');
  await waitFor('the back key (Escape, to the canvas a tap focused) closes it', async () => !(await tab.query('where OptionPanel')).shown, 3000);
  await tab.page.keyboard.press('Escape');
  await sleep(300);
  const exitYes = await tab.query('where ExitPanel_Yes'); // found only while the question shows
  check(!exitYes.shown, 'and asks no quit question in a page');

  // --- idle: frames drawn again only where they changed, the loop called on a timer; a press wakes it
  // for the next animation frame, counted in the page's animation frames
  await waitFor('the idle page calls the game on a timer', async () => {
    const f = await tab.query('frames');
    return f.idle && f.onTimer;
  }, 8000);
  const idle0 = await tab.query('frames');
  await sleep(1500);
  const idle1 = await tab.query('frames');
  check(idle1.drawnInRects > idle0.drawnInRects && idle1.drawnWhole === idle0.drawnWhole,
    `idle frames are drawn again only where they changed (${idle1.drawnInRects - idle0.drawnInRects} of ${idle1.frames - idle0.frames})`);
  const redraw = await tab.query('redraw');
  check(redraw.unlike === 0, `the canvas then shows what the frame drawn whole shows (${redraw.unlike} pixels differ)`);
  await tab.page.evaluate(() => {
    const frames = () => {
      const p = Module.ccall('cityloom_query', 'number', ['string'], ['frames']);
      const t = JSON.parse(Module.UTF8ToString(p));
      Module._free(p);
      return t.frames;
    };
    window.pressWait = null;
    let ticks = 0, pressedAt = -1, framesAtPress = 0;
    window.addEventListener('pointerdown', () => { pressedAt = ticks; framesAtPress = frames(); }, { capture: true, once: true });
    const tick = () => {
      ++ticks;
      if (pressedAt >= 0 && frames() > framesAtPress) return void (window.pressWait = ticks - pressedAt);
      if (ticks < 600) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  // On the sky between the panels and the board, where a press changes nothing.
  await tab.page.mouse.move(270, 250);
  await tab.page.mouse.down();
  await sleep(60);
  await tab.page.mouse.up();
  await sleep(150);
  const pressWait = await tab.page.evaluate(() => window.pressWait);
  check(pressWait !== null && pressWait <= 3, `the game answers a press at the idle rate within 3 animation frames (${pressWait})`);
  const woken = await tab.query('frames');
  check(!woken.idle && !woken.onTimer, 'and runs on animation frames at the full rate again');

  // --- the save across a reload, and a tab closed 100 ms after a tap
  const saved = await tab.query('board');
  await sleep(200);
  results.reloadFirstFrameMs = await tab.load();
  const again = await tab.query('board');
  check(JSON.stringify(again.buildings) === JSON.stringify(saved.buildings), 'after a reload the board is the same');
  const goldAgain = BigInt((await tab.query('state')).gold);
  check(goldAgain >= gold1, `after a reload the gold is kept (${goldAgain} >= ${gold1})`);
  await fillGenerator(tab);
  await closeDay(tab);
  const beforeClose = await tab.buildings();
  await tab.tap('TreeCoolMake', 100);
  const placed = await tab.buildings();
  const written0 = await tab.page.evaluate(() => Module.cityloomStoredBytes);
  await tab.page.close();
  tab = await openTab();
  await tab.load();
  check(placed === beforeClose + 1, `the tap placed a building (${beforeClose} -> ${placed})`);
  check((await tab.buildings()) === placed, `a tab closed just after a tap keeps the tap (${await tab.buildings()})`);
  results.bytesWrittenForPlay = written0;

  // --- a failing IndexedDB: the warning bar says so, and nothing is lost once writes work again
  await fillGenerator(tab);
  await closeDay(tab);
  await tab.page.evaluate(() => {
    const open = IDBDatabase.prototype.transaction;
    window.failWrites = true;
    IDBDatabase.prototype.transaction = function (names, mode) {
      const tx = open.apply(this, arguments);
      if (window.failWrites && mode === 'readwrite') setTimeout(() => { try { tx.abort(); } catch (e) {} }, 0);
      return tx;
    };
  });
  const beforeFail = await tab.buildings();
  await tab.tap('TreeCoolMake');
  if (!(await waitFor('the tap places a building', async () => (await tab.buildings()) === beforeFail + 1)))
    await tab.page.screenshot({ path: '/tmp/i22/tap.png' });
  await waitFor('a failed write is noticed', () => tab.page.evaluate(() => Module.cityloomSaveFailing));
  await waitFor('the warning bar says progress is not being saved', async () => (await tab.query('where Warning_9')).shown, 3000);
  await tab.page.evaluate(() => (window.failWrites = false));
  await waitFor('the write is retried and lands', () => tab.page.evaluate(() => !Module.cityloomSaveFailing), 8000);
  await tab.load();
  check((await tab.buildings()) === beforeFail + 1, 'after the failure and a reload the building is kept');

  // --- a second tab waits; taking over stops the first one's writes
  const tab2 = await openTab();
  await tab2.page.goto(pageUrl);
  await waitFor('a second tab says the game is open in another tab', async () => (await tab2.notice()) === 'Cityloom is open in another tab');
  check(!(await tab2.page.evaluate(() => !!Module.calledRun)), 'the second tab does not start the game meanwhile');
  await sleep(1200);
  const board1 = await tab.query('board');
  const shown2 = tab2.nextFrame();
  await tab2.page.click('#noticeButton');
  await tab2.frame(shown2, 30000);
  check(true, 'its button takes the save over and starts the game');
  await waitFor('the first tab says it no longer saves', async () => /no longer saves/.test(await tab.notice()), 3000);
  const stored1 = await tab.page.evaluate(() => Module.cityloomPersisted);
  await tab.query('pref set webTestAfterTakeover int 1');
  await tab.page.evaluate(() => Module.cityloomFlush());
  await sleep(600);
  check((await tab.page.evaluate(() => Module.cityloomPersisted)) === stored1, 'the first tab writes no more');
  check(JSON.stringify((await tab2.query('board')).buildings) === JSON.stringify(board1.buildings), 'the second tab plays on the first one\'s board');
  await tab.page.close();

  // --- the save as a file from the options window: exported, a change made, imported back; a damaged
  // file is refused and changes nothing
  const downloads = mkdtempSync(join(tmpdir(), 'cityloom-downloads-'));
  const browserCdp = await browser.target().createCDPSession();
  await browserCdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await closeDay(tab2);
  const openOptions = async () => {
    await tab2.tap('OptionWindow_Open');
    await waitFor('the option window opens', async () => (await tab2.query('where OptionPanel_Open')).shown, 3000);
    await tab2.tap('OptionPanel_Open');
  };
  await openOptions();
  await waitFor('the player options offer the save as a file', async () => (await tab2.query('where SaveExportBtn')).shown, 3000);
  const exportedBoard = (await tab2.query('board')).buildings;
  await tab2.tap('SaveExportBtn');
  let exported = '';
  await waitFor('the export is downloaded', () => {
    const names = readdirSync(downloads).filter((n) => n.endsWith('.txt'));
    if (names.length) exported = join(downloads, names[0]);
    return names.length > 0;
  });
  await tab2.query('pref set currentCoolTreeQuarrytop int 3');
  await tab2.load();
  await closeDay(tab2);
  await tab2.tap('TreeCoolMake');
  await waitFor('a building is added after the export', async () => (await tab2.buildings()) === exportedBoard.length + 1);
  const importFile = async (file) => {
    if (!(await tab2.query('where SaveImportBtn')).shown) await openOptions();
    const [chooser] = await Promise.all([tab2.page.waitForFileChooser(), tab2.tap('SaveImportBtn')]);
    await chooser.accept([file]);
  };
  const damaged = join(downloads, 'damaged.txt');
  writeFileSync(damaged, readFileSync(exported, 'utf8').replace(/\d(?=\D*$)/, (d) => String((Number(d) + 1) % 10)));
  await importFile(damaged);
  await waitFor('a damaged file is refused', async () => /Not imported/.test(await tab2.notice()), 3000);
  check((await tab2.buildings()) === exportedBoard.length + 1, 'and the save is unchanged');
  const shownImported = tab2.nextFrame();
  await importFile(exported);
  await tab2.frame(shownImported, 30000);
  check(JSON.stringify((await tab2.query('board')).buildings) === JSON.stringify(exportedBoard), 'the imported save is the exported board');
  rmSync(downloads, { recursive: true, force: true });
  await sleep(1200);

  // --- a lost WebGL context: the page starts again on the software renderer with the board
  const boardBeforeLoss = await tab2.query('board');
  const shownAfterLoss = tab2.nextFrame();
  await tab2.page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const gl = canvas.getContext('webgl2') || canvas.getContext('webgl');
    gl.getExtension('WEBGL_lose_context').loseContext();
  });
  await tab2.frame(shownAfterLoss, 30000);
  await sleep(1500);
  check(JSON.stringify((await tab2.query('board')).buildings) === JSON.stringify(boardBeforeLoss.buildings), 'after a lost WebGL context the board shows again');
  await tab2.page.screenshot({ path: join(shots, 'after-loss.png') });

  // --- offline, after the first visit: the worker serves the page
  await tab2.page.setOfflineMode(true);
  results.offlineFirstFrameMs = await tab2.load();
  check((await tab2.query('state')).scene === 'Play_01', 'the page starts and plays offline');
  await tab2.page.setOfflineMode(false);
  await tab2.page.screenshot({ path: join(shots, 'last.png') });
  await tab2.page.close();

  // --- a browser that keeps no site data; a download that fails first
  const fresh = await browser.createBrowserContext();
  const blocked = await openTab(fresh, {
    before: () => {
      Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('site data is blocked', 'SecurityError'); } });
    },
  });
  await blocked.page.setRequestInterception(true);
  let refused = 0;
  blocked.page.on('request', (r) => (/\.wasm$/.test(r.url()) && refused++ === 0 ? r.abort() : r.continue()));
  await blocked.page.goto(pageUrl);
  await waitFor('a failed download shows its screen with a retry', () => blocked.page.evaluate(() => !document.getElementById('failed').hidden));
  const shownBlocked = blocked.nextFrame();
  await blocked.page.click('#retry');
  await blocked.frame(shownBlocked, 30000);
  check(true, 'the retry loads the game');
  check(/progress will not be kept/.test(await blocked.notice()), 'blocked storage is said on screen');
  check((await blocked.page.$eval('#noticeButton', (b) => (b.hidden ? '' : b.textContent))) === 'Export save', 'with the export offered');
  await blocked.page.close();

  // --- a download that stalls: a relay in front of the page's server sends the data file's headers and
  // its first piece, then nothing; with the stall limit cut to 1.5 s the failure screen and its retry show
  const hung = [];
  let stalled = 0;
  const relay = createServer((req, res) => {
    const up = httpRequest({ host: '127.0.0.1', port: new URL(origin).port, path: req.url, method: req.method, headers: req.headers }, (answer) => {
      res.writeHead(answer.statusCode, answer.headers);
      if (!(/\.data$/.test(req.url) && stalled++ === 0)) return answer.pipe(res);
      answer.once('data', (piece) => {
        res.write(piece);
        answer.destroy();
        hung.push(res);
      });
    });
    req.pipe(up);
  });
  await new Promise((r) => relay.listen(0, '127.0.0.1', r));
  const slow = await openTab(fresh);
  await slow.page.goto(`http://127.0.0.1:${relay.address().port}/?test&stall=1500`);
  await waitFor('a stalled download shows its screen with a retry', () => slow.page.evaluate(() => !document.getElementById('failed').hidden && !document.getElementById('retry').hidden));
  check(stalled === 1, 'the data file stalled once');
  const shownSlow = slow.nextFrame();
  await slow.page.click('#retry');
  await slow.frame(shownSlow, 30000);
  check(stalled === 2, 'the retry downloads it again and loads the game');
  await slow.page.close();
  hung.forEach((res) => res.destroy());
  relay.close();

  // --- a player's page: no test hook, and the canvas reached with Tab, with a text alternative
  const plain = await openTab(fresh);
  await plain.load(origin + '/');
  const hook = await plain.page.evaluate(() => {
    const p = Module.ccall('cityloom_query', 'number', ['string'], ['state']);
    const text = Module.UTF8ToString(p);
    Module._free(p);
    return JSON.parse(text);
  });
  check(!!hook.error && hook.scene === undefined, 'without ?test the hook answers nothing of the game');
  await plain.page.keyboard.press('Tab');
  check(await plain.page.evaluate(() => document.activeElement.id === 'canvas' && !!document.activeElement.getAttribute('aria-label')),
    'Tab reaches the canvas, which has a text alternative');
  await fresh.close();
  check(errors.length === 0, `no page errors${errors.length ? ': ' + errors.join('; ') : ''}`);
  check(loudLog.length === 0, `the game's log stays at the console's debug level${loudLog.length ? ': ' + loudLog[0] : ''}`);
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
