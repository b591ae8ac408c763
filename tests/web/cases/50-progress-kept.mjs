// Progress lives in the page's browser storage: a level won is still won after the page reloads
// (the data folder is copied to IndexedDB after every save; the preferences are written when the
// page is put away, too), and a visitor with empty storage starts from the first level again. The win is a recording of the replay tests played by the page
// (stored in the data folder too: the first visit writes it there), on a small screen to be quick.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { copies, highScore, small, waitForCopies } from '../storage.mjs';

export const name = 'progress-kept';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
// The shortest won recording (build index 4, the replay test's seed: tests/CMakeLists.txt), then a
// three seconds' pause (the win screen comes up 1.3 s after the win and grows in) and a tap on its
// CONTINUE button, which loads the next level. The
// page lays the UI out on its canvas, an eighth of the recording's 1080x1920 screen here: the
// button's centre (540, 575 there) is at (67.5, 71.875).
const recording =
    fs.readFileSync(path.join(root, 'tests/reliability/replay/data/Bonus1.txt'), 'utf8').trimEnd() + '\n' +
    [...Array(180).fill('0 67.5 71.875'), ...Array(6).fill('1 67.5 71.875'), ...Array(60).fill('0 67.5 71.875')]
        .join('\n') + '\n';
const replay = '?level=4&seed=24301&replay=/data/won.txt';

const waiting = (s) => s.player && s.state === 'WaitingToStart';

export async function run(t) {
  const context = await t.browser.newContext(small);
  const opened = await t.open('?skip-splash', context);
  const first = await t.waitFor(opened, waiting, 'the first level');
  const before = (await copies(opened)).done;
  await opened.page.evaluate((text) => {
    Module.FS.writeFile('/data/won.txt', text);
    Module.fareboltDataFolderState.schedule();
  }, recording);
  await waitForCopies(opened, before + 1, 'the recording');

  // The recorded win and the tap: the game stores the next level's number as that level loads,
  // and the copy to IndexedDB follows by itself.
  const played = await t.open(replay, opened.page);
  const won = await t.waitFor(played, (s) => s.state === 'Complete' || s.state === 'Fail', 'the recorded level', 180);
  t.check(won.state === 'Complete', `the recording of level 4 ended in ${won.state}`);
  // The page put away on the win screen (the window's blur): the game pauses and writes its
  // preferences, the high score of the win among them, and the copy follows.
  const unsaved = await highScore(played);
  const copied = (await copies(played)).done;
  await played.page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
  await waitForCopies(played, copied + 1, 'the preferences written on the pause');
  const score = await highScore(played);
  t.check(score > 1 && score !== unsaved, `the pause wrote the high score ${score} (before: ${unsaved})`);
  await played.page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
  const next = await t.waitFor(played, (s) => s.scene !== won.scene, 'the next level after the tap');
  await waitForCopies(played, 1, 'the next level');

  // The same browser comes back: the boot opens the stored level, the one after the win.
  const again = await t.open('?skip-splash', opened.page);
  const back = await t.waitFor(again, waiting, 'the stored level');
  t.check(back.scene === next.scene, `after a reload the page opens level ${back.scene}, not ${next.scene}`);
  t.check((await highScore(again)) === score, `after a reload the high score is ${await highScore(again)}, not ${score}`);

  // A browser with nothing stored starts over.
  const fresh = await t.open('?skip-splash', await t.browser.newContext(small));
  const start = await t.waitFor(fresh, waiting, 'the level of a fresh visitor');
  t.check(start.scene === first.scene, `a fresh visitor starts at level ${start.scene}, not ${first.scene}`);
  const errors = [...opened.errors, ...played.errors, ...again.errors, ...fresh.errors];
  t.check(errors.length === 0, `console errors: ${errors.join(' | ')}`);
  await fresh.context.close();
  await context.close();
}
