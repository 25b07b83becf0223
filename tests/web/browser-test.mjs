// The web build played in a real browser, as a phone would: Chromium with touch emulation at
// 390 x 844 CSS pixels and a pixel ratio of 3. It loads the page, drags the movement stick,
// sees the avatar move and the money in the bag change after a pick-up, takes the path a
// hidden page takes (a headless page is never hidden, so the page's hook is called), reloads,
// and finds the money kept; turned on its side, the drawing buffer follows. A browser without WebGL 2 must get the page's message instead.
//
//   node browser-test.mjs SITE_DIR [SCREENSHOT.png]
//
// SITE_DIR holds the built page (index.html, main.js, drivein.js, drivein.wasm); it is served on
// loopback for the run. The browser is $DRIVEIN_CHROMIUM, else Debian's Chromium, else the
// first chromium on PATH. A screenshot of the game after the pick-up goes to SCREENSHOT.png.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { accessSync, constants, existsSync } from 'node:fs';
import { createServer } from 'node:net';
import { delimiter, join, resolve } from 'node:path';
import { chromium } from 'playwright-core';

const [siteDir, screenshotPath] = process.argv.slice(2);
if (!siteDir || !existsSync(join(siteDir, 'index.html'))) {
  console.error('usage: node browser-test.mjs SITE_DIR [SCREENSHOT.png] (SITE_DIR/index.html missing)');
  process.exit(2);
}

const PHONE = { width: 390, height: 844 };
// Where a thumb rests on the stick, in CSS pixels: the lower middle of the screen.
const STICK = { x: 195, y: 640 };
const INTERACTIVE_LIMIT_MS = 2000;
// Long enough for the page to load under a software GL driver on a busy machine.
const LOAD_TIMEOUT_MS = 60000;

function executable(path) {
  try {
    accessSync(path, constants.X_OK);
    return true;
  } catch {
    return false;
  }
}

function findChromium() {
  if (process.env.DRIVEIN_CHROMIUM) return process.env.DRIVEIN_CHROMIUM;
  // Debian's /usr/bin/chromium is a shell wrapper; the browser itself is here.
  if (executable('/usr/lib/chromium/chromium')) return '/usr/lib/chromium/chromium';
  for (const folder of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      if (folder && executable(join(folder, name))) return join(folder, name);
    }
  }
  throw new Error('no Chromium found: install Debian\'s chromium or set DRIVEIN_CHROMIUM');
}

function freePort() {
  return new Promise((done, fail) => {
    const probe = createServer();
    probe.once('error', fail);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });
}

async function serve(dir) {
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1',
                                   '--directory', resolve(dir)], { stdio: 'ignore' });
  const url = `http://127.0.0.1:${port}/`;
  for (let tries = 0; tries < 100; ++tries) {
    try {
      if ((await fetch(url)).ok) return { url, server };
    } catch {
      // not listening yet
    }
    await new Promise((done) => setTimeout(done, 100));
  }
  server.kill();
  throw new Error('the local server did not start');
}

const distance = (a, b) => Math.hypot(a[0] - b[0], a[2] - b[2]);

async function state(page) {
  return page.evaluate(() => window.drivein.state());
}

// Loads the page and waits until the game can be played: the scene up and the game's own
// loading screen gone. Returns the milliseconds from the start of navigation to the first
// frame (which already takes input) and to that point.
async function load(page, navigate) {
  await navigate();
  await page.waitForFunction(() => window.drivein && window.drivein.ready, null,
                             { timeout: LOAD_TIMEOUT_MS });
  await page.evaluate(() => window.drivein.ready);
  await page.waitForFunction(() => {
    const now = window.drivein.state();
    return now.avatar !== null && !now.loadingScreen;
  }, null, { timeout: LOAD_TIMEOUT_MS, polling: 50 });
  return page.evaluate(() => ({ firstFrame: window.drivein.interactiveAt, playable: performance.now() }));
}

// Two of the page's animation frames: a real finger's events are spread over frames, and a
// press and its first moves landing in one frame would read as a press where the finger ends.
function nextFrames(page) {
  return page.evaluate(() => new Promise((done) => {
    requestAnimationFrame(() => requestAnimationFrame(done));
  }));
}

// A thumb on the stick, pushed `to` CSS pixels away, held until `until` says so (checked every
// 50 ms, for at most `seconds`), then lifted.
async function dragStick(cdp, page, to, seconds, until) {
  const touch = (x, y) => [{ x, y, id: 1, radiusX: 8, radiusY: 8, force: 1 }];
  const send = async (type, touchPoints) => {
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
    await nextFrames(page);
  };
  await send('touchStart', touch(STICK.x, STICK.y));
  const steps = 6;
  for (let step = 1; step <= steps; ++step) {
    await send('touchMove', touch(STICK.x + (to.x * step) / steps, STICK.y + (to.y * step) / steps));
  }
  for (let waited = 0; waited < seconds * 1000 && !(await until()); waited += 50) {
    await page.waitForTimeout(50);
  }
  await send('touchEnd', []);
}

async function main() {
  const { url, server } = await serve(siteDir);
  const browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    // WebGL 2 through SwiftShader, and none of the browser's own traffic to the outside.
    args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--disable-quic', '--no-first-run'],
  });
  try {
    const context = await browser.newContext({
      viewport: PHONE, screen: PHONE, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
    });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error') errors.push(message.text());
    });

    const { firstFrame, playable } = await load(page, () => page.goto(url));
    console.log(`browser test: first frame (taking input) ${Math.round(firstFrame)} ms after ` +
                `navigation; the game's loading screen gone after ${Math.round(playable)} ms`);
    assert.ok(firstFrame < INTERACTIVE_LIMIT_MS,
              `the first frame came ${Math.round(firstFrame)} ms after navigation (limit ${INTERACTIVE_LIMIT_MS} ms)`);

    const canvasSize = await page.evaluate(() => [canvas.width, canvas.height]);
    assert.deepEqual(canvasSize, [PHONE.width * 3, PHONE.height * 3],
                     'the drawing buffer is the canvas\'s CSS size times the pixel ratio');

    const start = await state(page);
    console.log(`browser test: new game, money ${start.money}, avatar at ${start.avatar.map((v) => v.toFixed(2))}`);
    const cdp = await context.newCDPSession(page);

    // Up the screen: the avatar walks off its start.
    await dragStick(cdp, page, { x: 0, y: -90 }, 5,
                    async () => distance((await state(page)).avatar, start.avatar) > 1.5);
    const moved = await state(page);
    console.log(`browser test: after the drag the avatar is at ${moved.avatar.map((v) => v.toFixed(2))}`);
    assert.ok(distance(moved.avatar, start.avatar) > 1, 'the stick drag moved the avatar');

    // Then to the start money's spot, aiming anew after each step (the stick's up is the way
    // the first drag went), until money comes into the bag.
    const up = [moved.avatar[0] - start.avatar[0], moved.avatar[2] - start.avatar[2]];
    const length = Math.hypot(up[0], up[1]);
    const screenUp = [up[0] / length, up[1] / length];
    const screenRight = [screenUp[1], -screenUp[0]];
    const toMoney = (now) => [now.startMoney[0] - now.avatar[0], now.startMoney[2] - now.avatar[2]];
    const arrived = async () => {
      const now = await state(page);
      return now.money !== start.money || Math.hypot(...toMoney(now)) < 0.5;
    };
    for (let step = 0; step < 20 && (await state(page)).money === start.money; ++step) {
      const to = toMoney(await state(page));
      const away = Math.hypot(to[0], to[1]);
      if (away < 0.5) {
        await page.waitForTimeout(250);
        continue;
      }
      const right = (to[0] * screenRight[0] + to[1] * screenRight[1]) / away;
      const ahead = (to[0] * screenUp[0] + to[1] * screenUp[1]) / away;
      await dragStick(cdp, page, { x: right * 60, y: -ahead * 60 }, 2, arrived);
    }
    const picked = await state(page);
    console.log(`browser test: after the pick-up the money is ${picked.money}`);
    assert.notEqual(picked.money, start.money, 'walking over the start pile changed the money');
    if (screenshotPath) await page.screenshot({ path: screenshotPath, scale: 'css' });

    // The path a phone takes when the player switches away; it ends once IndexedDB has the save.
    await page.evaluate(() => window.drivein.hide());
    const saved = await state(page);
    await load(page, () => page.reload());
    const reloaded = await state(page);
    console.log(`browser test: after the reload the money is ${reloaded.money}`);
    assert.equal(reloaded.money, saved.money, 'the money saved on hide came back after the reload');

    // Turned on its side: the drawing buffer follows the canvas's new CSS size.
    await page.setViewportSize({ width: PHONE.height, height: PHONE.width });
    await page.waitForFunction(({ height }) => {
      const box = canvas.getBoundingClientRect();
      const fits = (css, pixels) => pixels === Math.round(css * window.devicePixelRatio);
      return canvas.height < height * 3 && fits(box.width, canvas.width) &&
             fits(box.height, canvas.height);
    }, PHONE, { timeout: LOAD_TIMEOUT_MS });
    assert.deepEqual(errors, [], 'the page logged no errors');

    // A browser without WebGL 2 gets told so instead of a dead canvas.
    const bare = await browser.newContext({ viewport: PHONE, isMobile: true, hasTouch: true });
    await bare.addInitScript(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
      };
    });
    const barePage = await bare.newPage();
    await barePage.goto(url);
    await barePage.locator('#message').waitFor({ state: 'visible', timeout: LOAD_TIMEOUT_MS });
    assert.match(await barePage.locator('#message').textContent(), /needs WebGL 2/,
                 'a browser without WebGL 2 is told that the game needs it');
    console.log('browser test: passed');
  } finally {
    await browser.close();
    server.kill();
  }
}

main().catch((error) => {
  console.error(`browser test: FAILED: ${error.message}`);
  process.exit(1);
});
