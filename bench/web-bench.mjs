// The web build's figures on this machine (headless Chromium, its software renderer, a 390x844 phone
// viewport): the download (gzip), the time from navigation to the first frame, frames per second in the
// first minute of a new game and in a late-game save, and the page's peak memory.
//   node bench/web-bench.mjs [--seconds N] [--late SAVE.db]
// Needs scripts/web.sh's build and tests/web's packages (npm ci there). A late-game save comes from the
// native program: checkpoint --headless --autoplay --seconds 1200 --data-dir DIR (the script makes one when
// build/src/app/checkpoint exists and no --late is given).
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { installSave, launch, makeLateSave, openPage, profileDir, serve, site, sleep, state, waitFor } from '../tests/web/harness.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const seconds = Number(option('--seconds', 60));
let late = option('--late', null);

function downloadSize() {
  let raw = 0;
  let gzip = 0;
  for (const name of fs.readdirSync(site)) {
    const bytes = fs.readFileSync(path.join(site, name));
    raw += bytes.length;
    gzip += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, gzip };
}

// The largest resident set any of the browser's renderer processes reached (kB), from /proc.
function rendererPeakKb(browserPid) {
  const children = new Map();
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(pid));
    } catch {}
  }
  let peak = 0;
  const walk = (pid) => {
    for (const child of children.get(pid) || []) {
      try {
        const cmd = fs.readFileSync(`/proc/${child}/cmdline`, 'utf8');
        if (cmd.includes('--type=renderer')) {
          const hwm = /VmHWM:\s+(\d+)/.exec(fs.readFileSync(`/proc/${child}/status`, 'utf8'));
          if (hwm) peak = Math.max(peak, Number(hwm[1]));
        }
      } catch {}
      walk(child);
    }
  };
  walk(browserPid);
  return peak;
}

// Frames drawn per second of wall-clock time over `window` seconds.
async function fps(page, window) {
  const a = await state(page);
  const t0 = Date.now();
  await sleep(window * 1000);
  const b = await state(page);
  return ((b.frames - a.frames) * 1000) / (Date.now() - t0);
}

const results = {};
const size = downloadSize();
results.download = `${(size.gzip / 1e6).toFixed(2)} MB gzip (${(size.raw / 1e6).toFixed(2)} MB raw)`;
const server = await serve();
const problems = [];
let browser = await launch(profileDir());
try {
  let page = await openPage(browser, problems);
  await page.goto(server.url);
  await page.waitForFunction(() => window.checkpointState && window.checkpointState() && window.checkpointState().frames > 0,
    { polling: 'raf', timeout: 120000 });
  results.firstFrame = `${(await page.evaluate(() => performance.now())).toFixed(0)} ms from navigation`;
  await waitFor(page, 'the game scene', (s) => s.scene === 1);
  results.fpsNewGame = `${(await fps(page, seconds)).toFixed(1)} fps over ${seconds} s`;
  results.heapNewGame = `${((await state(page)).memory / 1048576).toFixed(0)} MB wasm heap`;
  results.peakRendererNewGame = `${(rendererPeakKb(browser.process().pid) / 1024).toFixed(0)} MB renderer peak RSS`;
  await browser.close();

  late = late || makeLateSave();
  if (late) {
    browser = await launch(profileDir());
    page = await openPage(browser, problems);
    await page.goto(`${server.url}manifest.webmanifest`);
    await installSave(page, late);
    await page.goto(server.url);
    await waitFor(page, 'the late game', (x) => x.scene === 1);
    await sleep(3000);
    results.lateGameMoney = (await state(page)).restoredMoney;
    results.fpsLateGame = `${(await fps(page, seconds)).toFixed(1)} fps over ${seconds} s`;
    results.heapLateGame = `${((await state(page)).memory / 1048576).toFixed(0)} MB wasm heap`;
    results.peakRendererLateGame = `${(rendererPeakKb(browser.process().pid) / 1024).toFixed(0)} MB renderer peak RSS`;
  }
} finally {
  await browser.close().catch(() => {});
  await server.stop();
}
for (const [k, v] of Object.entries(results)) console.log(`${k}: ${v}`);
if (problems.length) console.log(`page problems:\n  ${problems.join('\n  ')}`);
