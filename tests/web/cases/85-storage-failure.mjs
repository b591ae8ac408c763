// Browser storage that fails is said so, and the game plays on from memory: a store that refuses
// writes gives an error line for the copy after the first save; storage that cannot be opened at
// all (as in some private modes), or a browser without it, one for the load before main, and the
// game still starts.
export const name = 'storage-failure';

const cases = [
  {
    what: 'writes refused',
    line: /DataFolder: saving to browser storage failed/,
    breakIt: () => {
      IDBObjectStore.prototype.put = function () { throw new DOMException('refused by the test', 'QuotaExceededError'); };
    },
  },
  {
    what: 'no storage',
    line: /DataFolder: loading from browser storage failed/,
    breakIt: () => {
      IDBFactory.prototype.open = function () { throw new DOMException('refused by the test', 'SecurityError'); };
    },
  },
  {
    what: 'no IndexedDB',
    line: /DataFolder: loading from browser storage failed: this browser has no IndexedDB/,
    breakIt: () => { delete window.indexedDB; },
  },
];

export async function run(t) {
  for (const c of cases) {
    const context = await t.browser.newContext(t.phone);
    await context.addInitScript(c.breakIt);
    const opened = await t.open('?skip-splash', context);
    // t.waitFor stops at the first console error, which is what is expected here.
    const end = Date.now() + 90000;
    let state = null;
    while (!(state && state.player && state.state === 'WaitingToStart' && opened.errors.some((e) => c.line.test(e)))) {
      if (Date.now() > end) break;
      await new Promise((resolve) => setTimeout(resolve, 100));
      state = await t.state(opened);
    }
    t.check(state && state.player && state.state === 'WaitingToStart', `${c.what}: the level did not start (${JSON.stringify(state)})`);
    t.check(opened.errors.some((e) => c.line.test(e)), `${c.what}: no error line for it (console errors: ${opened.errors.join(' | ')})`);
    const unexpected = opened.errors.filter((e) => !/DataFolder: /.test(e));
    t.check(unexpected.length === 0, `${c.what}: other console errors: ${unexpected.join(' | ')}`);
    await context.close();
  }
}
