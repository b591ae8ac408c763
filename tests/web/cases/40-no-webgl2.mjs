// A browser without WebGL2 gets a plain message on the page, and the game is not even downloaded.
export const name = 'no-webgl2';

export async function run(t) {
  const browser = t.browser;
  const context = await browser.newContext(t.phone);
  await context.addInitScript(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
    };
  });
  const requested = [];
  context.on('request', (r) => requested.push(new URL(r.url()).pathname));
  const opened = await t.open('', context);
  await opened.page.waitForLoadState('load');
  const shown = await opened.page.evaluate(() => ({
    text: document.getElementById('message').textContent,
    visible: getComputedStyle(document.getElementById('cover')).display !== 'none',
  }));
  t.check(shown.visible && /no WebGL2/.test(shown.text), `the page says ${JSON.stringify(shown.text)}`);
  t.check(!requested.some((p) => /farebolt-web\.(js|wasm|data)$/.test(p)), `downloaded: ${requested.join(' ')}`);
  t.check(opened.errors.length === 0, `console errors: ${opened.errors.join(' | ')}`);
  await context.close();
}
