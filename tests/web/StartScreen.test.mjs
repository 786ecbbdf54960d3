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

test('the start screen draws its wizard and, past it, the samples', async () => {
  const app = await AppPage.open(browser, site.url);
  const shot = await app.pixels('start');
  assert.equal(shot.width, 1280);
  const button = await app.labelAt('New project');
  assert.ok(button, 'the wizard offers "New project"');
  const [bx, by] = button.map(Math.round);
  assert.ok(shot.share(blue, bx - 60, by - 15, bx + 60, by + 15) > 0.5, 'the button is blue');
  assert.ok(shot.share(white, bx - 400, by - 100, bx - 200, by - 40) > 0.8, 'on a white card');
  await app.click('Open project');
  await app.wait(0.3);
  await app.click('Sample homes');
  await app.wait(0.3);
  await app.pixels('samples');
  for (const sample of ['Country Cottage', 'Family House', 'Town House'])
    assert.ok(await app.labelAt(sample), `the sample "${sample}" is listed`);
  assert.deepEqual(app.errors, []);
});
