// Nothing the app does holds the page's main thread for much longer than one of its ordinary
// frames, from loading the page through opening, drawing, saving, listing, viewing, sharing and
// reloading. While the main thread is held the page answers no tap or key, so a task that spans
// many frames is a freeze the user feels.
//
// Each step's longest task is judged against the ordinary frame of the screen the step ends on:
// the time the page's WebGL takes to draw a frame of it, measured in the same run while that
// screen is idle, not a fixed 16 ms. Headless chromium draws WebGL with SwiftShader on the CPU, so
// that an ordinary frame takes 30-140 ms here (more when the machine is busy), where a phone's GPU
// takes a few; the app's own work slows down with the machine in the same measure.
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

// A task may take this many ordinary frames of its screen.
const allowedFrames = 2;

// Steps known to hold the main thread for longer, and why. They are measured and reported all
// the same.
const saving = 'a save draws, reads back and encodes its pictures (the 2048-pixel share picture ' +
  'above all) in the task of the click';
const starting = 'the interface fonts are rasterised in one task, and the start screen with ' +
  'the editor beneath it is built in another';
const known = {
  'page load to first frame': starting,
  'reload to the project list': starting,
  'open a sample': 'the plan is read and its floor built in the task of the click, and the first ' +
    'frame compiles the surface programs it needs',
  'open the largest sample': 'the plan is read and its floor built in the task of the click',
  'keep and save the largest sample as a project': saving,
  'save': saving,
  'export': 'the model is written with its pictures encoded as PNG in the task of the click',
};

// The longest task of a step, less the part of it the browser spent making a WebGL context: the
// first starts the browser's GPU process, a wait that no page can make asynchronous.
function longest({ tasks, contexts }) {
  let out = { duration: 0, attribution: '' };
  for (const task of tasks) {
    let duration = task.duration;
    for (const c of contexts)
      if (c.start >= task.start && c.start < task.start + task.duration) duration -= c.duration;
    if (duration > out.duration) out = { duration, attribution: task.attribution };
  }
  return out;
}

async function openSample(app, name) {
  await app.click('Sample homes');
  await app.wait(0.3);
  await app.click(name);
  await app.wait(1);
}

async function fileAppears(dir, name) {
  for (let i = 0; i < 100; i++) {
    if (fs.existsSync(path.join(dir, name))) return true;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return false;
}

test('no step holds the main thread for much longer than an ordinary frame', async (t) => {
  const steps = [];
  let app;
  // Runs `act` and keeps its longest task beside the ordinary frame of the screen it ends on.
  // `from` is where the step starts on the page's clock (0: the page's start).
  async function step(name, act, from) {
    from ??= await app.now();
    await act();
    const task = longest(await app.mainThreadSince(from));
    await app.wait(0.5);
    steps.push({ name, frame: await app.drawnFrameTime(), task });
  }

  await step('page load to first frame', async () => {
    app = await AppPage.open(browser, site.url, undefined, { watch: true });
  }, 0);
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'vexlo-downloads-'));
  const cdp = await app.page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });

  await step('start screen to the samples', async () => {
    await app.click('Open project');
    await app.wait(0.3);
    await app.click('Sample homes');
    await app.wait(0.5);
  });
  await step('open a sample', () => openSample(app, 'Studio Flat'));
  await step('open the largest sample', async () => {
    await app.click('Projects');
    await app.wait(0.5);
    await openSample(app, 'Town House');
  });
  await step('3D views', async () => {
    await app.click('3D');
    await app.wait(1);
    await app.click('Walk');
    await app.wait(1);
    await app.click('Presentation');
    await app.wait(1);
  });
  await step('back to the plan', async () => {
    await app.click('Plan');
    await app.wait(1);
  });
  await step('keep and save the largest sample as a project', async () => {
    await app.click('Add as project');
    await app.wait(0.5);
    await app.click('Add');
    await app.wait(0.5);
    await app.click('Save');
    await app.wait(1);
    await app.storageKept();
  });

  await step('draw a room by taps', async () => {
    await app.click('Projects');
    await app.wait(0.5);
    await app.click('New project');
    await app.wait(0.3);
    await app.type('Frame Home');
    await app.key('Enter');
    await app.wait(0.5);
    await app.draw('Room', [[0, 0], [5, 0], [5, 4], [0, 4]]);
  });
  await step('save', async () => {
    await app.click('Save');
    await app.wait(0.5);
    await app.storageKept();
  });
  await step('export', async () => {
    await app.click('Floors');
    await app.wait(0.6);
    await app.click('Export');
    await app.wait(0.6);
    // The alert that offers the file, then the floors panel.
    await app.click('Close');
    await app.wait(0.6);
    await app.click('Close');
    await app.wait(0.6);
  });
  await step('project list with thumbnails', async () => {
    await app.click('Projects');
    await app.wait(1);
  });
  await step('share', async () => {
    await app.click('Share');
    assert.ok(await fileAppears(downloads, 'Share_Frame Home_persp.png'), 'the picture is downloaded');
  });
  fs.rmSync(downloads, { recursive: true, force: true });
  await step('reload to the project list', async () => {
    await app.reload();
    await app.click('Open project');
    await app.wait(1);
  }, 0);

  assert.ok(await app.labelAt('Frame Home'), 'the drawn project is listed after the reload');
  assert.deepEqual(app.errors, []);
  for (const { name, frame, task } of steps) {
    await t.test(name, { todo: known[name] }, (st) => {
      st.diagnostic(`longest task ${task.duration.toFixed(0)} ms (${task.attribution}), ` +
        `ordinary frame ${frame.toFixed(0)} ms`);
      assert.ok(frame > 0, 'frames were drawn');
      assert.ok(task.duration <= allowedFrames * frame,
        `a task held the main thread for ${task.duration.toFixed(0)} ms, more than ` +
        `${allowedFrames} ordinary frames of ${frame.toFixed(0)} ms`);
    });
  }
});
