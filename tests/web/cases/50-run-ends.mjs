// The address's query is the game's command line: with ?frames=30 the run ends after 30 steps,
// the frames stop and the page says the game has ended (and so does Escape on the canvas). A query
// the game refuses leaves no run: the page says the game could not start, the console says why.
export const name = 'run-ends';

async function ended(t, opened) {
  await opened.page.waitForFunction(() => document.getElementById('cover').className === 'problem', null,
                                    { timeout: 60000 });
  return opened.page.evaluate(() => document.getElementById('message').textContent);
}

export async function run(t) {
  const limited = await t.open('?skip-splash&frames=30');
  const text = await ended(t, limited);
  t.check(/has ended/.test(text), `the page says ${JSON.stringify(text)}`);
  const state = await t.state(limited);
  t.check(state.frame === 30, `the run ended at step ${state.frame}, not 30`);
  t.check(limited.errors.length === 0, `console errors: ${limited.errors.join(' | ')}`);
  await limited.context.close();

  const escaped = await t.open('?skip-splash');
  await t.waitFor(escaped, (s) => s.frame >= 10, '10 steps');
  await escaped.page.locator('#canvas').focus();
  await escaped.page.keyboard.press('Escape');
  t.check(/has ended/.test(await ended(t, escaped)), 'Escape did not end the game');
  await escaped.context.close();

  for (const [query, why] of [['?set=Nothing.x=1', /no settings record is called "Nothing"/],
                              ['?no-such-option', /no-such-option/]]) {
    const refused = await t.open(query);
    const said = await ended(t, refused);
    t.check(/could not start/.test(said), `${query}: the page says ${JSON.stringify(said)}`);
    t.check(refused.errors.some((e) => why.test(e)), `${query}: the console says ${JSON.stringify(refused.errors)}`);
    await refused.context.close();
  }
}
