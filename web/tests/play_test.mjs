// The game in headless chromium on a phone-sized touch screen: the map appears, a tap opens
// level 1, a drag swaps two chips and spends a move, after a reload the browser's store
// resumes that level as it was, and it is played on by touch to a win that a reload keeps.
// Usage: node web/tests/play_test.mjs PAGE_DIR NODE_MODULES_DIR
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from '../serve.mjs';
import { launch, loadPlaywright, phone, probe, waitFor } from './browser.mjs';

const [pageDir = 'build/web', modulesDir = 'build/web-test'] = process.argv.slice(2);
const playwright = loadPlaywright(modulesDir);
// Time endpoints: node's server sends a Date header with every reply; the second one answers a
// time before the program was built, which the clock must refuse.
const server = await serve(pageDir, 0, {
  '/time': (q, r) => r.writeHead(200, { 'Content-Type': 'text/plain' }).end('now'),
  '/time-old': (q, r) => r.writeHead(200, { 'Content-Type': 'application/json' }).end('{"unixtime": 86400}'),
});
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await launch(playwright);
const failures = [];
let passed = 0;
function check(what, ok, detail = '') {
  if (ok) passed++;
  else failures.push(`${what}${detail ? ': ' + detail : ''}`);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${!ok && detail ? ' (' + detail + ')' : ''}`);
}

try {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  page.on('console', (m) => { if (m.type() === 'error') console.log('page: ' + m.text()); });
  page.on('pageerror', (e) => failures.push('page error: ' + e.message));
  await page.goto(url);

  // The map, drawn sharp: the canvas's backing store has three pixels per CSS pixel.
  const map = await waitFor(page, 'the map', (s) => s.page === 'LevelList' && s.level1, 30000);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, css: c.getBoundingClientRect().width };
  });
  check('the map appears', true);
  check('the canvas fills the phone at its pixel ratio',
        canvas.css === 390 && canvas.width === 1170 && canvas.height === 2532, JSON.stringify(canvas));

  // A tap on level 1 (again while the map is still fading in and takes no taps), then Play.
  async function tapUntil(what, at, test) {
    for (let i = 0; ; i++) {
      await page.touchscreen.tap(at[0], at[1]);
      try {
        return await waitFor(page, what, test, 2500);
      } catch (e) {
        if (i === 4) throw e;
      }
    }
  }
  const popup = await tapUntil('the level page', map.level1,
                               (s) => s.page === 'LevelSelectedPopup' && s.buttons.some((b) => b.id === 'play'));
  check('a tap on level 1 opens its page', true);
  // Browsers let a page sound only after a touch: the first one started the audio.
  const audio = await page.evaluate(() => Module.cfAudio && Module.cfAudio.ctx ? Module.cfAudio.ctx.state : 'none');
  check('the first touch starts the sound', audio === 'running', audio);
  await page.waitForTimeout(600);  // the page's opening clip
  const play = (await probe(page)).buttons.find((b) => b.id === 'play') || popup.buttons.find((b) => b.id === 'play');
  const field = await tapUntil('level 1 in play', [play.x, play.y],
                               (s) => s.page === 'Field' && s.level === 1 && s.playing);
  await page.waitForTimeout(1500);  // loading curtain, camera and the input delay

  // Drags by touch onto a neighbour until one is a swap that spends a move.
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  async function drag(a, b) {
    await touch('touchStart', [{ x: a[0], y: a[1], id: 1 }]);
    for (let i = 1; i <= 4; i++) {
      await page.waitForTimeout(25);
      await touch('touchMove', [{ x: a[0] + ((b[0] - a[0]) * i) / 4, y: a[1] + ((b[1] - a[1]) * i) / 4, id: 1 }]);
    }
    await page.waitForTimeout(25);
    await touch('touchEnd', []);
  }
  const at = new Map(field.slots.map(([x, y, sx, sy]) => [`${x},${y}`, [sx, sy]]));
  const pairs = [];
  for (const [x, y] of field.slots) {
    if (at.has(`${x + 1},${y}`)) pairs.push([`${x},${y}`, `${x + 1},${y}`]);
    if (at.has(`${x},${y + 1}`)) pairs.push([`${x},${y}`, `${x},${y + 1}`]);
  }
  let after = null;
  for (const [a, b] of pairs) {
    await drag(at.get(a), at.get(b));
    try {
      after = await waitFor(page, 'a move', (s) => s.swaps > field.swaps, 700);
      break;
    } catch {}
  }
  check('a drag swaps and spends a move', after && after.moves === field.moves - 1,
        after ? `moves ${field.moves} -> ${after.moves}` : 'no drag was kept');
  const played = await page.evaluate(() => Module.cfAudio.played);
  check('the swap and the match are heard', played > 0, `${played} effects played`);

  // Level 1's tutorial holds saving off until its last line is tapped away: tap it, then spend
  // one more move, which the game saves at the end of its turn.
  async function finishTutorial() {
    for (const stop = Date.now() + 20000; Date.now() < stop;) {
      const s = await probe(page);
      if (s.page !== 'Field' || s.saving) return;
      const view = page.viewportSize();
      await page.touchscreen.tap(view.width / 2, view.height / 2);
      await page.waitForTimeout(400);
    }
  }
  if (after) {
    await finishTutorial();
    const s = await waitFor(page, 'a hint', (t) => t.mode === 'Wait' && t.hint, 20000).catch(() => null);
    if (s) {
      await drag([s.hint[0], s.hint[1]], [s.hint[2], s.hint[3]]);
      after = await waitFor(page, 'a second move', (t) => t.swaps > s.swaps, 3000).catch(() => after);
    }
  }

  // The turn settles and the store is copied to IndexedDB; a reload resumes the level.
  if (after) {
    // The turn ends (the game saves the level then) and the saves are copied.
    await waitFor(page, 'the board at rest', (s) => s.mode === 'Wait', 20000);
    await page.waitForTimeout(300);
    const before = await waitFor(page, 'the saves copied', (s) => s.mode === 'Wait' && s.savesPending === 0);
    await page.reload();
    const resumed = await waitFor(page, 'the level resumed after a reload',
                                  (s) => s.page === 'Field' && s.level === 1, 30000).catch((e) => e);
    check('a reload resumes level 1 with its move spent',
          !(resumed instanceof Error) && resumed.moves === before.moves,
          resumed instanceof Error ? resumed.message : `moves ${before.moves} -> ${resumed.moves}`);

    // Played on by touch, swapping the best match the board offers, to a won level; the win
    // stays after another reload.
    if (!(resumed instanceof Error)) {
      await page.waitForTimeout(1500);  // the resumed board's curtain and input delay

      // A hidden page stops its frames; shown again, the level waits on the Pause page.
      const visibility = (hidden) => page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { value: h, configurable: true });
        Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await waitFor(page, 'the resumed board at rest', (s) => s.playing && s.mode === 'Wait').catch(() => {});
      await visibility(true);
      const hiddenAt = (await probe(page)).frames;
      await page.waitForTimeout(500);
      const stillAt = (await probe(page)).frames;
      await visibility(false);
      const paused = await waitFor(page, 'the Pause page', (s) => s.page === 'Pause' && s.buttons.some((b) => b.id === 'continue'))
        .catch((e) => e);
      check('a hidden page stops its frames and pauses the level',
            stillAt - hiddenAt <= 1 && !(paused instanceof Error),
            paused instanceof Error ? paused.message : `${stillAt - hiddenAt} frames while hidden`);
      if (!(paused instanceof Error)) {
        await page.waitForTimeout(600);
        const cont = (await probe(page)).buttons.find((b) => b.id === 'continue');
        await page.touchscreen.tap(cont.x, cont.y);
        await waitFor(page, 'the level again', (s) => s.page === 'Field').catch(() => {});
        await page.waitForTimeout(800);
      }
      let end = null;
      for (const stop = Date.now() + 120000; Date.now() < stop && !end;) {
        const s = await probe(page);
        if (['YouWin', 'YouLose'].includes(s.page)) end = s;
        else if (s.page === 'Field' && !s.saving) await finishTutorial();
        else if (s.page === 'Field' && s.mode === 'Wait' && s.hint) {
          await drag([s.hint[0], s.hint[1]], [s.hint[2], s.hint[3]]);
          await waitFor(page, 'the swap', (t) => t.swaps > s.swaps || t.mode !== 'Wait', 1500).catch(() => {});
        } else await page.waitForTimeout(100);
      }
      check('level 1 is played to a win by touch', end && end.page === 'YouWin', end ? end.page : 'no end');
      await waitFor(page, 'the saves copied', (s) => s.savesPending === 0 && s.level1Score > 0).catch(() => {});
      await page.reload();
      const kept = await waitFor(page, 'the map after the win', (s) => s.page === 'LevelList' || s.page === 'Field', 30000)
        .catch((e) => e);
      check('the win is kept after a reload', !(kept instanceof Error) && kept.level1Score > 0,
            kept instanceof Error ? kept.message : `score ${kept.level1Score}`);
    }
  }
  await context.close();

  // The trusted clock from a time endpoint: a good reply makes it known, a refused one leaves it
  // unknown (the device clock is never taken).
  for (const [endpoint, known] of [['/time', true], ['/time-old', false]]) {
    const other = await browser.newContext(phone);
    const p = await other.newPage();
    await p.goto(`${url}?time=${endpoint}`);
    await waitFor(p, 'the map', (s) => s.page === 'LevelList', 30000);
    const seen = await waitFor(p, 'the trusted clock', (s) => s.trustedTime, 3000).then(() => true, () => false);
    check(`a time endpoint ${known ? 'that answers makes' : 'answering 1970 leaves'} the clock ${known ? 'known' : 'unknown'}`,
          seen === known);
    await other.close();
  }
} catch (e) {
  failures.push(e.message);
  console.log('FAIL ' + e.message);
} finally {
  await browser.close();
  server.close();
}
console.log(`${passed} passed, ${failures.length} failed`);
process.exit(failures.length === 0 ? 0 : 1);
