// The page on a phone: it fills the screen at the screen's own pixel density, never scrolls, and
// answers touches.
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

const phone = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

test('on a phone the canvas fills the screen in device pixels and a tap opens a sample', async () => {
  const app = await AppPage.open(browser, site.url, phone);
  const layout = await app.page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    window.scrollTo(0, 500);
    return {
      backing: [canvas.width, canvas.height], box: [box.width, box.height],
      scrolled: [window.scrollX, window.scrollY],
      viewport: document.querySelector('meta[name=viewport]').content,
    };
  });
  assert.deepEqual(layout.box, [360, 640], 'the canvas covers the screen');
  assert.deepEqual(layout.backing, [720, 1280], 'one canvas pixel per device pixel');
  assert.deepEqual(layout.scrolled, [0, 0], 'the page does not scroll');
  assert.match(layout.viewport, /width=device-width/);
  const shot = await app.pixels('phone-start');
  assert.equal(shot.width, 720);
  assert.ok(await app.labelAt('New project'), 'the start screen fits the phone');

  await app.click('Open project');
  await app.wait(0.3);
  await app.click('Sample homes');
  await app.wait(0.3);
  const sample = await app.labelAt('Studio Flat');
  assert.ok(sample, 'the samples are listed');
  await app.page.touchscreen.tap(sample[0], sample[1]);
  await app.wait(1);
  await app.pixels('phone-editor');
  assert.ok(await app.labelAt('Save'), 'the tapped sample opens in the editor');
  assert.deepEqual(app.errors, []);
});
