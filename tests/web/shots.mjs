// Pictures of the web build in a 390x844 phone viewport for the README: the tutorial's start, the bot's
// game in its first minutes (a picture every few seconds, to pick a scan from), and a late-game save.
//   node tests/web/shots.mjs OUT_DIR [--late SAVE.db]
import fs from 'node:fs';
import path from 'node:path';
import { installSave, launch, makeLateSave, openPage, profileDir, serve, sleep, waitFor } from './harness.mjs';

const out = path.resolve(process.argv[2] || 'shots');
const lateArg = process.argv.indexOf('--late');
fs.mkdirSync(out, { recursive: true });
const viewport = { width: 390, height: 844, deviceScaleFactor: 1, hasTouch: true, isMobile: true };
const server = await serve();
const problems = [];
try {
  let browser = await launch(profileDir());
  let page = await openPage(browser, problems, viewport);
  await page.goto(server.url);
  await waitFor(page, 'the game scene', (s) => s.scene === 1);
  await sleep(2500);
  await page.screenshot({ path: path.join(out, 'web-tutorial-start.png') });
  await browser.close();

  browser = await launch(profileDir());
  page = await openPage(browser, problems, viewport);
  await page.goto(`${server.url}?autoplay&seed=7`);
  await waitFor(page, 'the game scene', (s) => s.scene === 1);
  for (let i = 0; i < 40; ++i) {
    await sleep(3000);
    await page.screenshot({ path: path.join(out, `web-autoplay-${String(i).padStart(2, '0')}.png`) });
  }
  await browser.close();

  const late = lateArg > 0 ? process.argv[lateArg + 1] : makeLateSave();
  if (late) {
    browser = await launch(profileDir());
    page = await openPage(browser, problems, viewport);
    await page.goto(`${server.url}manifest.webmanifest`);
    await installSave(page, late);
    await page.goto(server.url);
    await waitFor(page, 'the late game', (s) => s.scene === 1);
    await sleep(4000);
    await page.screenshot({ path: path.join(out, 'web-late-game.png') });
    await browser.close();
  }
} finally {
  await server.stop();
}
if (problems.length) console.log(problems.join('\n'));
