// The web page in a real browser: it loads, draws, answers taps and keeps projects over reloads.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { AppPage, launchBrowser, serveSite } from './WebPage.mjs';

let browser, site;
before(async () => {
  site = await serveSite();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  site?.server.close();
});

const blue = ([r, g, b]) => b > 180 && r < 80 && g > 80 && g < 140;
const white = ([r, g, b]) => r > 245 && g > 245 && b > 245;

test('the start screen draws its title band, its button and the samples', async () => {
  const app = await AppPage.open(browser, site.url);
  const shot = await app.pixels('start');
  assert.equal(shot.width, 1280);
  assert.ok(shot.share(white, 0, 0, 1280, 70) > 0.8, 'a white title band');
  const button = await app.labelAt('New project');
  assert.ok(button, 'the "New project" button is shown');
  const [bx, by] = button.map(Math.round);
  assert.ok(shot.share(blue, bx - 60, by - 15, bx + 60, by + 15) > 0.5, 'the button is blue');
  for (const sample of ['Country Cottage', 'Family House', 'Town House'])
    assert.ok(await app.labelAt(sample), `the sample "${sample}" is listed`);
  assert.deepEqual(app.errors, []);
});
