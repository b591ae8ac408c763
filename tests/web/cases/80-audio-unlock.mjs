// A browser holds a page's audio until a gesture it counts (a phone's: a touch's end, not its
// start). The game's OpenAL contexts are made to start suspended here (Chromium runs these tests
// with autoplay allowed), and the first pointerup on the page resumes them; emscripten's own
// resume listens to touchstart, mousedown and keydown only, so this is the game's.
export const name = 'audio-unlock';

const states = (opened) => opened.page.evaluate(() => window.gameAudio.map((c) => c.state));

export async function run(t) {
  const context = await t.browser.newContext(t.phone);
  await context.addInitScript(() => {
    window.gameAudio = [];
    const Original = window.AudioContext;
    window.AudioContext = class extends Original {
      constructor(...args) {
        super(...args);
        window.gameAudio.push(this);
        this.suspend();
      }
    };
  });
  const opened = await t.open('?skip-splash', context);
  await t.waitFor(opened, (s) => s.player && s.state === 'WaitingToStart', 'the level');
  const before = await states(opened);
  t.check(before.length > 0 && before.every((s) => s === 'suspended'), `audio before a gesture: ${before}`);
  await opened.page.evaluate(() => document.dispatchEvent(new PointerEvent('pointerup', { bubbles: true })));
  let after = before;
  for (let i = 0; i < 50 && !after.every((s) => s === 'running'); i++) {
    await new Promise((resolve) => setTimeout(resolve, 100));
    after = await states(opened);
  }
  t.check(after.every((s) => s === 'running'), `audio after a pointerup: ${after}`);
  t.check(opened.errors.length === 0, `console errors: ${opened.errors.join(' | ')}`);
  await context.close();
}
