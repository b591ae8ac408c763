// Haptics on the page: the game's feedback reaches navigator.vibrate (the commuter setting off is
// one), and a browser without the call (Safari, desktops) plays the same without it.
export const name = 'vibrate';

async function play(t, initScript) {
  const context = await t.browser.newContext(t.phone);
  await context.addInitScript(initScript);
  const opened = await t.open('?skip-splash', context);
  await t.waitFor(opened, (s) => s.player && s.state === 'WaitingToStart', 'the level waiting for a touch');
  const held = await t.hold(opened, 0.5, 0.7, 60);
  t.check(held.state === 'Running', `after a hold the level is ${held.state}`);
  return opened;
}

export async function run(t) {
  const felt = await play(t, () => {
    window.vibrations = [];
    Object.defineProperty(Navigator.prototype, 'vibrate', {
      configurable: true,
      value: (pattern) => (window.vibrations.push(pattern), true),
    });
  });
  const calls = await felt.page.evaluate(() => window.vibrations);
  t.check(calls.length > 0 && calls.every((ms) => typeof ms === 'number' && ms > 0),
          `navigator.vibrate calls while the commuter set off: ${JSON.stringify(calls)}`);
  t.check(felt.errors.length === 0, `console errors: ${felt.errors.join(' | ')}`);
  await felt.context.close();

  const without = await play(t, () => { delete Navigator.prototype.vibrate; });
  t.check(without.errors.length === 0, `console errors without navigator.vibrate: ${without.errors.join(' | ')}`);
  await without.context.close();
}
