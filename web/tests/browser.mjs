// Starts Debian's chromium headless through playwright-core, in a phone's shape, with touch.
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';

/// playwright-core from the build folder's node_modules (scripts/setup.sh installs it there).
export function loadPlaywright(buildDir) {
  const require = createRequire(join(resolve(buildDir), 'package.json'));
  return require('playwright-core');
}

/// The chromium to drive: $CHIPFALL_CHROMIUM, else chromium on PATH.
export function chromiumPath() {
  if (process.env.CHIPFALL_CHROMIUM) return process.env.CHIPFALL_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      const found = execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
      if (found && existsSync(found)) return found;
    } catch {}
  }
  throw new Error('no chromium found on PATH (set CHIPFALL_CHROMIUM)');
}

/// A headless browser without the background traffic a closed network refuses.
export async function launch(playwright) {
  return playwright.chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--disable-extensions'],
  });
}

/// A phone in portrait: 390x844 CSS pixels at three device pixels each, touch only.
export const phone = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};

/// What the game reports about itself (see chipfall_probe).
export async function probe(page) {
  return page.evaluate(() => {
    if (!window.Module || !Module._chipfall_probe || !Module.calledRun) return { page: 'loading' };
    return JSON.parse(Module.UTF8ToString(Module._chipfall_probe()));
  });
}

/// Polls `probe` until `test` holds; throws with the last answer after `ms`.
export async function waitFor(page, what, test, ms = 20000) {
  const end = Date.now() + ms;
  let last;
  while (Date.now() < end) {
    last = await probe(page);
    if (test(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`${what}: not seen within ${ms} ms; last state ${JSON.stringify(last).slice(0, 400)}`);
}
