// The music ships as .m4a and the page decodes it back into the WAV files the game reads: each has
// the original's length, and its samples line up with the original's (a decoder's start-up delay
// left in would shift the loop against its beat).
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const name = 'music';

const content = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../../content');

function samples(buffer) {
  const data = buffer.indexOf('data', 12, 'latin1');
  const out = [];
  for (let at = data + 8; at + 1 < buffer.length; at += 2) out.push(buffer.readInt16LE(at));
  return out;
}

function correlation(a, b, lag, from, count) {
  let ab = 0, aa = 0, bb = 0;
  for (let i = from; i < from + count; i++) {
    const x = a[i], y = b[i + lag];
    ab += x * y, aa += x * x, bb += y * y;
  }
  return ab / Math.sqrt(aa * bb || 1);
}

export async function run(t) {
  const opened = await t.open('?skip-splash');
  await t.waitFor(opened, (s) => s.frame >= 1, 'the first step');
  const list = await opened.page.evaluate(() => JSON.parse(Module.FS.readFile('/content/page-sounds.json', { encoding: 'utf8' })));
  t.check(Object.keys(list).length > 0, 'no music in page-sounds.json');
  for (const wav of Object.keys(list)) {
    const decoded = Buffer.from(await opened.page.evaluate((file) => Array.from(Module.FS.readFile(file)), '/content/' + wav));
    const original = fs.readFileSync(path.join(content, wav));
    t.check(decoded.length === original.length, `${wav}: ${decoded.length} bytes decoded, ${original.length} in the original`);
    const a = samples(original), b = samples(decoded);
    const from = 2000, count = Math.min(20000, a.length - 4000);
    const aligned = correlation(a, b, 0, from, count);
    t.check(aligned > 0.9, `${wav}: decoded samples unlike the original's (correlation ${aligned.toFixed(3)})`);
    for (const lag of [-64, -16, 16, 64])
      t.check(correlation(a, b, lag, from, count) < aligned, `${wav}: the decoded copy lines up better ${lag} samples off`);
  }
  t.check(opened.errors.length === 0, `console errors: ${opened.errors.join(' | ')}`);
  await opened.context.close();
}
