// Projects in the page: one drawn by taps and saved is still listed after the page is reloaded,
// since the private storage folder lives in the browser's IndexedDB; sharing it downloads its
// picture.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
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

async function downloadsInto(app) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vexlo-downloads-'));
  const cdp = await app.page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir });
  return dir;
}

async function fileAppears(dir, name) {
  for (let i = 0; i < 100; i++) {
    if (fs.existsSync(path.join(dir, name))) return true;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return false;
}

test('a project drawn by taps and saved is shared as a download and listed after a reload', async () => {
  const app = await AppPage.open(browser, site.url);
  const downloads = await downloadsInto(app);
  await app.click('New project');
  await app.wait(0.3);
  await app.type('Web Home');
  await app.key('Enter');
  await app.wait(0.5);
  await app.draw('Room', [[0, 0], [4, 0], [4, 3], [0, 3]]);
  await app.pixels('drawn');
  await app.click('Save');
  await app.wait(0.5);
  await app.storageKept();

  await app.click('Projects');
  await app.wait(1);
  await app.click('Share');
  assert.ok(await fileAppears(downloads, 'Share_Web Home_persp.png'), 'the picture is downloaded');
  const png = fs.readFileSync(path.join(downloads, 'Share_Web Home_persp.png'));
  assert.equal(png.subarray(1, 4).toString(), 'PNG');
  fs.rmSync(downloads, { recursive: true, force: true });

  await app.reload();
  await app.click('Open project');
  await app.wait(0.3);
  await app.pixels('reloaded');
  assert.ok(await app.labelAt('Web Home'), 'the saved project is listed after the reload');
  assert.deepEqual(app.errors, []);
});
