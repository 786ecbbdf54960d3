// The web page's figures in headless chromium: the first download's size (as sent and gzipped),
// the time from navigation to the first frame, and the frame rate of the sample house in the
// viewer. Run by 'scripts/bench --web'; prints one JSON object.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { AppPage, launchBrowser, serveSite } from '../../tests/web/WebPage.mjs';

const site = process.env.VEXLO_WEB_SITE;
const files = ['index.html', 'index.js', 'index.wasm', 'index.data'];
const download = { bytes: 0, gzipBytes: 0 };
for (const name of files) {
  const bytes = fs.readFileSync(path.join(site, name));
  download[name] = { bytes: bytes.length, gzipBytes: zlib.gzipSync(bytes, { level: 9 }).length };
  download.bytes += bytes.length;
  download.gzipBytes += download[name].gzipBytes;
}

const server = await serveSite();
const browser = await launchBrowser();
const runs = 5;
const firstFrames = [];
for (let i = 0; i < runs; i++) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  const app = new AppPage(page, server.url);
  await app.load();
  firstFrames.push(await page.evaluate(() => Module.vexloFirstFrame));
  await page.close();
}
firstFrames.sort((a, b) => a - b);

const viewer = await AppPage.open(browser, server.url + '?view=Family%20House');
await viewer.wait(1);
const seconds = 5;
const before = await viewer.framesShown();
await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
const frames = (await viewer.framesShown()) - before;

console.log(JSON.stringify({
  download,
  firstFrameMs: { median: firstFrames[Math.floor(runs / 2)], min: firstFrames[0], runs },
  sampleHouseFps: frames / seconds,
}, null, 2));
await browser.close();
server.server.close();
