// The browser build played in headless chromium: the title against the
// headless runner's title shot of the same build, a new game to the first
// tutorial, a save from the map menu surviving a reload, and the page's own
// frame times on the title, the world map and a busy level.
//   node --experimental-websocket browser_test.mjs --site DIR --runner EXE --data DIR --out DIR --saves DIR
import { execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';

import { Cdp, launchChromium } from './cdp.mjs';
import { compare, decodePng } from './png.mjs';

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const need of ['site', 'runner', 'data', 'out', 'saves'])
  if (!args[need]) throw new Error(`browser_test: --${need} is missing`);
mkdirSync(args.out, { recursive: true });

// The title must match the runner's shot pixel for pixel within these bounds.
const TITLE_TOLERANCE = 8;        // largest channel difference that still counts as equal
const TITLE_OUTSIDE = 0.001;      // share of pixels allowed beyond it
// Screens with moving snow or figures are recognised by their 32 x 32 block averages.
const SIMILAR_BLOCKS = 16;
const USER = '/home/web_user/.local/share/skivvle/Saves';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

// Reference shots from the headless runner, playing the same path by ticks.
function runnerShots() {
  const dir = join(args.out, 'runner');
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(dir, { recursive: true });
  const home = mkdtempSync(join(tmpdir(), 'skivvle-web-runner-'));
  const script = join(dir, 'path.txt');
  writeFileSync(script, [
    'until-state TITLE 1200', 'shot title',
    'click 700 400', 'until-state INTRODUCTION 1', 'wait 180', 'shot introduction',
    'press space', 'until-state WORLD_MAP 1', 'wait 140', 'shot tutorial', '',
  ].join('\n'));
  try {
    execFileSync(args.runner, ['--data', args.data, '--shots', dir, script], {
      env: { ...process.env, HOME: home, XDG_DATA_HOME: join(home, 'data'), XDG_CONFIG_HOME: join(home, 'config') },
      stdio: ['ignore', 'inherit', 'inherit'],
    });
  } finally {
    rmSync(home, { recursive: true, force: true });
  }
  const shots = {};
  for (const name of ['title', 'introduction', 'tutorial']) shots[name] = decodePng(readFileSync(join(dir, `${name}.png`)));
  return shots;
}

// The built page on 127.0.0.1, with the types a browser needs for wasm.
function serve(root) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
                  '.data': 'application/octet-stream' };
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = join(root, path === '/' ? 'index.html' : path);
    try {
      if (!file.startsWith(root) || !statSync(file).isFile()) throw new Error('missing');
      res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
      res.end(readFileSync(file));
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const keys = {
  left: ['ArrowLeft', 'ArrowLeft', 37], right: ['ArrowRight', 'ArrowRight', 39], up: ['ArrowUp', 'ArrowUp', 38],
  down: ['ArrowDown', 'ArrowDown', 40], space: [' ', 'Space', 32], enter: ['Enter', 'Enter', 13],
  escape: ['Escape', 'Escape', 27],
};

class Page {
  constructor(cdp, session) {
    this.cdp = cdp;
    this.session = session;
  }
  send(method, params) { return this.cdp.send(method, params, this.session); }
  async eval(expression) {
    const r = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`page: ${r.exceptionDetails.exception?.description || expression}`);
    return r.result.value;
  }
  async waitFor(expression, seconds, what) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      if (await this.eval(expression)) return true;
      await sleep(100);
    }
    throw new Error(`timed out after ${seconds} s waiting for ${what}`);
  }
  async shot(name) {
    const r = await this.send('Page.captureScreenshot', { format: 'png' });
    const bytes = Buffer.from(r.data, 'base64');
    if (name) writeFileSync(join(args.out, `${name}.png`), bytes);
    return decodePng(bytes);
  }
  // Screenshots until `accept` holds for one (at most `seconds`); the last comparison.
  async waitForScreen(reference, seconds, accept) {
    const end = Date.now() + seconds * 1000;
    let last;
    do {
      last = compare(await this.shot(), reference, TITLE_TOLERANCE);
      if (accept(last)) return { ...last, matched: true };
      await sleep(200);
    } while (Date.now() < end);
    return { ...last, matched: false };
  }
  async key(name, type) {
    const [key, code, keyCode] = keys[name];
    await this.send('Input.dispatchKeyEvent', { type, key, code, windowsVirtualKeyCode: keyCode,
                                                nativeVirtualKeyCode: keyCode,
                                                text: type === 'keyDown' && name === 'enter' ? '\r' : undefined });
  }
  async press(name, holdMs = 80) {
    await this.key(name, 'keyDown');
    await sleep(holdMs);
    await this.key(name, 'keyUp');
    await sleep(80);
  }
  async click(x, y) {
    await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
    await sleep(60);
    await this.send('Input.dispatchMouseEvent', { type: 'mousePressed', x, y, button: 'left', clickCount: 1 });
    await sleep(80);
    await this.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x, y, button: 'left', clickCount: 1 });
    await sleep(80);
  }
  async frameTime(seconds) {
    await this.eval('skivvleFrames.reset()');
    await sleep(seconds * 1000);
    return { average: await this.eval('skivvleFrames.average()'), frames: await this.eval('skivvleFrames.sampled()') };
  }
  async open(url) {
    await this.send('Page.navigate', { url });
    await this.waitFor('window.skivvleFrames !== undefined && skivvleFrames.frames > 0', 90, 'the first frame');
  }
  async savesFolder() {
    return this.eval(`(() => { const FS = Module.FS, out = {};
      try { for (const n of FS.readdir('${USER}')) if (n.endsWith('.save'))
              out[n] = Array.from(FS.readFile('${USER}/' + n)).join(','); } catch (e) {}
      return out; })()`);
  }
  async storedUserFiles() {
    await this.waitFor('!Module.userFilesPending()', 20, 'the user files to be stored');
  }
}

async function main() {
  const reference = runnerShots();
  const server = await serve(normalize(args.site));
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const profile = mkdtempSync(join(tmpdir(), 'skivvle-web-chromium-'));
  const { browser, url: devtools } = await launchChromium(profile);
  const watchdog = setTimeout(() => { console.error('browser_test: gave up after 6 minutes'); browser.kill(); process.exit(1); },
                              360000);
  const cdp = await Cdp.connect(devtools);
  const log = [];
  cdp.on((m) => {
    if (m.method === 'Runtime.consoleAPICalled') log.push(m.params.args.map((a) => a.value ?? a.description).join(' '));
    if (m.method === 'Runtime.exceptionThrown') log.push(`exception: ${m.params.exceptionDetails.exception?.description}`);
  });
  const results = { frameMs: {} };
  try {
    const { targetId } = await cdp.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await cdp.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(cdp, sessionId);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    await page.send('Emulation.setDeviceMetricsOverride', { width: 1024, height: 768, deviceScaleFactor: 1, mobile: false });
    await page.send('Emulation.setFocusEmulationEnabled', { enabled: true });

    // The title, as the runner draws it.
    await page.open(url);
    const title = await page.waitForScreen(reference.title, 60, (c) => c.outside <= TITLE_OUTSIDE);
    await page.shot('browser-title');
    check(title.matched, `title equals the runner's title shot (${(title.outside * 100).toFixed(3)} % of pixels ` +
                         `beyond ${TITLE_TOLERANCE}, largest difference ${title.worst})`);
    results.title = title;
    results.frameMs.title = await page.frameTime(3);

    // New Game, the introduction, then the first tutorial. The click also lets the audio start.
    await page.click(700, 400);
    const audio = await page.eval('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');
    check(audio === 'running', `the audio runs after the first click (${audio})`);
    results.renderer = await page.eval('document.getElementById("canvas").getContext("2d") ? "2d canvas" : "WebGL"');
    console.log(`     SDL draws through ${results.renderer}`);
    const intro = await page.waitForScreen(reference.introduction, 30, (c) => c.blocks <= SIMILAR_BLOCKS);
    await page.shot('browser-introduction');
    check(intro.matched, `New Game shows the introduction (block difference ${intro.blocks.toFixed(1)})`);
    await page.press('space');
    const tutorial = await page.waitForScreen(reference.tutorial, 30, (c) => c.blocks <= SIMILAR_BLOCKS);
    await page.shot('browser-tutorial');
    check(tutorial.matched, `the first tutorial starts (block difference ${tutorial.blocks.toFixed(1)})`);
    // A few seconds of play: run, jump, run back.
    await page.key('right', 'keyDown');
    await sleep(1500);
    await page.press('space', 300);
    await sleep(700);
    await page.key('right', 'keyUp');
    await page.key('left', 'keyDown');
    await sleep(800);
    await page.key('left', 'keyUp');
    const played = await page.shot('browser-played');
    const moved = compare(played, reference.tutorial, TITLE_TOLERANCE);
    check(moved.outside > 0.01, 'input moves the game on in the tutorial');

    // Both tutorials left from their pause menus, then the map menu's Save into the first slot.
    for (let i = 0; i < 2; ++i) {
      await page.press('escape');
      await sleep(300);
      await page.click(512, 325);
      await sleep(1200);
    }
    const before = await page.savesFolder();
    await page.press('escape');
    await sleep(400);
    await page.shot('browser-map-menu');
    await page.click(512, 330);
    await sleep(600);
    await page.press('down');
    await sleep(200);
    await page.shot('browser-save-slots');
    await page.press('enter');
    await sleep(800);
    await page.storedUserFiles();
    const saved = await page.savesFolder();
    const newSlots = Object.keys(saved).filter((n) => saved[n] !== before[n]);
    check(newSlots.length === 1, `saving from the map menu writes one slot (${newSlots.join(', ') || 'none'})`);

    // A finished game from the fixtures goes in slot 3, for the map and level timings.
    const fixture = Array.from(readFileSync(join(args.saves, 'full.save'))).join(',');
    await page.eval(`Module.FS.writeFile('${USER}/3.save', new Uint8Array([${fixture}]))`);
    await page.storedUserFiles();

    // Reload: the slot must come back from IndexedDB.
    await page.open(url);
    const after = await page.savesFolder();
    check(newSlots.length === 1 && after[newSlots[0]] === saved[newSlots[0]],
          `the saved slot survives a reload byte for byte (${newSlots[0] || 'none'})`);
    check(after['3.save'] === fixture, 'a slot written by the page itself survives the reload too');
    const title2 = await page.waitForScreen(reference.title, 60, (c) => c.outside <= TITLE_OUTSIDE);
    check(title2.matched, 'the title comes back after the reload');
    await page.click(700, 480);
    await sleep(800);
    await page.shot('browser-load-after-reload');

    // Slot 3's world map, then the level it stands on: three sky layers, an aurora, heavy snow and the HUD.
    for (let i = 0; i < 3; ++i) await page.press('down');
    await page.press('enter');
    await sleep(2500);
    await page.shot('browser-world-map');
    results.frameMs.worldMap = await page.frameTime(3);
    await page.press('enter');
    await sleep(4000);  // past the level's count-in
    results.frameMs.busyLevel = await page.frameTime(3);
    await page.shot('browser-busy-level');
    for (const [screen, t] of Object.entries(results.frameMs))
      check(t.frames > 30, `frame time on the ${screen}: ${t.average.toFixed(2)} ms on average over ${t.frames} frames`);
  } finally {
    clearTimeout(watchdog);
    writeFileSync(join(args.out, 'console.log'), log.join('\n') + '\n');
    writeFileSync(join(args.out, 'results.json'), JSON.stringify(results, null, 2) + '\n');
    cdp.close();
    const exited = new Promise((resolve) => { browser.once('exit', resolve); setTimeout(resolve, 5000); });
    browser.kill();
    await exited;
    server.close();
    // Chromium's helpers may still be letting go of the profile.
    try { rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 }); } catch {}
  }
  if (failures.length) {
    console.log(`browser_test: ${failures.length} failed; pictures and the page's console in ${args.out}`);
    process.exit(1);
  }
  console.log(`browser_test: all passed; pictures in ${args.out}`);
}

main().catch((e) => {
  console.error(`browser_test: ${e.message}`);
  process.exit(1);
});
