// The page exported by marks_e2e.sh, in Debian's headless chromium:
//
//   node marks_e2e_page.mjs FOLDER NAME ARTIFACT_DIR
//
// Slide 1's background image must not hold the checkerboard under its hidden area; the
// page must offer a link named after slide 2, hold slide 1 however long it waits (the
// page's clock is playwright's, moved on by the test) and show slide 2 once the link is
// clicked. Exits 0 when every check holds, 1 otherwise.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { decodePng, pixelAt } from '../browser/png.mjs';

// playwright-core is installed beside the browser tests (scripts/test-deps).
const { chromium } = createRequire(new URL('../browser/package.json', import.meta.url))(
  'playwright-core');

const [folder, name, artifacts] = process.argv.slice(2);
// Kept equal to marks_e2e_pictures.py.
const CHECKERBOARD_COLOURS = [[201, 17, 143], [23, 187, 61]];
const HINT = 'Cliquez pour continuer';

const failures = [];
function check(condition, what) {
  console.log(`${condition ? 'ok' : 'not ok'} - ${what}`);
  if (!condition) failures.push(what);
}
const json = (value) => JSON.stringify(value);

// The background stem of each exported slide, from the slides script.
const stems = [...readFileSync(join(folder, `${name}.txt`), 'latin1')
  .matchAll(/^slides\[(\d+)\]="([^"]*)";/gm)].map((m) => m[2].split(',')[1]);
check(stems.length === 2, `the export holds both slides (${json(stems)})`);

const background = decodePng(readFileSync(join(folder, `${stems[0]}_bk.png`)));
let checkerboard = 0;
for (let y = 0; y < background.height; y++) {
  for (let x = 0; x < background.width; x++) {
    const [r, g, b] = pixelAt(background, x, y);
    if (CHECKERBOARD_COLOURS.some((c) => c[0] === r && c[1] === g && c[2] === b)) checkerboard++;
  }
}
check(checkerboard === 0, `slide 1's background has no pixel of the checkerboard (${checkerboard})`);
const block = pixelAt(background, 300, 312).slice(0, 3);
check(json(block) === json([112, 102, 102]),
  `the hidden area is exported in blocks of the checkerboard's mean colour (${json(block)})`);

let browser;
try {
  browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--force-color-profile=srgb'],
  });
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  await context.clock.install({ time: 0 });
  await context.clock.pauseAt(1000);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.goto(pathToFileURL(join(folder, `${name}.htm`)).href);
  const state = () => page.evaluate(() => {
    const hint = document.getElementById('hint');
    return { counter: document.getElementById('counter').textContent,
      hint: hint.classList.contains('shown') ? hint.textContent : '',
      links: [...document.querySelectorAll('#slide .slide-link')]
        .map((e) => e.getAttribute('aria-label')) };
  });

  await page.clock.runFor(1000);
  const first = await state();
  check(first.counter === '1 / 2' && first.links.length === 1 && /^Vue 2\b/.test(first.links[0]),
    `slide 1 offers one link, named after slide 2 (${json(first)})`);
  await page.clock.runFor(60000);
  const held = await state();
  check(held.counter === '1 / 2' && held.hint === HINT,
    `a minute later slide 1 still waits, with its hint (${json(held)})`);
  // The hint fades in over real time, whatever the page's clock says.
  await page.waitForFunction(() =>
    getComputedStyle(document.getElementById('hint')).opacity === '1', null, { timeout: 5000 })
    .catch(() => {});
  await page.screenshot({ path: join(artifacts, 'marks_page_waiting.png') });

  await page.click('#slide .slide-link');
  await page.clock.runFor(1);
  const second = await state();
  check(second.counter === '2 / 2' && second.hint === '',
    `a click on the link shows slide 2 (${json(second)})`);
  await page.screenshot({ path: join(artifacts, 'marks_page_second.png') });
  check(errors.length === 0, `no error in the page (${errors.join(' | ')})`);
} catch (error) {
  failures.push(String(error && error.stack || error));
  console.log(`not ok - ${error && error.stack || error}`);
} finally {
  if (browser) await browser.close();
}
process.exit(failures.length === 0 ? 0 : 1);
