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

// The pressable rectangle of the control labelled `label`, in CSS pixels; null when none shows.
async function rectOf(app, label) {
  return app.page.evaluate((text) => {
    const out = Module._malloc(16);
    const found = Module.ccall('vexlo_label_rect', 'number', ['string', 'number'], [text, out]);
    const r = Array.from(Module.HEAPF32.subarray(out >> 2, (out >> 2) + 4));
    Module._free(out);
    return found ? r : null;
  }, label);
}

// Each control lies whole on the 360 x 640 screen and, where asked, is a fingertip: 48 CSS px.
async function assertControls(app, labels, fingertip) {
  for (const label of labels) {
    const r = await rectOf(app, label);
    assert.ok(r, `"${label}" shows`);
    const [left, top, width, height] = r;
    assert.ok(left >= -0.5 && top >= -0.5 && left + width <= phone.width + 0.5 &&
      top + height <= phone.height + 0.5, `"${label}" lies on the screen: ${r}`);
    if (fingertip)
      assert.ok(width >= 47.5 && height >= 47.5, `"${label}" is a fingertip: ${r}`);
  }
}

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
  await assertControls(app, ['New project', 'Open project'], true);

  await app.click('Open project');
  await app.wait(0.3);
  await app.click('Sample homes');
  await app.wait(0.3);
  await assertControls(app, ['Sample homes', 'My projects'], true);
  // One card a row on a phone: the first is on the screen.
  const sample = await app.labelAt('Country Cottage');
  assert.ok(sample, 'the samples are listed');
  await app.page.touchscreen.tap(sample[0], sample[1]);
  await app.wait(1);
  await app.pixels('phone-editor');
  assert.ok(await app.labelAt('Save'), 'the tapped sample opens in the editor');
  // The phone's top bar keeps undo, redo and "Save"; "Projects" and "Settings" are in "More".
  await assertControls(app, ['Undo', 'Redo', 'More', 'Save'], true);
  const more = await app.labelAt('More');
  await app.page.touchscreen.tap(more[0], more[1]);
  await app.wait(0.3);
  await assertControls(app, ['Projects', 'Settings'], false);
  const settings = await app.labelAt('Settings');
  await app.page.touchscreen.tap(settings[0], settings[1]);
  await app.wait(0.5);
  assert.ok(await app.labelAt('Close'), 'a tap on the top bar opens the building settings');
  assert.deepEqual(app.errors, []);
});
