// What a first visit downloads: the page's four files, gzipped as a web server sends them
// (zlib's default level), stay under 2 MB together.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import zlib from 'node:zlib';

const site = process.env.VEXLO_WEB_SITE;
const files = ['index.html', 'index.js', 'index.wasm', 'index.data'];
const limit = 2_000_000;

test('the first download is under 2 MB gzipped', (t) => {
  let total = 0;
  const sizes = [];
  for (const name of files) {
    const bytes = fs.readFileSync(path.join(site, name));
    const gzipped = zlib.gzipSync(bytes).length;
    total += gzipped;
    sizes.push(`${name} ${bytes.length} bytes, ${gzipped} gzipped`);
  }
  t.diagnostic(sizes.join('; ') + `; total ${total} gzipped`);
  assert.ok(total < limit, `${total} bytes gzipped (${sizes.join('; ')})`);
});
