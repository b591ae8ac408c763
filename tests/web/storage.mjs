// What the page cases about browser storage share: the data folder's copies to IndexedDB
// (engine/storage/web/data-folder.js), the high score in the stored preferences, and the small
// phone screen those cases play on to be quick.

export const small = { viewport: { width: 135, height: 240 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true };

// How many copies finished, and whether one is still due or under way.
export const copies = (opened) =>
  opened.page.evaluate(() => {
    const d = Module.fareboltDataFolderState;
    return { done: d.copies, busy: d.scheduled || d.running || d.again };
  });

// Until every copy asked for so far has finished, at least `count` of them.
export async function waitForCopies(opened, count, what) {
  const end = Date.now() + 30000;
  for (;;) {
    const c = await copies(opened);
    if (c.done >= count && !c.busy) return;
    if (opened.errors.length) throw new Error(`${what}: page error: ${opened.errors[0]}`);
    if (Date.now() > end) throw new Error(`${what}: ${c.done} copies to browser storage, not ${count}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

export const highScore = (opened) =>
  opened.page.evaluate(() => JSON.parse(Module.FS.readFile('/data/preferences.json', { encoding: 'utf8' })).HIGHSCOREKEY);
