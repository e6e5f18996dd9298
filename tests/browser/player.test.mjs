// Exports the browser fixture with the real program, opens the page from file:// in
// Debian's headless chromium and checks the default player as a person would see it:
//
//   node player.test.mjs --program PELORAMA --fixture-maker MAKER --artifacts DIR
//
// Leaves a screenshot of the page in DIR. Exits 0 when every check holds, 1 otherwise.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

function option(name) {
  const at = process.argv.indexOf(`--${name}`);
  if (at < 0 || at + 1 >= process.argv.length) throw new Error(`--${name} is missing`);
  return process.argv[at + 1];
}

const program = option('program');
const fixtureMaker = option('fixture-maker');
const artifacts = option('artifacts');
mkdirSync(artifacts, { recursive: true });

const failures = [];
function check(condition, what) {
  if (condition) {
    console.log(`ok - ${what}`);
  } else {
    console.log(`not ok - ${what}`);
    failures.push(what);
  }
}

// What the fixture holds (MakeBrowserFixture.cpp).
const NOTE_TEXT = 'Bonjour';
const BALLOON_TEXT = 'Une bulle à lire';
const SECOND_NOTE_TEXT = 'Deuxième vue';
const GLIDE_END = { x: 199, y: 148 };
const TOLERANCE_MS = { early: 40, late: 300 };

const work = mkdtempSync(join(tmpdir(), 'pelorama-browser-'));
const profile = join(work, 'profile');
let browser;
try {
  const tour = join(work, 'essai.plr');
  const folder = join(work, 'essai');
  execFileSync(fixtureMaker, [tour], { stdio: 'inherit' });
  execFileSync(program, ['--export', tour], { stdio: ['ignore', 'ignore', 'inherit'] });
  const folderUrl = pathToFileURL(folder).href + '/';
  const pageUrl = folderUrl + 'essai.htm';

  // A fresh profile of its own, as the browser's persistent context.
  browser = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    viewport: { width: 1024, height: 768 },
  });
  const context = browser;
  const page = await context.newPage();

  const consoleErrors = [];
  page.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); });
  page.on('pageerror', (e) => consoleErrors.push(String(e)));
  const outside = [];
  page.on('request', (r) => {
    const url = r.url();
    if (!url.startsWith(folderUrl) && !url.startsWith('data:')) outside.push(url);
  });

  // Every change the player makes to what is on show, with its time, from the start.
  await page.addInitScript(() => {
    window.__shows = [];
    document.addEventListener('DOMContentLoaded', () => {
      const record = (what) => window.__shows.push({ t: performance.now(), ...what });
      const watch = (id) => {
        const element = document.getElementById(id);
        new MutationObserver(() => record({
          id,
          hidden: element.hidden,
          left: element.style.left,
          top: element.style.top,
          src: element.getAttribute('src'),
        })).observe(element, { attributes: true, attributeFilter: ['hidden', 'style', 'src'] });
      };
      ['note', 'balloon', 'cursor', 'background'].forEach(watch);
    });
  });

  await page.goto(pageUrl);
  await page.waitForFunction(() => document.getElementById('counter').textContent === '2 / 3',
    null, { timeout: 15000 });

  const shows = await page.evaluate(() => window.__shows);
  const firstTime = (id, hidden) => {
    const e = shows.find((s) => s.id === id && s.hidden === hidden);
    return e ? e.t : NaN;
  };
  const noteOn = firstTime('note', false);
  const noteOff = shows.find((s) => s.id === 'note' && s.hidden && s.t > noteOn)?.t;
  const balloonOn = firstTime('balloon', false);
  const balloonOff = shows.find((s) => s.id === 'balloon' && s.hidden && s.t > balloonOn)?.t;
  const within = (duration, expected) =>
    duration >= expected - TOLERANCE_MS.early && duration <= expected + TOLERANCE_MS.late;
  check(noteOn < balloonOn && noteOff <= balloonOn, 'the note shows and goes before the balloon');
  check(within(noteOff - noteOn, 800 + 50 * NOTE_TEXT.length),
        `the note stays 800 + 50 × ${NOTE_TEXT.length} ms (${Math.round(noteOff - noteOn)} ms)`);
  check(within(balloonOff - balloonOn, 800 + 50 * BALLOON_TEXT.length),
        `the balloon stays 800 + 50 × ${BALLOON_TEXT.length} ms ` +
        `(${Math.round(balloonOff - balloonOn)} ms)`);

  // The glide: after the balloon, until slide 2's background comes.
  const secondSlide = shows.find((s) => s.id === 'background' && s.t > balloonOff);
  const glide = shows.filter((s) => s.id === 'cursor' && s.t >= balloonOff &&
                                    (!secondSlide || s.t < secondSlide.t));
  const end = glide[glide.length - 1];
  check(end && end.left === `${GLIDE_END.x}px` && end.top === `${GLIDE_END.y}px`,
        `the cursor ends its glide at (${GLIDE_END.x}, ${GLIDE_END.y}) ` +
        `(${end ? end.left + ', ' + end.top : 'no move'})`);
  check(new Set(glide.map((s) => s.left)).size > 20, 'the cursor glides rather than jumps');

  // The images' alternative texts are the plain texts; the live region speaks them.
  const texts = await page.evaluate(() => ({
    note: document.getElementById('note').alt,
    balloon: document.getElementById('balloon').alt,
    spoken: document.getElementById('spoken').textContent,
  }));
  await page.keyboard.press('Escape');
  await page.keyboard.press('Home');
  // Slide 1 at its natural size.
  const background = await page.evaluate(() => {
    const b = document.getElementById('background');
    const r = b.getBoundingClientRect();
    return { src: b.getAttribute('src'), naturalWidth: b.naturalWidth,
      naturalHeight: b.naturalHeight, width: r.width, height: r.height };
  });
  check(background.naturalWidth === 320 && background.naturalHeight === 200 &&
        background.width === 320 && background.height === 200,
        `slide 1's background is shown at its natural size (${JSON.stringify(background)})`);
  const firstTexts = await page.evaluate(() => ({
    note: document.getElementById('note').alt,
    balloon: document.getElementById('balloon').alt,
  }));
  check(firstTexts.note === NOTE_TEXT && firstTexts.balloon === BALLOON_TEXT,
        `alternative texts are the plain texts (${JSON.stringify(firstTexts)})`);
  check(texts.spoken === SECOND_NOTE_TEXT,
        `the live region speaks what comes up (${texts.spoken})`);

  // Keys move between slides while paused, and the counter follows.
  const counter = () => page.evaluate(() => document.getElementById('counter').textContent);
  const steps = [];
  for (const key of ['ArrowRight', 'ArrowRight', 'ArrowLeft', 'End', 'Home']) {
    await page.keyboard.press(key);
    steps.push(await counter());
  }
  check(JSON.stringify(steps) === JSON.stringify(['2 / 3', '3 / 3', '2 / 3', '3 / 3', '1 / 3']),
        `→ ← End Home change slides and the counter (${steps.join(', ')})`);
  const description = await page.evaluate(() => document.getElementById('description').innerText);
  check(description === "Un tour d'essai\nsur deux lignes",
        `the tour's description is shown (${JSON.stringify(description)})`);

  await page.screenshot({ path: join(artifacts, 'player.png') });
  check(consoleErrors.length === 0, `no console error (${consoleErrors.join(' | ')})`);
  check(outside.length === 0, `no request outside the export folder (${outside.join(' ')})`);
} catch (error) {
  failures.push(String(error && error.stack || error));
  console.log(`not ok - ${error}`);
} finally {
  if (browser) await browser.close();
  rmSync(work, { recursive: true, force: true });
}

console.log(`${failures.length === 0 ? 'all checks passed' : failures.length + ' failed'}`);
process.exit(failures.length === 0 ? 0 : 1);
