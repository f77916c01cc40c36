// The web build played in Debian's Chromium, headless, as a phone would: the first frame and the HUD, a walk
// to the starting cash with touch, the save kept across a reload and a browser restart, and a start with the
// network cut (from the service worker's copy). Any console error or uncaught exception fails it.
//   node browser-test.mjs          (after scripts/web.sh; CHECKPOINT_SITE names another build folder)
import { launch, openPage, profileDir, serve, sleep, state, waitFor } from './harness.mjs';

const kGameScene = 1;
const problems = [];
const checks = [];
function check(ok, what) {
  checks.push(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) throw new Error(what);
}

const playing = (s) => s.frames > 0 && s.scene === kGameScene;
// The game scene, a moment after it loaded (its objects read the save in their first frames).
async function settled(page, what) {
  await waitFor(page, what, playing);
  await sleep(1500);
  return state(page);
}

// Waits until the money and the tutorial step have stood still for a while (a payment under way ends).
async function steady(page) {
  let last = await state(page);
  let since = Date.now();
  const started = Date.now();
  while (Date.now() - since < 2500 && Date.now() - started < 60000) {
    await sleep(200);
    const s = await state(page);
    if (s.money !== last.money || s.tutorialStep !== last.tutorialStep) since = Date.now();
    last = s;
  }
  return last;
}

// Colours in the screenshot (decoded by the page itself) and how many differ from the most common one.
async function pictureStats(page) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const counts = new Map();
    for (let i = 0; i < pixels.length; i += 4) {
      const key = ((pixels[i] >> 4) << 8) | ((pixels[i + 1] >> 4) << 4) | (pixels[i + 2] >> 4);
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const most = Math.max(...counts.values());
    return { colours: counts.size, otherShare: 1 - most / (pixels.length / 4) };
  }, png);
}

// Drags the joystick with one finger toward the starting cash, as a player would, until it is picked up;
// when the player stops getting nearer (an obstacle), it steers round it for a moment.
async function walkToCash(page) {
  const touch = await page.createCDPSession();
  const origin = { x: 195, y: 640 };
  const send = (type, points) => touch.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  await send('touchStart', [{ ...origin, id: 1 }]);
  const started = Date.now();
  let best = Infinity;
  let bestAt = Date.now();
  let sideUntil = 0;
  let side = 1;
  let s = await state(page);
  while (s.money < 20 && Date.now() - started < 150000) {
    if (s.cash && s.player) {
      let dx = s.cash[0] - s.player[0];
      let dy = s.cash[1] - s.player[1];
      const distance = Math.hypot(dx, dy) || 1;
      if (distance < best - 2) {
        best = distance;
        bestAt = Date.now();
      } else if (Date.now() - bestAt > 3000 && Date.now() > sideUntil) {
        sideUntil = Date.now() + 1500;
        side = -side;
        bestAt = Date.now();
      }
      if (Date.now() < sideUntil) [dx, dy] = [-dy * side, dx * side];
      await send('touchMove', [{ x: origin.x + (dx / distance) * 60, y: origin.y + (dy / distance) * 60, id: 1 }]);
    }
    await sleep(100);
    s = await state(page);
  }
  await send('touchEnd', []);
  await touch.detach();
  return s;
}

const server = await serve();
const profile = profileDir();
let browser = await launch(profile);
let failed = false;
try {
  let page = await openPage(browser, problems);
  await page.goto(server.url);
  await waitFor(page, 'the first frame', (s) => s.frames > 0);
  let s = await settled(page, 'the game scene');
  const picture = await pictureStats(page);
  check(picture.colours > 40 && picture.otherShare > 0.2,
    `the first picture is not blank (${picture.colours} colours, ${(picture.otherShare * 100).toFixed(0)}% off the background)`);
  check(s.uiDraws >= 5, `the HUD is drawn (${s.uiDraws} UI items)`);
  check(s.storage === 'persistent', `the save is kept in the browser's storage (${s.storage})`);
  check(s.money === 0 && s.tutorialStep === 0 && s.cash !== null, `a fresh game waits at the starting cash (money ${s.money}, step ${s.tutorialStep})`);

  s = await walkToCash(page);
  check(s.money === 20, `touch walks the player to the starting cash: money ${s.money}`);
  await sleep(500);
  const step = (await state(page)).tutorialStep;
  check(step > 0, `the tutorial moved on (step ${step})`);
  // Switching apps hides the page: the game pauses (and saves), and goes on where it was when shown again.
  const setVisibility = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setVisibility(true);
  s = await state(page);
  check(s.paused, 'a hidden page pauses the game');
  await setVisibility(false);
  s = await state(page);
  check(!s.paused && s.money === 20, `shown again, the game goes on (money ${s.money})`);
  // Committed writes reach the browser's storage within about a second.
  await sleep(1500);

  await page.reload();
  s = await settled(page, 'the game after a reload');
  check(s.restoredMoney === 20 && s.tutorialStep === step, `a reload continues: money ${s.restoredMoney}, step ${s.tutorialStep}`);

  // Standing at the start, the player may pay into the scanner: what it holds once that ends is kept.
  const kept = await steady(page);
  await sleep(1500);
  // The service worker holds the whole build once it is active.
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await page.close();
  await browser.close();
  browser = await launch(profile);
  page = await openPage(browser, problems);
  await page.goto(server.url);
  s = await settled(page, 'the game after a browser restart');
  check(s.restoredMoney === kept.money && s.tutorialStep === kept.tutorialStep,
    `a browser restart continues: money ${s.restoredMoney} (was ${kept.money}), step ${s.tutorialStep} (was ${kept.tutorialStep})`);
  // A browser that refuses its storage (a private window): the game plays from memory and says so, and
  // the earlier save is still there for the next normal visit.
  const refused = await openPage(browser, problems);
  await refused.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', { get: () => undefined });
  });
  await refused.goto(server.url);
  s = await settled(refused, 'the game without storage');
  check(s.storage === 'memory' && s.tutorialStep === 0, `without storage the game plays from memory (${s.storage}, step ${s.tutorialStep})`);
  await refused.close();
  await page.reload();
  s = await settled(page, 'the game after the refused visit');
  check(s.restoredMoney === kept.money && s.tutorialStep === kept.tutorialStep,
    `the earlier save outlives a visit without storage: money ${s.restoredMoney}, step ${s.tutorialStep}`);
  const controlled = await page.evaluate(() => navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller));
  check(controlled, 'the service worker controls the page');

  await server.stop();
  await page.setOfflineMode(true);
  await page.reload();
  s = await settled(page, 'the game with the network cut');
  check(s.tutorialStep >= kept.tutorialStep, `with the network cut the game starts from the offline copy (step ${s.tutorialStep})`);
  await sleep(1000);
  check(problems.length === 0, `no console errors or uncaught exceptions${problems.length ? ':\n  ' + problems.join('\n  ') : ''}`);
} catch (error) {
  failed = true;
  console.error(`browser test: ${error.message}`);
  if (problems.length) console.error(problems.join('\n'));
} finally {
  await browser.close().catch(() => {});
  await server.stop();
}
process.exit(failed ? 1 : 0);
