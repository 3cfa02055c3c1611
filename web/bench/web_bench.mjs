// The browser build's figures: what a phone downloads (compressed), the first map frame after
// the page starts loading, and one frame of a 9x9 board with its HUD, in headless chromium.
// Usage: node web/bench/web_bench.mjs [PAGE_DIR] [NODE_MODULES_DIR]
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { serve } from '../serve.mjs';
import { launch, loadPlaywright, phone, probe, waitFor } from '../tests/browser.mjs';

const [pageDir = 'build/web', modulesDir = 'build/web-test'] = process.argv.slice(2);
const rows = [];
const row = (what, figure, goal, ok) => rows.push([what, figure, goal, ok === undefined ? '' : ok ? 'ok' : 'over']);
const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];

// Download: every file of the page, gzip -9 (what any static server can send) and brotli.
let gzip = 0;
let brotli = 0;
let raw = 0;
for (const name of readdirSync(pageDir)) {
  const body = readFileSync(join(pageDir, name));
  raw += body.length;
  gzip += gzipSync(body, { level: 9 }).length;
  brotli += brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
}
const mb = (n) => `${(n / 1e6).toFixed(2)} MB`;
row('download, gzip', `${mb(gzip)} (${mb(raw)} raw, ${mb(brotli)} brotli)`, '≤ 2.5 MB', gzip <= 2.5e6);

const playwright = loadPlaywright(modulesDir);
const server = await serve(pageDir, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await launch(playwright);
try {
  // First map frame: from the start of navigation, fresh browser storage each time.
  const starts = [];
  for (let i = 0; i < 5; i++) {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    await page.goto(url);
    await waitFor(page, 'the map', (s) => s.page === 'LevelList', 30000);
    await page.waitForFunction(() => performance.getEntriesByName('chipfall-first-map').length > 0);
    starts.push(await page.evaluate(() => performance.getEntriesByName('chipfall-first-map')[0].startTime));
    await context.close();
  }
  const first = median(starts);
  row('first map frame', `${first.toFixed(0)} ms (median of 5)`, '≤ 1500 ms', first <= 1500);

  // A 9x9 board (level 8) waiting for a swap, with its HUD: the mean time of the game's frame
  // function (input, logic and every draw call) over 2 s of frames.
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(url);
  await waitFor(page, 'the map', (s) => s.page === 'LevelList', 30000);
  await page.waitForTimeout(500);
  await page.evaluate(() => Module._chipfall_select_level(8));
  const popup = await waitFor(page, 'the level page', (s) => s.page === 'LevelSelectedPopup' && s.buttons.some((b) => b.id === 'play'));
  await page.waitForTimeout(600);
  const play = (await probe(page)).buttons.find((b) => b.id === 'play') || popup.buttons.find((b) => b.id === 'play');
  await page.touchscreen.tap(play.x, play.y);
  const field = await waitFor(page, 'level 8 in play', (s) => s.page === 'Field' && s.playing);
  await page.waitForTimeout(3000);
  const frame = await page.evaluate(() => Module._chipfall_frame_ms(120));
  const size = Math.round(Math.sqrt(field.slots.length));
  row(`frame, ${size}x${size} board with HUD`, `${frame.toFixed(2)} ms`, '≤ 8 ms', frame <= 8);
  await context.close();
} finally {
  await browser.close();
  server.close();
}

const width = [0, 1, 2].map((c) => Math.max(...rows.map((r) => r[c].length)));
console.log('\nbrowser build (headless chromium, phone 390x844 at 3x):');
for (const r of rows) console.log(`  ${r[0].padEnd(width[0])}  ${r[1].padEnd(width[1])}  ${r[2].padEnd(width[2])}  ${r[3]}`);
