// On a slow connection the loading bar fills step by step while the code and the content come
// in, never goes back, and the cover gives way to the game at the end.
export const name = 'loading';

export async function run(t) {
  const context = await t.browser.newContext(t.phone);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  // About 4 MB/s: the page's 8.5 MB (served uncompressed here) take two seconds or so.
  await cdp.send('Network.emulateNetworkConditions',
                 { offline: false, latency: 20, downloadThroughput: 4e6, uploadThroughput: 1e6 });
  const opened = await t.open('?skip-splash', page);
  const widths = [];
  for (let i = 0; i < 300; i++) {
    const shown = await page.evaluate(() => ({
      width: parseFloat(document.getElementById('fill').style.width) || 0,
      gone: document.getElementById('cover').className === 'gone',
    }));
    if (shown.gone) break;
    if (widths[widths.length - 1] !== shown.width) widths.push(shown.width);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  t.check(await page.evaluate(() => document.getElementById('cover').className === 'gone'),
          `the cover is still there (bar at ${widths[widths.length - 1]}%)`);
  const between = widths.filter((w) => w > 5 && w < 95);
  t.check(between.length >= 3, `the bar showed ${JSON.stringify(widths)}: too few steps between empty and full`);
  t.check(widths.every((w, i) => i === 0 || w >= widths[i - 1]), `the bar went back: ${JSON.stringify(widths)}`);
  await t.waitFor(opened, (s) => s.frame >= 1, 'the first step');
  t.check(opened.errors.length === 0, `console errors: ${opened.errors.join(' | ')}`);
  await context.close();
}
