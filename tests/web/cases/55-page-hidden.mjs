// A page put away without losing focus (only `visibilitychange`, as a phone's browser may send when
// its tab goes to the background): the game pauses, as on a blur, and writes its preferences (the
// win's high score among them) to browser storage; shown again, it goes on. The win is the replay
// test's Bonus1 recording, on a small screen to be quick (as in progress-kept).
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { copies, highScore, small, waitForCopies } from '../storage.mjs';

export const name = 'page-hidden';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
const recording = fs.readFileSync(path.join(root, 'tests/reliability/replay/data/Bonus1.txt'), 'utf8');
const replay = '?level=4&seed=24301&replay=/data/won.txt';

// The page's visibility as the browser reports it, changed without a blur or focus event.
const setHidden = (opened, hidden) =>
  opened.page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);

const logged = (opened, text) => opened.logs.some((l) => l.text.includes(text));

export async function run(t) {
  const context = await t.browser.newContext(small);
  const opened = await t.open('?skip-splash', context);
  await t.waitFor(opened, (s) => s.player && s.state === 'WaitingToStart', 'the first level');
  const before = (await copies(opened)).done;
  await opened.page.evaluate((text) => {
    Module.FS.writeFile('/data/won.txt', text);
    Module.fareboltDataFolderState.schedule();
  }, recording);
  await waitForCopies(opened, before + 1, 'the recording');

  const played = await t.open(replay, opened.page);
  let blurs = 0;
  await played.page.exposeFunction('fareboltBlurred', () => blurs++);
  await played.page.evaluate(() => window.addEventListener('blur', () => window.fareboltBlurred()));
  const won = await t.waitFor(played, (s) => s.state === 'Complete' || s.state === 'Fail', 'the recorded level', 180);
  t.check(won.state === 'Complete', `the recording of level 4 ended in ${won.state}`);

  const unsaved = await highScore(played);
  const copied = (await copies(played)).done;
  await setHidden(played, true);
  await waitForCopies(played, copied + 1, 'the preferences written on hiding');
  const score = await highScore(played);
  t.check(score > 1 && score !== unsaved, `hiding wrote the high score ${score} (before: ${unsaved})`);
  t.check(logged(played, 'window lost focus: paused'), 'no pause logged when the page was hidden');
  // Paused: the frames still come (the page is not really hidden here) but take no steps.
  const still = (await t.state(played)).frame;
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const later = (await t.state(played)).frame;
  t.check(later === still, `the game stepped from ${still} to ${later} while the page was hidden`);

  await setHidden(played, false);
  await t.waitFor(played, (s) => s.frame > later + 10, 'the steps after the page is shown again');
  t.check(logged(played, 'window has focus again: resumed'), 'no resume logged when the page was shown');
  t.check(blurs === 0, `the window was blurred ${blurs} times: the case must test visibility alone`);
  const errors = [...opened.errors, ...played.errors];
  t.check(errors.length === 0, `console errors: ${errors.join(' | ')}`);
  await context.close();
}
