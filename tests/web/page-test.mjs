// The browser page's tests: serves a built page folder, opens it in Debian's headless Chromium
// (WebGL2 through SwiftShader) with playwright-core, and runs every case of cases/*.mjs in turn,
// each in a fresh browser context (its own storage) unless the case reuses one.
//
//   node tests/web/page-test.mjs PAGE_DIR [--only NAME] [--shots DIR]
//
// NODE_PATH must reach playwright-core (tools/web-page-test.sh sets it); CHROMIUM names the browser
// (default /usr/bin/chromium). A case file exports `name` and `async run(t)`; `t` is the toolkit
// below (t.open, t.state, t.waitFor, t.hold, t.screenshot, t.check; t.browser and t.phone to make
// a context of one's own). A case fails by throwing.
// Prints one line per case and a figures line for what the cases measured (t.figure).
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import { decodePng } from './png.mjs';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

const here = path.dirname(fileURLToPath(import.meta.url));
const argv = process.argv.slice(2);
const pageDir = path.resolve(argv[0] || '');
const only = argv.includes('--only') ? argv[argv.indexOf('--only') + 1] : null;
const shots = argv.includes('--shots') ? path.resolve(argv[argv.indexOf('--shots') + 1]) : null;
if (!argv[0] || !fs.existsSync(path.join(pageDir, 'index.html'))) {
  console.error(`page-test: no index.html in '${pageDir}'`);
  process.exit(2);
}

// A static server over the page folder (what run.sh --web serves too, in Python).
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png', '.mp4': 'video/mp4' };
function serve(root) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                              'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const delay = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The phone the page is opened on: portrait, twice as many pixels as CSS pixels, a touch screen.
export const phone = { viewport: { width: 270, height: 480 }, deviceScaleFactor: 2, hasTouch: true,
                       isMobile: true };

function toolkit(browser, origin, figures) {
  const t = {
    browser,
    phone,
    figures,
    figure(name, value) { figures[name] = value; },
    check(ok, what) { if (!ok) throw new Error(what); },
    // Opens the page (query: '?level=3' and so on) and records its console and errors. `where`: a
    // browser context to open a new tab in (a new context when not given), or a tab to reuse.
    // Returns { page, context, logs, errors, started }.
    async open(query = '', where = null) {
      const page = where && where.goto ? where : await (where || await browser.newContext(phone)).newPage();
      const context = page.context();
      const opened = { page, context, logs: [], errors: [], started: Date.now() };
      page.on('console', (m) => {
        opened.logs.push({ type: m.type(), text: m.text(), at: Date.now() });
        if (m.type() === 'error') opened.errors.push(m.text());
      });
      page.on('pageerror', (e) => opened.errors.push(e.stack || String(e)));
      await page.goto(origin + '/' + query);
      return opened;
    },
    // The game's state through the page's hook: { frame, scene, state, player }.
    async state(opened) {
      return opened.page.evaluate(() =>
        window.Module && Module.calledRun ? JSON.parse(Module.ccall('farebolt_page_state', 'string')) : null);
    },
    // Polls `test(state)` until it holds or `seconds` pass (wall time; SwiftShader is slow).
    async waitFor(opened, test, what, seconds = 90) {
      const end = Date.now() + seconds * 1000;
      for (;;) {
        const state = await t.state(opened);
        if (state && test(state)) return state;
        if (opened.errors.length) throw new Error(`${what}: page error: ${opened.errors[0]}`);
        if (Date.now() > end) throw new Error(`${what}: not within ${seconds} s (last state ${JSON.stringify(state)})`);
        await delay(100);
      }
    },
    // A finger held at (x, y) (fractions of the canvas) for `steps` of the game's fixed steps.
    async hold(opened, x, y, steps) {
      const box = await opened.page.locator('#canvas').boundingBox();
      const point = { x: box.x + x * box.width, y: box.y + y * box.height };
      const cdp = await opened.context.newCDPSession(opened.page);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
      const from = (await t.state(opened)).frame;
      const state = await t.waitFor(opened, (s) => s.frame >= from + steps, 'holding');
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      return state;
    },
    // The page as shown, decoded: { width, height, pixel(x, y) -> [r, g, b] }; also written to the
    // --shots folder as NAME.png.
    async screenshot(opened, name) {
      const png = await opened.page.screenshot();
      if (shots) {
        fs.mkdirSync(shots, { recursive: true });
        fs.writeFileSync(path.join(shots, name + '.png'), png);
      }
      return decodePng(png);
    },
  };
  return t;
}

async function main() {
  const cases = [];
  for (const file of fs.readdirSync(path.join(here, 'cases')).sort()) {
    if (!file.endsWith('.mjs')) continue;
    const loaded = await import(path.join(here, 'cases', file));
    if (!only || loaded.name === only) cases.push(loaded);
  }
  if (!cases.length) {
    console.error(`page-test: no case${only ? ` called '${only}'` : ''}`);
    process.exit(2);
  }
  const server = await serve(pageDir);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    // SwiftShader's WebGL2 without a GPU; no sandbox, as CI runs as root in a container.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-sandbox',
           '--disable-dev-shm-usage',  // containers often have a small /dev/shm
           '--autoplay-policy=no-user-gesture-required'],
  });
  const figures = {};
  let failed = 0;
  for (const c of cases) {
    const t = toolkit(browser, origin, figures);
    const started = Date.now();
    try {
      await c.run(t);
      console.log(`ok    ${c.name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (e) {
      failed++;
      console.log(`FAIL  ${c.name}: ${e.message}`);
    }
  }
  await browser.close();
  server.close();
  if (Object.keys(figures).length) console.log('figures ' + JSON.stringify(figures));
  console.log(failed ? `${failed} of ${cases.length} page case(s) failed` : `all ${cases.length} page cases passed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
