// The splash on the page is the browser's own <video> over the canvas, and its end is the game's:
// a splash that the browser finishes early (here: sought to its last tenth of a second) lets the
// boot go on at once, before the 2.5 s the game's clock alone would wait; the element is gone once
// the level shows.
export const name = 'splash-video';

const splashSeconds = 2.5;  // content/video/splash.mp4
const waitAfterSplash = 1;  // the boot scene's _sceneActivationWaitTimeAfterVideo

export async function run(t) {
  const opened = await t.open();
  await opened.page.waitForSelector('video.farebolt-video', { timeout: 90000 });
  const shown = await opened.page.evaluate(() => {
    const video = document.querySelector('video.farebolt-video');
    const box = video.getBoundingClientRect();
    const canvas = document.getElementById('canvas').getBoundingClientRect();
    return { over: box.width === canvas.width && box.height === canvas.height && box.left === canvas.left,
             ready: video.readyState, error: video.error && video.error.code };
  });
  t.check(shown.over, 'the splash video does not cover the canvas');
  t.check(!shown.error, `the browser could not play the splash (media error ${shown.error})`);
  // Finish the element early: once it can seek, jump to its end.
  await opened.page.evaluate(() => new Promise((resolve) => {
    const video = document.querySelector('video.farebolt-video');
    const end = () => { video.currentTime = Math.max(0, video.duration - 0.1); resolve(); };
    if (video.readyState >= 1) end(); else video.addEventListener('loadedmetadata', end, { once: true });
  }));
  await t.waitFor(opened, (s) => s.player && s.state === 'WaitingToStart', 'the level after the splash');
  const line = opened.logs.find((l) => /^farebolt: scene '/.test(l.text));
  const seconds = line && Number(/([\d.]+) s game time/.exec(line.text)[1]);
  t.check(seconds && seconds < splashSeconds + waitAfterSplash - 0.3,
          `the level came at ${seconds} s of game time: the boot waited for the game's clock, not the video's end`);
  t.check(!(await opened.page.$('video.farebolt-video')), 'the splash video is still on the page');
  t.check(opened.errors.length === 0, `console errors: ${opened.errors.join(' | ')}`);
  t.figure('levelAfterShortenedSplashS', seconds);
  await opened.context.close();
}
