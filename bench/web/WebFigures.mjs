// The web page's figures in headless chromium: the first download's size (as sent and gzipped),
// the time from navigation to the first frame (median of five reloads), and the frame rate of the
// sample house in the 3D viewer and in the editor's plan view. Run by 'scripts/bench --web';
// prints one JSON object.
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

// The moment of the first frame after each of five reloads of one page.
const runs = 5;
const firstFrames = [];
const start = await AppPage.open(browser, server.url);
for (let i = 0; i < runs; i++) {
  await start.reload();
  firstFrames.push(await start.page.evaluate(() => Module.vexloFirstFrame));
}
firstFrames.sort((a, b) => a - b);
await start.page.close();

// Frames per second of the app's loop, and of frames as drawn: the loop never waits for its
// frames, so the browser may run it faster than the GPU (here SwiftShader) draws them.
async function frameRate(app, seconds = 5) {
  const before = await app.framesShown();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const loop = ((await app.framesShown()) - before) / seconds;
  const drawn = 1000 / await app.drawnFrameTime(seconds);
  return { loopFps: Number(loop.toFixed(1)), drawnFps: Number(drawn.toFixed(1)) };
}

const viewer = await AppPage.open(browser, server.url + '?view=Family%20House');
await viewer.wait(1);
const view3D = await frameRate(viewer);
await viewer.page.close();

const editor = await AppPage.open(browser, server.url);
await editor.click('Open project');
await editor.wait(0.3);
await editor.click('Sample homes');
await editor.wait(0.3);
await editor.click('Family House');
await editor.wait(1.5);
const planView = await frameRate(editor);

console.log(JSON.stringify({
  download,
  firstFrameMs: { median: firstFrames[Math.floor(runs / 2)], min: firstFrames[0], runs },
  sampleHouse: { view3D, planView },
}, null, 2));
await browser.close();
server.server.close();
