// A phone's first visit: the boot plays the splash and opens the stored level, which waits for a
// finger. Holding one on the canvas starts the level, and the commuter walks along the platform.
export const name = 'touch-hold';

const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);

export async function run(t) {
  const opened = await t.open();
  const waiting = await t.waitFor(opened, (s) => s.player && s.state === 'WaitingToStart',
                                  'the level waiting for a touch');
  const active = opened.logs.find((l) => /^farebolt: scene '/.test(l.text));
  if (active) t.figure('msToLevel', active.at - opened.started);
  // Left alone, nobody moves.
  const still = await t.waitFor(opened, (s) => s.frame >= waiting.frame + 30, '30 more steps');
  t.check(still.state === 'WaitingToStart' && distance(still.player, waiting.player) < 0.01,
          `moved without a touch: ${JSON.stringify(still)}`);

  const held = await t.hold(opened, 0.5, 0.7, 90);
  t.check(held.state === 'Running', `after a 90-step hold the level is ${held.state}`);
  const walked = distance(held.player, still.player);
  t.check(walked > 1, `the commuter walked ${walked.toFixed(2)} m in 90 steps of holding`);
  t.check(opened.errors.length === 0, `console errors: ${opened.errors.join(' | ')}`);
  t.figure('walkedIn90Steps', Number(walked.toFixed(2)));
  await t.screenshot(opened, 'touch-hold');
  await opened.context.close();
}
