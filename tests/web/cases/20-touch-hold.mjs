// Played by touch: a phone's first visit (the boot plays the splash and opens the stored level),
// a station level and a bonus run opened from the address. Each waits for a finger; nothing moves
// without one; holding one on the canvas starts the level and the commuter walks.
export const name = 'touch-hold';

const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);

const levels = [
  { query: '', what: 'the boot', figure: 'msToLevel', shot: 'touch-hold' },
  { query: '?level=7&skip-splash', what: 'level 7 (a station level)' },
  { query: '?level=4&skip-splash', what: 'build index 4 (a bonus run)' },
];

export async function run(t) {
  for (const level of levels) {
    const opened = await t.open(level.query);
    const waiting = await t.waitFor(opened, (s) => s.player && s.state === 'WaitingToStart',
                                    `${level.what}: the level waiting for a touch`);
    const active = opened.logs.find((l) => /^farebolt: scene '/.test(l.text));
    if (active && level.figure) t.figure(level.figure, active.at - opened.started);
    const still = await t.waitFor(opened, (s) => s.frame >= waiting.frame + 30, '30 more steps');
    t.check(still.state === 'WaitingToStart' && distance(still.player, waiting.player) < 0.01,
            `${level.what}: moved without a touch: ${JSON.stringify(still)}`);

    const held = await t.hold(opened, 0.5, 0.7, 90);
    t.check(held.state === 'Running', `${level.what}: after a 90-step hold the level is ${held.state}`);
    const walked = distance(held.player, still.player);
    t.check(walked > 1, `${level.what}: the commuter walked ${walked.toFixed(2)} m in 90 steps of holding`);
    t.check(opened.errors.length === 0, `${level.what}: console errors: ${opened.errors.join(' | ')}`);
    if (level.shot) {
      t.figure('walkedIn90Steps', Number(walked.toFixed(2)));
      await t.screenshot(opened, level.shot);
    }
    await opened.context.close();
  }
}
