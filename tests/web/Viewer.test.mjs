// The sample house in the page's viewer: it is drawn, and "Top view" shows it from above.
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

// The roof tiles' red-brown and the lawn's green of the sample.
const roof = ([r, g, b]) => r > 110 && r > g + 40 && r > b + 40;
const lawn = ([r, g, b]) => g > 100 && g > r + 25 && g > b + 25;

test('the sample house is drawn and "Top view" turns the camera to look down', async () => {
  const app = await AppPage.open(browser, site.url + '?view=Family%20House');
  await app.wait(0.5);
  const house = await app.pixels('viewer');
  assert.ok(house.share(roof) > 0.02, `a roof is drawn (${house.share(roof)})`);
  assert.ok(house.share(lawn) > 0.02, `the garden is drawn (${house.share(lawn)})`);

  await app.click('Top view');
  await app.wait(1.5);
  const top = await app.pixels('viewer-top');
  assert.ok(top.differenceFrom(house) > 0.1, `the picture changed (${top.differenceFrom(house)})`);
  assert.ok(top.share(roof) > 0.02, 'the roof is seen from above');
  assert.deepEqual(app.errors, []);
});

test('an address naming no shipped sample opens the start screen', async () => {
  for (const name of ['..%2F..%2Fetc%2Fpasswd', 'No%20Such%20House', '']) {
    const app = await AppPage.open(browser, site.url + '?view=' + name);
    assert.ok(await app.labelAt('New project'), `"${name}" leads to the start screen`);
    await app.page.close();
  }
});
