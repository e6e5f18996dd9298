// Exports the browser fixtures with the real program, opens each page from file:// in
// Debian's headless chromium and checks the default player as a person would see it:
//
//   node player.test.mjs --program PELORAMA --fixture-maker MAKER --artifacts DIR
//
// Time in the pages is playwright's fake clock, paused from the start and moved on by
// the test, so that every timing is checked exactly and nothing waits for real time.
// Leaves screenshots in DIR. Exits 0 when every check holds, 1 otherwise.
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import { decodePng, pixelAt } from './png.mjs';

function option(name) {
  const at = process.argv.indexOf(`--${name}`);
  if (at < 0 || at + 1 >= process.argv.length) throw new Error(`--${name} is missing`);
  return process.argv[at + 1];
}

const program = option('program');
const fixtureMaker = option('fixture-maker');
const artifacts = option('artifacts');
const defaultTemplate = join(dirname(fileURLToPath(import.meta.url)), '../../share/script');
mkdirSync(artifacts, { recursive: true });

const failures = [];
function check(condition, what) {
  console.log(`${condition ? 'ok' : 'not ok'} - ${what}`);
  if (!condition) failures.push(what);
}
const json = (value) => JSON.stringify(value);

// The tours of MakeBrowserFixture.cpp, slide by slide as exported (masked slides left
// out). Cursor places are the image's top-left corner: the hot spot (1, 2) taken off.
const EVERY_KIND = {
  file: 'essai',
  name: "Visite d'essai — Ω été",
  description: "Un tour d'essai\nsur deux lignes — Ω ✓",
  slides: [
    { what: 'first: cursor gliding, note and balloon',
      note: { text: 'Bonjour', x: 10, y: 10 },
      balloon: { text: 'Une bulle à lire', x: 150, y: 40 },
      cursor: { x0: 39, y0: 48, x1: 199, y1: 148 } },
    { what: 'cursor gliding to the masked slide\'s cursor, note only',
      note: { text: 'Deuxième vue', x: 180, y: 20 }, balloon: null,
      cursor: { x0: 199, y0: 148, x1: 99, y1: 58 } },
    { what: 'cursor recorded but hidden, balloon only',
      note: null, balloon: { text: 'Seulement une bulle', x: 20, y: 100 }, cursor: null },
    { what: 'plain colour, no cursor, no text', note: null, balloon: null, cursor: null },
    { what: 'last: a cursor with nowhere to glide, no text', note: null, balloon: null,
      cursor: { x0: 249, y0: 28, x1: 249, y1: 28 } },
  ],
};
const ONE_SLIDE = {
  file: 'une-vue',
  name: '',
  description: 'Résumé : une seule vue',
  slides: [
    { what: 'the only slide', note: { text: 'Seule vue', x: 160, y: 120 }, balloon: null,
      cursor: { x0: 99, y0: 98, x1: 99, y1: 98 } },
  ],
};
const HOSTILE = {
  file: 'hostile',
  name: '</title><script>window.__pwn=1</script>"\'',
  description: '"guillemets" \'apostrophes\' \\ fin\n' +
               '</script><script>window.__pwn=1</script> puis <!--<script>',
  slides: [
    { what: 'markup in both texts',
      note: { text: '</script><script>window.__pwn=1</script> "x" \'y\'', x: 10, y: 10 },
      balloon: { text: '"b" <!--<script>', x: 190, y: 40 },
      cursor: { x0: 39, y0: 48, x1: 39, y1: 48 } },
    { what: 'plain colour', note: null, balloon: null, cursor: null },
  ],
};
// The times and links of liens.plr, slide by slide as exported (its masked slide 7 left
// out); each link as the page should offer it: its element, name, area and where it goes
// (a slide's number, or an address that opens beside the tour).
const LINKS = {
  file: 'liens',
  slides: [
    { time: 3000, note: 'Trois secondes' },
    { time: 1000, note: 'Une note bien plus longue que le temps de sa vue' },
    { balloon: 'Cliquez sur Continuer',
      links: [
        { tag: 'BUTTON', name: 'Vue 5 : Vous voici au bout', area: [200, 150, 100, 30], to: 5,
          wait: true },
        { tag: 'A', name: 'https://exemple.fr/aide', area: [10, 150, 80, 30],
          url: 'https://exemple.fr/aide' },
        { tag: 'BUTTON', name: 'Vue suivante', area: [100, 150, 80, 30], to: 4 },
      ] },
    {},
    { balloon: 'Vous voici au bout' },
    {},
  ],
};
const REFUSED_ADDRESS = 'javascript:window.__pwn=1';
const HINT = 'Cliquez pour continuer';
const DEFAULT_TITLE = 'Visite guidée';
const CURSOR_SIZE = { width: 12, height: 19 };

// What the editor's timings make of a slide: its phases in order, with their lengths.
function phasesOf(slide, reducedMotion = false) {
  const phases = [];
  const shown = (annotation) => 800 + 50 * annotation.text.length;
  if (slide.note) phases.push({ phase: 'note', ms: shown(slide.note) });
  if (slide.balloon) phases.push({ phase: 'balloon', ms: shown(slide.balloon) });
  const c = slide.cursor;
  const steps = c && !reducedMotion
    ? Math.floor(Math.max(Math.abs(c.x1 - c.x0), Math.abs(c.y1 - c.y0)) / 2) : 0;
  if (steps > 0) phases.push({ phase: 'glide', ms: steps * 10, steps });
  if (!slide.note && !slide.balloon && steps === 0) phases.push({ phase: 'still', ms: 800 });
  return phases;
}

// Where the gliding cursor stands after `done` of its `steps`.
function glidePlace(c, done, steps) {
  return { x: Math.floor(c.x0 + done * (c.x1 - c.x0) / steps),
    y: Math.floor(c.y0 + done * (c.y1 - c.y0) / steps) };
}

// What the page should show of `slide`: in a phase of its show, or paused ('end').
function expectedView(slide, phase, cursorAt) {
  const atEnd = phase === 'end';
  const c = slide.cursor;
  return {
    note: slide.note && (atEnd || phase === 'note')
      ? { x: slide.note.x, y: slide.note.y, alt: slide.note.text } : null,
    balloon: slide.balloon && (atEnd || phase === 'balloon')
      ? { x: slide.balloon.x, y: slide.balloon.y, alt: slide.balloon.text } : null,
    cursor: c ? (cursorAt || (atEnd || phase === 'still' ? { x: c.x1, y: c.y1 }
      : { x: c.x0, y: c.y0 })) : null,
  };
}

// What the page does show, in slide pixels.
function readView(page) {
  return page.evaluate(() => {
    const state = (id, withAlt) => {
      const e = document.getElementById(id);
      if (e.hidden || getComputedStyle(e).display === 'none') return null;
      const place = { x: parseFloat(e.style.left), y: parseFloat(e.style.top) };
      return withAlt ? { ...place, alt: e.alt } : place;
    };
    return {
      note: state('note', true),
      balloon: state('balloon', true),
      cursor: state('cursor', false),
      counter: document.getElementById('counter').textContent,
      background: document.getElementById('background').getAttribute('src'),
      spoken: document.getElementById('spoken').textContent,
      playLabel: document.getElementById('play').getAttribute('aria-label'),
    };
  });
}

// The key and background stem of each exported slide, from the slides script.
function scriptSlides(folder, file) {
  const script = readFileSync(join(folder, `${file}.txt`), 'latin1');
  return [...script.matchAll(/^slides\[(\d+)\]="([^"]*)";/gm)].map((m) => {
    const f = m[2].split(',');
    const cursor = f[2] === '0' ? null : { x0: +f[3], y0: +f[4], x1: +f[5], y1: +f[6] };
    return { key: f[0], stem: f[1], cursor, line: m[2] };
  });
}

// Compares the screenshot with the exported images: each annotation shown, at its place,
// pixel for pixel, and the background wherever nothing lies on it.
function comparePixels(shot, slideBox, folder, keys, view, label) {
  const differs = (a, b) => a.slice(0, 3).some((v, i) => Math.abs(v - b[i]) > 2);
  const covered = [];
  const results = [];
  for (const [id, suffix] of [['note', '_n.png'], ['balloon', '_b.png']]) {
    if (!view[id]) continue;
    const image = decodePng(readFileSync(join(folder, keys.key + suffix)));
    let wrong = 0;
    for (let y = 0; y < image.height; y++) {
      for (let x = 0; x < image.width; x++) {
        const seen = pixelAt(shot, slideBox.x + view[id].x + x, slideBox.y + view[id].y + y);
        if (differs(seen, pixelAt(image, x, y))) wrong++;
      }
    }
    covered.push({ ...view[id], width: image.width, height: image.height });
    results.push([wrong === 0, `${label}: the ${id} image's ${image.width}×${image.height} ` +
      `pixels are on the screen at (${view[id].x}, ${view[id].y}) (${wrong} differ)`]);
  }
  if (view.cursor) covered.push({ ...view.cursor, ...CURSOR_SIZE });
  const background = decodePng(readFileSync(join(folder, `${keys.stem}_bk.png`)));
  let wrong = 0;
  for (let y = 0; y < background.height; y++) {
    for (let x = 0; x < background.width; x++) {
      if (covered.some((r) => x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height)) {
        continue;
      }
      if (differs(pixelAt(shot, slideBox.x + x, slideBox.y + y), pixelAt(background, x, y))) {
        wrong++;
      }
    }
  }
  results.push([wrong === 0, `${label}: the background shows around them (${wrong} differ)`]);
  return results;
}

// Waits, in real time, until `predicate` holds in the page; false after five seconds.
async function until(page, predicate) {
  for (const start = Date.now(); Date.now() - start < 5000;) {
    if (await page.evaluate(predicate)) return true;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  return false;
}

const work = mkdtempSync(join(tmpdir(), 'pelorama-browser-'));
let browser;
try {
  execFileSync(fixtureMaker, [work], { stdio: 'inherit' });
  const exportTour = (file, extra = []) => {
    const folder = join(work, 'export', file + extra.length);
    execFileSync(program, ['--export', join(work, `${file}.plr`), '--out', folder, ...extra],
      { stdio: ['ignore', 'ignore', 'inherit'] });
    return folder;
  };
  const folders = {};
  for (const tour of [EVERY_KIND, ONE_SLIDE, HOSTILE, LINKS, { file: 'masquee' },
    { file: 'clics' }]) {
    folders[tour.file] = exportTour(tour.file);
  }
  // The default template without its texts block: the page falls back to what the
  // slides script says.
  const plainTemplate = join(work, 'sans-textes');
  cpSync(defaultTemplate, plainTemplate, { recursive: true });
  const templateFile = join(plainTemplate, 'script.txt');
  writeFileSync(templateFile, readFileSync(templateFile, 'latin1').replace('<%TEXTS%>', ''),
    'latin1');
  const withoutTexts = exportTour('une-vue', ['--template', templateFile]);
  const clicksWithoutTexts = exportTour('clics', ['--template', templateFile]);

  browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--force-color-profile=srgb'],
  });

  const consoleErrors = [];
  const outside = [];
  // A page of the tour exported in `folder`, its clock paused before the page starts.
  async function open(folder, file, { reducedMotion = 'no-preference' } = {}) {
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 },
      reducedMotion });
    await context.clock.install({ time: 0 });
    await context.clock.pauseAt(1000);
    const page = await context.newPage();
    page.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); });
    page.on('pageerror', (e) => consoleErrors.push(String(e)));
    const folderUrl = pathToFileURL(folder).href + '/';
    page.on('request', (r) => {
      if (!r.url().startsWith(folderUrl) && !r.url().startsWith('data:')) outside.push(r.url());
    });
    await page.goto(folderUrl + `${file}.htm`);
    let now = 0;
    return {
      page,
      context,
      now: () => now,
      // Moves the page's clock to `t` ms after the show started, firing what falls due.
      async at(t) {
        if (t > now) await page.clock.runFor(t - now);
        now = Math.max(now, t);
      },
      async shot(name) {
        await page.evaluate(() => Promise.all([...document.images].map((i) => i.decode()
          .catch(() => {}))));
        const bytes = await page.screenshot({ path: join(artifacts, name) });
        const box = await page.evaluate(() => {
          const r = document.getElementById('slide').getBoundingClientRect();
          return { x: Math.round(r.left), y: Math.round(r.top) };
        });
        return { image: decodePng(bytes), box };
      },
    };
  }

  // The slides script and the table above describe the same tour.
  const keys = scriptSlides(folders.essai, 'essai');
  check(json(keys.map((k) => k.cursor)) === json(EVERY_KIND.slides.map((s) => s.cursor)),
    `the export writes the table's slides and cursors (${json(keys.map((k) => k.cursor))})`);

  // Autoplay: every phase of every slide, just after it starts and just before it ends.
  {
    const tour = EVERY_KIND;
    const p = await open(folders.essai, tour.file);
    const title = await p.page.evaluate(() => ({ title: document.title,
      heading: document.getElementById('title').textContent,
      description: document.getElementById('description').innerText }));
    check(json(title) === json({ title: tour.name, heading: tour.name,
      description: tour.description }),
      `the page is titled by the tour and shows its description in Unicode (${json(title)})`);
    let start = 0;
    for (const [index, slide] of tour.slides.entries()) {
      const label = `autoplay, slide ${index + 1} (${slide.what})`;
      const total = tour.slides.length;
      for (const { phase, ms, steps } of phasesOf(slide)) {
        const checkAt = async (t, cursorAt, what) => {
          await p.at(t);
          const view = await readView(p.page);
          const expected = expectedView(slide, phase, cursorAt);
          const shown = { note: view.note, balloon: view.balloon, cursor: view.cursor };
          check(json(shown) === json(expected) && view.counter === `${index + 1} / ${total}` &&
                view.background === `${keys[index].stem}_bk.png`,
            `${label}, ${phase} ${what}: ${json(shown)}, ${view.counter}`);
          return view;
        };
        const view = await checkAt(start + 1, steps ? glidePlace(slide.cursor, 0, steps) : null,
          'at its start');
        if (phase === 'note' || phase === 'balloon') {
          check(view.spoken === slide[phase].text,
            `${label}: the live region reads the ${phase} (${json(view.spoken)})`);
          const { image, box } = await p.shot(`autoplay-${index + 1}-${phase}.png`);
          for (const [ok, what] of comparePixels(image, box, folders.essai, keys[index],
            expectedView(slide, phase), label)) check(ok, what);
        }
        if (steps) {
          const half = Math.floor(steps / 2);
          const middle = glidePlace(slide.cursor, half, steps);
          await checkAt(start + half * 10 + 1, middle, 'halfway');
          check(middle.x !== slide.cursor.x0 && middle.x !== slide.cursor.x1,
            `${label}: the cursor glides rather than jumps (${json(middle)})`);
          await checkAt(start + ms - 1, glidePlace(slide.cursor, steps - 1, steps), 'at its end');
        } else {
          await checkAt(start + ms - 1, null, 'at its end');
        }
        start += ms;
      }
    }
    // After the last slide the show stops on everything that slide shows.
    await p.at(start + 1);
    const last = tour.slides.length - 1;
    const view = await readView(p.page);
    check(view.playLabel === 'Lecture' &&
          json([view.note, view.balloon, view.cursor]) ===
          json(Object.values(expectedView(tour.slides[last], 'end'))),
      `the show stops on the last slide, paused (${json(view)})`);
    await p.context.close();
  }

  // Paused: each slide reached with the keys shows its note, balloon and cursor's end.
  {
    const tour = EVERY_KIND;
    const p = await open(folders.essai, tour.file);
    const last = tour.slides.length - 1;
    const visited = new Set();
    const steps = [['Escape', 0], ['ArrowRight', 1], ['ArrowRight', 2], ['ArrowRight', 3],
      ['ArrowRight', 4], ['ArrowRight', 4], ['Home', 0], ['End', 4], ['ArrowLeft', 3],
      ['click #previous', 2], ['click #first', 0], ['click #next', 1], ['click #last', 4]];
    for (const [key, index] of steps) {
      if (key.startsWith('click ')) await p.page.click(key.slice(6));
      else await p.page.keyboard.press(key);
      // Time goes on: a paused slide stays as it is.
      await p.at((visited.size + 1) * 5000);
      const slide = tour.slides[index];
      const label = `paused, ${key} → slide ${index + 1} (${slide.what})`;
      const view = await readView(p.page);
      const expected = expectedView(slide, 'end');
      const shown = { note: view.note, balloon: view.balloon, cursor: view.cursor };
      const buttons = await p.page.evaluate(() => ['first', 'previous', 'next', 'last']
        .map((id) => document.getElementById(id).disabled));
      check(json(shown) === json(expected) &&
            view.counter === `${index + 1} / ${tour.slides.length}` &&
            view.background === `${keys[index].stem}_bk.png` && view.playLabel === 'Lecture' &&
            json(buttons) === json([index === 0, index === 0, index === last, index === last]),
        `${label}: ${json(shown)}, ${view.counter}, buttons off ${json(buttons)}`);
      const texts = [slide.note, slide.balloon].filter(Boolean).map((a) => a.text);
      if (texts.length > 0) {
        check(view.spoken === texts.join('\n'),
          `${label}: the live region reads its texts (${json(view.spoken)})`);
      }
      if (!visited.has(index)) {
        visited.add(index);
        const { image, box } = await p.shot(`paused-${index + 1}.png`);
        for (const [ok, what] of comparePixels(image, box, folders.essai, keys[index], expected,
          label)) check(ok, what);
      }
    }
    // Space plays the current slide again from its beginning. The key goes to the page
    // only once the first slide is shown paused and no button holds the focus (Space on
    // a button presses it); the page's clock stays paused while the test waits for that.
    await p.page.keyboard.press('Home');
    const firstPaused = await until(p.page, () =>
      document.getElementById('counter').textContent === '1 / 5' &&
      document.getElementById('play').getAttribute('aria-label') === 'Lecture' &&
      document.activeElement.tagName !== 'BUTTON');
    check(firstPaused, 'Home shows the first slide paused, no button keeping the focus');
    await p.page.keyboard.press(' ');
    await p.at(p.now() + 1);
    const playsFromItsNote = (v) => v.playLabel === 'Pause' && v.counter === '1 / 5' &&
      json([v.note, v.balloon, v.cursor]) === json(Object.values(expectedView(tour.slides[0],
        'note')));
    const view = await readView(p.page);
    check(playsFromItsNote(view), `Space plays the slide again from its note (${json(view)})`);
    const background = await p.page.evaluate(() => {
      const b = document.getElementById('background');
      const r = b.getBoundingClientRect();
      return [b.naturalWidth, b.naturalHeight, r.width, r.height];
    });
    check(json(background) === json([320, 200, 320, 200]),
      `the slide is shown at its natural size (${json(background)})`);
    await p.page.screenshot({ path: join(artifacts, 'player.png') });
    await p.context.close();
  }

  // A slide made by a click rings at the click as its show begins, then plays as any
  // other; none rings under reduced motion, nor on a slide made by the key.
  {
    const ringAt = (page) => page.evaluate(() => {
      const r = document.getElementById('click-ring');
      return r && !r.hidden ? { x: parseInt(r.style.left, 10), y: parseInt(r.style.top, 10) }
        : null;
    });
    const noteShown = (page) => page.evaluate(() => !document.getElementById('note').hidden);
    const p = await open(folders.clics, 'clics');
    await p.at(1);
    const first = { ring: await ringAt(p.page), note: await noteShown(p.page) };
    check(json(first) === json({ ring: { x: 40, y: 50 }, note: false }),
      `a slide made by a click rings at the click before its note (${json(first)})`);
    await p.at(460);
    const after = { ring: await ringAt(p.page), note: await noteShown(p.page) };
    check(json(after) === json({ ring: null, note: true }),
      `the ring is short and the note follows (${json(after)})`);
    const clicks = await p.page.evaluate(() => slideExtras.map((e) => e.click || null));
    check(json(clicks) === json([[40, 50], [200, 150], null]),
      `the texts block says where each click was, and only then (${json(clicks)})`);
    await p.context.close();

    const plain = await open(clicksWithoutTexts, 'clics');
    await plain.at(1);
    const unknown = { ring: await ringAt(plain.page), note: await noteShown(plain.page) };
    check(json(unknown) === json({ ring: null, note: true }),
      `a template without the texts block knows no click: no ring (${json(unknown)})`);
    await plain.context.close();

    const still = await open(folders.clics, 'clics', { reducedMotion: 'reduce' });
    await still.at(1);
    const reduced = { ring: await ringAt(still.page), note: await noteShown(still.page) };
    check(json(reduced) === json({ ring: null, note: true }),
      `with reduced motion no ring, the note at once (${json(reduced)})`);
    await still.context.close();
  }

  // Reduced motion: the cursor jumps to the end of its glide at once.
  {
    const p = await open(folders.essai, EVERY_KIND.file, { reducedMotion: 'reduce' });
    const [note, balloon] = phasesOf(EVERY_KIND.slides[0], true);
    await p.at(note.ms + balloon.ms + 1);
    const view = await readView(p.page);
    const next = EVERY_KIND.slides[1];
    check(view.counter === '2 / 5' && json(view.cursor) === json({ x: next.cursor.x0,
      y: next.cursor.y0 }),
      `with reduced motion the next slide comes at once, no glide (${json(view)})`);
    await p.context.close();
  }

  // One slide, no name: the default title; its show ends paused on the note.
  for (const [folder, texts] of [[folders['une-vue'], true], [withoutTexts, false]]) {
    const label = texts ? 'one slide' : 'one slide, template without texts';
    const slide = ONE_SLIDE.slides[0];
    const p = await open(folder, ONE_SLIDE.file);
    const page = await p.page.evaluate(() => ({ title: document.title,
      heading: document.getElementById('title').textContent,
      description: document.getElementById('description').innerText,
      buttons: ['first', 'previous', 'next', 'last']
        .map((id) => document.getElementById(id).disabled) }));
    check(json(page) === json({ title: DEFAULT_TITLE, heading: DEFAULT_TITLE,
      description: ONE_SLIDE.description, buttons: [true, true, true, true] }),
      `${label}: default title, the description, no slide to go to (${json(page)})`);
    const [note] = phasesOf(slide);
    await p.at(note.ms - 1);
    const playing = await readView(p.page);
    await p.at(note.ms + 1);
    const ended = await readView(p.page);
    const expected = expectedView(slide, 'end');
    // Without the texts block the player knows no text.
    if (!texts) expected.note.alt = '';
    check(playing.playLabel === 'Pause' && playing.note !== null &&
          ended.playLabel === 'Lecture' &&
          json([ended.note, ended.balloon, ended.cursor]) ===
          json([expected.note, expected.balloon, expected.cursor]),
      `${label}: plays its note, then stays paused on it (${json(ended)})`);
    await p.context.close();
  }

  // Every slide masked: a message instead of an empty player.
  {
    const p = await open(folders.masquee, 'masquee');
    const page = await p.page.evaluate(() => {
      const shown = (id) => document.getElementById(id).getClientRects().length > 0;
      return { title: document.title, empty: shown('empty') &&
        document.getElementById('empty').textContent, stage: shown('stage'),
      controls: shown('controls'), description: document.getElementById('description')
        .innerText };
    });
    check(json(page) === json({ title: 'Tour masqué', empty: 'Ce tour ne contient aucune vue.',
      stage: false, controls: false, description: 'Rien à voir' }),
      `a tour of masked slides says it has none (${json(page)})`);
    await p.page.screenshot({ path: join(artifacts, 'empty.png') });
    await p.context.close();
  }

  // Markup in every text: nothing injected, the texts literal, the slides play.
  {
    const tour = HOSTILE;
    const p = await open(folders.hostile, tour.file);
    const template = readFileSync(join(defaultTemplate, 'script.txt'), 'latin1');
    const seen = await p.page.evaluate(() => ({ pwn: typeof window.__pwn,
      scripts: document.scripts.length, title: document.title,
      description: document.getElementById('description').innerText,
      note: document.getElementById('note').alt, balloon: document.getElementById('balloon').alt,
      comments: document.createTreeWalker(document, NodeFilter.SHOW_COMMENT).nextNode() !== null }));
    check(seen.pwn === 'undefined' && !seen.comments &&
          seen.scripts === (template.match(/<script/g) || []).length,
      `nothing is injected into the page (${json(seen)})`);
    check(seen.title === tour.name && seen.description === tour.description &&
          seen.note === tour.slides[0].note.text && seen.balloon === tour.slides[0].balloon.text,
      'the texts appear as written in the title, description and alternative texts');
    const shown = phasesOf(tour.slides[0]).reduce((sum, phase) => sum + phase.ms, 0);
    await p.at(shown + 1);
    const view = await readView(p.page);
    check(view.counter === '2 / 2', `the hostile tour plays on to its second slide (${view.counter})`);
    await p.page.screenshot({ path: join(artifacts, 'hostile.png') });
    await p.context.close();
  }

  // Every slides script keeps its documented fields: 11 without a cursor, 15 with one.
  for (const file of ['essai', 'clics', 'liens', 'hostile']) {
    const odd = scriptSlides(folders[file], file).map((s) => s.line.split(','))
      .filter((f) => f.length !== (f[2] === '0' ? 11 : 15));
    check(odd.length === 0, `${file}: the slides script holds only its documented fields ` +
      `(${json(odd)})`);
  }

  // A fixed time lasts exactly, its show cut short if longer; a slide with a waiting link
  // then holds on its last frame, hints after 5 s and goes where the link says.
  {
    const tour = LINKS;
    const p = await open(folders.liens, tour.file);
    const state = () => p.page.evaluate(() => {
      const shown = (id) => !document.getElementById(id).hidden;
      const hint = document.getElementById('hint');
      return { counter: document.getElementById('counter').textContent,
        note: shown('note'), balloon: shown('balloon'),
        hint: hint.classList.contains('shown') ? hint.textContent : '',
        playLabel: document.getElementById('play').getAttribute('aria-label') };
    });
    const expect = async (t, wanted, what) => {
      await p.at(t);
      const seen = await state();
      const differs = Object.keys(wanted).filter((k) => seen[k] !== wanted[k]);
      check(differs.length === 0, `links tour at ${t} ms: ${what} (${json(seen)})`);
    };
    const shown = (text) => 800 + 50 * text.length;
    await expect(shown(tour.slides[0].note) - 1, { counter: '1 / 6', note: true },
      'the note of a fixed-time slide keeps its own time');
    await expect(shown(tour.slides[0].note) + 1, { counter: '1 / 6', note: false },
      'the fixed-time slide stays once its note is gone');
    await expect(2999, { counter: '1 / 6' }, 'a 3000 ms slide still shows at 2999 ms');
    await expect(3000, { counter: '2 / 6', note: true }, 'and gives way at 3000 ms');
    await expect(3999, { counter: '2 / 6', note: true }, 'a 1000 ms slide with a longer note');
    await expect(4000, { counter: '3 / 6', note: false, balloon: true },
      'has its note cut short at 1000 ms');
    const held = 4000 + shown(tour.slides[2].balloon);
    await expect(held + 1, { counter: '3 / 6', balloon: true, hint: '', playLabel: 'Pause' },
      'the waiting slide holds on its balloon once shown');
    await expect(held + 4999, { counter: '3 / 6', hint: '' }, 'no hint before 5 s of waiting');
    await expect(held + 5000, { counter: '3 / 6', hint: HINT }, 'the hint after 5 s');
    const live = await p.page.evaluate(() => document.getElementById('hint')
      .getAttribute('aria-live'));
    check(live === 'polite', `the hint is read out politely (${live})`);
    check(await until(p.page, () => getComputedStyle(document.getElementById('hint')).opacity === '1'),
      'the hint comes into sight');
    await p.page.screenshot({ path: join(artifacts, 'waiting.png') });
    await expect(held + 120000, { counter: '3 / 6', balloon: true, hint: HINT,
      playLabel: 'Pause' }, 'the slide waits as long as it takes');
    const waiting = tour.slides[2].links.find((l) => l.wait);
    await p.page.click(`#slide .slide-link[aria-label="${waiting.name}"]`);
    const start = p.now();
    await expect(start + 1, { counter: `${waiting.to} / 6`, balloon: true, hint: '',
      playLabel: 'Pause' }, 'a click on the waiting link goes to its slide and plays on');
    const end = start + shown(tour.slides[4].balloon);
    await expect(end + 1, { counter: '6 / 6', playLabel: 'Pause' }, 'to the next slide');
    await expect(end + 801, { counter: '6 / 6', playLabel: 'Lecture' }, 'to the end');
    await p.context.close();
  }

  // The links of a slide: over their areas, unseen until hovered, each reached with Tab
  // and followed with Enter; a web link opens beside the tour; a refused address is not
  // in the page at all.
  {
    const tour = LINKS;
    const links = tour.slides[2].links;
    const p = await open(folders.liens, tour.file);
    await p.page.keyboard.press('Escape');
    await p.page.keyboard.press('ArrowRight');
    await p.page.keyboard.press('ArrowRight');
    const onSlide = await p.page.evaluate(() => [...document.querySelectorAll('#slide .slide-link')]
      .map((e) => ({ tag: e.tagName, name: e.getAttribute('aria-label'),
        area: ['left', 'top', 'width', 'height'].map((k) => parseFloat(e.style[k])),
        href: e.getAttribute('href'), target: e.getAttribute('target'),
        rel: e.getAttribute('rel') })));
    check(json(onSlide) === json(links.map((l) => ({ tag: l.tag, name: l.name, area: l.area,
      href: l.url || null, target: l.url ? '_blank' : null, rel: l.url ? 'noopener' : null }))),
      `each link lies over its area, the web one opening beside the tour (${json(onSlide)})`);

    const selector = (link) => `#slide .slide-link[aria-label="${link.name}"]`;
    const outline = (link) => p.page.$eval(selector(link),
      (e) => getComputedStyle(e).outlineStyle);
    const before = await outline(links[0]);
    await p.page.hover(selector(links[0]));
    const hovered = [await outline(links[0]), await p.page.$eval(selector(links[0]),
      (e) => getComputedStyle(e).cursor)];
    check(before === 'none' && json(hovered) === json(['solid', 'pointer']),
      `a link is unseen until hovered, then outlined under a pointing hand (${before}, ` +
      `${json(hovered)})`);
    await p.page.screenshot({ path: join(artifacts, 'link-hovered.png') });
    await p.page.mouse.move(0, 0);

    const focused = () => p.page.evaluate(() => ({ tag: document.activeElement.tagName,
      name: document.activeElement.getAttribute('aria-label') }));
    const order = [];
    for (let i = 0; i < links.length; i++) {
      await p.page.keyboard.press('Tab');
      order.push(await focused());
    }
    check(json(order) === json(links.map((l) => ({ tag: l.tag, name: l.name }))),
      `Tab reaches each link in turn, by its name (${json(order)})`);

    const counter = () => p.page.evaluate(() => [
      document.getElementById('counter').textContent,
      document.getElementById('play').getAttribute('aria-label')]);
    for (const link of links.filter((l) => l.to)) {
      await p.page.keyboard.press('Home');
      await p.page.keyboard.press('ArrowRight');
      await p.page.keyboard.press('ArrowRight');
      let tabs = 0;
      while (tabs < 10 && json(await focused()) !== json({ tag: link.tag, name: link.name })) {
        await p.page.keyboard.press('Tab');
        tabs++;
      }
      await p.page.keyboard.press('Enter');
      const seen = await counter();
      check(json(seen) === json([`${link.to} / 6`, 'Lecture']),
        `Enter on "${link.name}" goes to slide ${link.to}, still paused (${json(seen)})`);
    }

    const html = readFileSync(join(folders.liens, `${tour.file}.htm`), 'latin1');
    const refused = await p.page.evaluate(() => ({ pwn: typeof window.__pwn,
      scripted: [...document.body.querySelectorAll('[href]')]
        .filter((e) => !/^(https?:|mailto:|[^:]*$)/i.test(e.getAttribute('href'))).length }));
    check(!html.includes(REFUSED_ADDRESS) && !html.includes('javascript') &&
          json(refused) === json({ pwn: 'undefined', scripted: 0 }),
      `a refused address is neither in tour.htm nor in the page (${json(refused)})`);
    await p.context.close();
  }

  check(consoleErrors.length === 0, `no console error (${consoleErrors.join(' | ')})`);
  check(outside.length === 0, `no request outside the export folder (${outside.join(' ')})`);
} catch (error) {
  failures.push(String(error && error.stack || error));
  console.log(`not ok - ${error && error.stack || error}`);
} finally {
  if (browser) await browser.close();
  rmSync(work, { recursive: true, force: true });
}

console.log(`${failures.length === 0 ? 'all checks passed' : failures.length + ' failed'}`);
process.exit(failures.length === 0 ? 0 : 1);
