// The page as a phone opens it: it loads with no console error and no shader or WebGL log, the canvas has
// devicePixelRatio drawing pixels per CSS pixel, and after 120 steps the screen shows the level:
// many colours, not the page's background, the top and the bottom of the picture unlike. (Without
// the splash: the game itself draws no picture of it; the page's video shows it.)
export const name = 'loads';

export async function run(t) {
  const opened = await t.open('?skip-splash');
  // What one call of the frame costs in the browser (the game's Frame(): steps, drawing, swap).
  await opened.page.evaluate(() => {
    const cost = (window.frameCost = { frames: 0, ms: 0 });
    let begun = 0;
    Module.preMainLoop = () => { begun = performance.now(); };
    Module.postMainLoop = () => { cost.frames++; cost.ms += performance.now() - begun; };
  });
  const state = await t.waitFor(opened, (s) => s.frame >= 120, '120 steps');
  const active = opened.logs.find((l) => /^farebolt: scene '/.test(l.text));
  if (active) t.figure('msToLevelWithoutSplash', active.at - opened.started);
  t.check(opened.errors.length === 0, `console errors: ${opened.errors.join(' | ')}`);
  // No shader log, and none of the browser's WebGL complaints (invalid calls come as warnings).
  const shader = opened.logs.filter((l) => /shader|GLSL|glsl|WebGL:|GL_INVALID|GL ERROR/.test(l.text));
  t.check(shader.length === 0, `shader or WebGL log: ${shader.map((l) => l.text).join(' | ')}`);

  const size = await opened.page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { width: c.width, height: c.height, css: [r.width, r.height], ratio: devicePixelRatio };
  });
  t.check(size.width === Math.floor(size.css[0] * size.ratio) && size.height === Math.floor(size.css[1] * size.ratio),
          `canvas ${size.width}x${size.height} for ${size.css.join('x')} CSS pixels at ratio ${size.ratio}`);
  t.check(size.height > size.width, `portrait canvas expected, got ${size.width}x${size.height}`);
  // The outlines are masked through the stencil buffer: the game's WebGL2 context must have one.
  const attributes = await opened.page.evaluate(() => {
    const gl = document.getElementById('canvas').getContext('webgl2');  // the game's own context
    return gl && { ...gl.getContextAttributes(), stencilBits: gl.getParameter(gl.STENCIL_BITS) };
  });
  t.check(attributes && attributes.stencil, `the WebGL2 context has no stencil: ${JSON.stringify(attributes)}`);

  const shot = await t.screenshot(opened, 'loads');
  const colours = new Set();
  let background = 0, count = 0;
  const mean = (y0, y1) => {
    const sum = [0, 0, 0];
    let n = 0;
    for (let y = Math.floor(y0 * shot.height); y < Math.floor(y1 * shot.height); y += 4)
      for (let x = 0; x < shot.width; x += 4, n++) shot.pixel(x, y).forEach((v, i) => (sum[i] += v));
    return sum.map((v) => v / n);
  };
  for (let y = 0; y < shot.height; y += 3) {
    for (let x = 0; x < shot.width; x += 3, count++) {
      const [r, g, b] = shot.pixel(x, y);
      colours.add((r >> 3) * 1024 + (g >> 3) * 32 + (b >> 3));
      if (Math.abs(r - 0x10) + Math.abs(g - 0x14) + Math.abs(b - 0x1c) < 6) background++;
    }
  }
  t.check(colours.size >= 40, `only ${colours.size} colours on the screen at step ${state.frame}`);
  t.check(background < count / 2, `${Math.round((100 * background) / count)}% of the screen is the page's background`);
  const top = mean(0, 0.2), bottom = mean(0.8, 1);
  const apart = top.reduce((d, v, i) => d + Math.abs(v - bottom[i]), 0);
  t.check(apart > 20, `top and bottom alike: ${top.map(Math.round)} / ${bottom.map(Math.round)}`);

  const cost = await opened.page.evaluate(() => window.frameCost);
  if (cost.frames) t.figure('frameMs', Number((cost.ms / cost.frames).toFixed(2)));
  await opened.context.close();
}
