// The built web page in headless chromium, driven the way a user drives it: clicks and taps on
// what the page shows, typed keys, reloads. The page is served from localhost only.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { createRequire } from 'node:module';

const site = process.env.VEXLO_WEB_SITE;
const driver = process.env.VEXLO_WEB_DRIVER;  // the folder whose node_modules holds puppeteer-core
const chromium = process.env.VEXLO_CHROMIUM || '/usr/bin/chromium';
const puppeteer = createRequire(path.join(driver, 'package.json'))('puppeteer-core');

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// Serves the site folder; nothing outside it.
export async function serveSite() {
  const root = path.resolve(site);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    const file = path.resolve(root, '.' + (name === '/' ? '/index.html' : name));
    if (!file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      res.end(data);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

// Chromium renders WebGL 2 headless through ANGLE on SwiftShader, its software rasteriser.
export function launchBrowser() {
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader', '--disable-gpu-sandbox'],
  });
}

export class AppPage {
  constructor(page, url) {
    this.page = page;
    this.url = url;
    this.errors = [];
    page.on('pageerror', (e) => this.errors.push(e.message));
    page.on('console', (m) => {
      if (m.type() === 'error' && !/favicon|Failed to load resource/.test(m.text()))
        this.errors.push(m.text());
    });
  }

  // `watch`: the main thread is watched from the page's start (see mainThreadSince).
  static async open(browser, url, viewport = { width: 1280, height: 800 }, { watch = false } = {}) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    if (watch) await page.evaluateOnNewDocument(watchMainThread);
    const app = new AppPage(page, url);
    await app.load(url);
    return app;
  }

  // The median time the page's WebGL takes to draw a frame of what it shows now, over `seconds`.
  // The app never waits for its frames to be drawn, so the gaps between animation frames do not
  // tell this; here each frame is waited for with a one-pixel read once the app has drawn it.
  drawnFrameTime(seconds = 1.5) {
    return this.page.evaluate((ms) => new Promise((resolve) => {
      const gl = Module.ctx, pixel = new Uint8Array(4), times = [];
      const end = performance.now() + ms;
      const tick = (t) => {
        gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
        times.push(t);
        if (t < end) {
          requestAnimationFrame(tick);
          return;
        }
        const gaps = times.slice(1).map((x, i) => x - times[i]).sort((a, b) => a - b);
        resolve(gaps[Math.floor(gaps.length / 2)] ?? 0);
      };
      requestAnimationFrame(tick);
    }), seconds * 1000);
  }

  // The page's clock now, in ms since the page's start; marks the start of a step.
  now() {
    return this.page.evaluate(() => performance.now());
  }

  // What held the main thread from `from` (a mark of now()) until now: the browser's long tasks
  // (50 ms and more), longest first, each with the frame or script it is attributed to, the gaps
  // between the page's animation frames and the WebGL contexts made, in ms. A reload starts the
  // record again.
  mainThreadSince(from) {
    return this.page.evaluate((start) => {
      const w = window.vexloMainThread;
      const tasks = w.tasks.filter((t) => t.start + t.duration > start)
        .sort((a, b) => b.duration - a.duration);
      const frames = w.frames.filter((t) => t >= start);
      const gaps = frames.slice(1).map((t, i) => t - frames[i]);
      const contexts = w.contexts.filter((c) => c.start >= start);
      return { tasks, gaps, contexts };
    }, from);
  }

  // Loads the page and waits for its first frames.
  async load(url = this.url) {
    await this.page.goto(url);
    await this.page.waitForFunction(() => window.Module && Module.vexloFirstFrame !== undefined,
      { timeout: 60000 });
    await this.frames(3);
  }

  async reload() {
    await this.load(this.page.url());
  }

  framesShown() {
    return this.page.evaluate(() => Module.ccall('vexlo_frames_shown', 'number', [], []));
  }

  async frames(n) {
    const target = (await this.framesShown()) + n;
    await this.page.waitForFunction(
      (t) => Module.ccall('vexlo_frames_shown', 'number', [], []) >= t, { timeout: 60000 }, target);
  }

  // Seconds of the app's own time, counted in frames the page showed.
  async wait(seconds) {
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    await this.frames(2);
  }

  // Where the page shows the control labelled `label`, in CSS pixels; null when it does not.
  async labelAt(label) {
    return this.page.evaluate((text) => {
      const out = Module._malloc(8);
      const found = Module.ccall('vexlo_label_center', 'number', ['string', 'number'], [text, out]);
      const xy = [Module.HEAPF32[out >> 2], Module.HEAPF32[(out >> 2) + 1]];
      Module._free(out);
      return found ? xy : null;
    }, label);
  }

  async planPointAt(x, z) {
    return this.page.evaluate((px, pz) => {
      const out = Module._malloc(8);
      const found = Module.ccall('vexlo_plan_point', 'number', ['number', 'number', 'number'],
        [px, pz, out]);
      const xy = [Module.HEAPF32[out >> 2], Module.HEAPF32[(out >> 2) + 1]];
      Module._free(out);
      return found ? xy : null;
    }, x, z);
  }

  async click(label) {
    const at = await this.labelAt(label);
    if (!at) throw new Error(`the page shows no control "${label}"`);
    await this.page.mouse.click(at[0], at[1], { delay: 50 });
    await this.frames(3);
  }

  async tapPlan(x, z) {
    const at = await this.planPointAt(x, z);
    if (!at) throw new Error(`the plan point (${x}, ${z}) is not on the page`);
    await this.page.mouse.click(at[0], at[1], { delay: 50 });
    await this.frames(3);
  }

  // A drawn item: its create button, the offered name kept with Return, its corners tapped in
  // plan metres, and "Done".
  async draw(button, points) {
    await this.click(button);
    await this.wait(0.3);
    await this.key('Enter');
    await this.wait(0.2);
    for (const [x, z] of points) {
      await this.tapPlan(x, z);
      await this.wait(0.2);
    }
    await this.click('Done');
    await this.wait(0.3);
  }

  async type(text) {
    await this.page.keyboard.type(text, { delay: 30 });
    await this.frames(2);
  }

  async key(name) {
    await this.page.keyboard.press(name, { delay: 30 });
    await this.frames(2);
  }

  // Resolves once every change to the stored folder so far is in IndexedDB.
  async storageKept() {
    await this.page.waitForFunction(() => {
      const s = Module.vexloStorage;
      return s && !s.running && !s.again;
    }, { timeout: 30000 });
    await new Promise((resolve) => setTimeout(resolve, 100));
    await this.page.waitForFunction(() => !Module.vexloStorage.running, { timeout: 30000 });
  }

  // The page as shown, as RGBA rows from the top, in device pixels; also kept as NAME.png in
  // VEXLO_WEB_SHOTS when that is set.
  async pixels(name) {
    const png = await this.page.screenshot({ encoding: 'base64' });
    if (name && process.env.VEXLO_WEB_SHOTS) {
      fs.mkdirSync(process.env.VEXLO_WEB_SHOTS, { recursive: true });
      fs.writeFileSync(path.join(process.env.VEXLO_WEB_SHOTS, name + '.png'), Buffer.from(png, 'base64'));
    }
    const { width, height, data } = await this.page.evaluate(async (b64) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + b64;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const rgba = context.getImageData(0, 0, image.width, image.height).data;
      let text = '';
      for (let i = 0; i < rgba.length; i += 0x8000)
        text += String.fromCharCode.apply(null, rgba.subarray(i, i + 0x8000));
      return { width: image.width, height: image.height, data: btoa(text) };
    }, png);
    return new Picture(width, height, Buffer.from(data, 'base64'));
  }
}

// Runs in the page before its own scripts: keeps every long task and the time of every animation
// frame in window.vexloMainThread.
function watchMainThread() {
  const record = { tasks: [], frames: [] };
  window.vexloMainThread = record;
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) {
      record.tasks.push({
        start: e.startTime, duration: e.duration,
        attribution: e.attribution.map((a) => [a.containerType, a.containerName || a.containerSrc, a.name]
          .filter(Boolean).join(' ')).join(', ') || e.name,
      });
    }
  }).observe({ type: 'longtask', buffered: true });
  const tick = (t) => {
    record.frames.push(t);
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
  // How long each WebGL context took to make: the browser starts its GPU process inside the
  // page's first, a wait no page can make asynchronous.
  record.contexts = [];
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
    const start = performance.now();
    const context = getContext.call(this, type, ...rest);
    if (/webgl/.test(type)) record.contexts.push({ start, duration: performance.now() - start });
    return context;
  };
}

export class Picture {
  constructor(width, height, rgba) {
    this.width = width;
    this.height = height;
    this.rgba = rgba;
  }

  at(x, y) {
    const i = (y * this.width + x) * 4;
    return [this.rgba[i], this.rgba[i + 1], this.rgba[i + 2]];
  }

  // The share of pixels in the rectangle for which `test([r, g, b])` holds.
  share(test, x0 = 0, y0 = 0, x1 = this.width, y1 = this.height) {
    let n = 0, hits = 0;
    for (let y = y0; y < y1; y++)
      for (let x = x0; x < x1; x++, n++)
        if (test(this.at(x, y))) hits++;
    return n ? hits / n : 0;
  }

  // The share of pixels that differ from `other` by more than a little.
  differenceFrom(other) {
    let changed = 0;
    for (let i = 0; i < this.rgba.length; i += 4) {
      const d = Math.abs(this.rgba[i] - other.rgba[i]) + Math.abs(this.rgba[i + 1] - other.rgba[i + 1]) +
        Math.abs(this.rgba[i + 2] - other.rgba[i + 2]);
      if (d > 48) changed++;
    }
    return changed / (this.width * this.height);
  }
}
