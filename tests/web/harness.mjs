// What the browser test and the benchmark share: the build's folder served on a free local port, Debian's
// Chromium started headless through puppeteer-core (no browser download), and the game's state hook.
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const site = process.env.CHECKPOINT_SITE || path.join(root, 'build-web', 'site');
// One CSS pixel a pixel: the software renderer draws a denser screen several times slower.
export const phone = { width: 390, height: 844, deviceScaleFactor: 1, hasTouch: true, isMobile: true };

export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

async function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// Serves the site; stop() cuts the network.
export async function serve() {
  if (!fs.existsSync(path.join(site, 'index.html'))) throw new Error(`no web build in ${site}`);
  const port = await freePort();
  const child = spawn('python3', [path.join(root, 'web', 'serve.py'), '--port', String(port), '--directory', site],
    { stdio: 'inherit' });
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; ++i) {
    try {
      if ((await fetch(url)).ok) break;
    } catch {
      await sleep(100);
    }
  }
  return {
    url,
    stop: () => new Promise((resolve) => {
      // A server already stopped has an exit code, or the signal that stopped it.
      if (child.exitCode !== null || child.signalCode !== null) return resolve();
      child.once('exit', resolve);
      child.kill();
    }),
  };
}

export function profileDir() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'checkpoint-chromium-'));
}

export async function launch(userDataDir, extraArgs = []) {
  const args = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--autoplay-policy=no-user-gesture-required', '--hide-scrollbars', '--no-first-run',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding', '--disable-dev-shm-usage',
    ...extraArgs,
  ];
  // Chromium's sandbox refuses to start as root; elsewhere it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir,
    args,
    protocolTimeout: 300000,
  });
}

// A page in a phone-sized viewport; every console error and uncaught exception lands in `problems`.
export async function openPage(browser, problems, viewport = phone) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`uncaught: ${error.message}`));
  return page;
}

export async function state(page) {
  return page.evaluate(() => (window.checkpointState ? window.checkpointState() : null));
}

export async function waitFor(page, what, predicate, timeout = 120000) {
  const started = Date.now();
  for (;;) {
    const s = await state(page).catch(() => null);
    if (s && predicate(s)) return s;
    if (Date.now() - started > timeout) throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(s)}`);
    await sleep(100);
  }
}

// Puts a saved state into the page's IndexedDB the way the game's file system keeps it.
export async function installSave(page, file) {
  const bytes = [...fs.readFileSync(file)];
  await page.evaluate(async (data) => {
    await new Promise((resolve, reject) => {
      const open = indexedDB.open('/data', 21);
      open.onupgradeneeded = () => {
        const store = open.result.createObjectStore('FILE_DATA');
        store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const tx = open.result.transaction('FILE_DATA', 'readwrite');
        tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(data) }, '/data/save.db');
        tx.oncomplete = () => { open.result.close(); resolve(); };
        tx.onerror = () => reject(tx.error);
      };
    });
  }, bytes);
}

export function makeLateSave() {
  const program = path.join(root, 'build', 'src', 'app', 'checkpoint');
  if (!fs.existsSync(program)) return null;
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'checkpoint-late-'));
  execFileSync(program, ['--headless', '--autoplay', '--seconds', '1200', '--seed', '7', '--data-dir', dir], { stdio: 'ignore' });
  const file = path.join(dir, 'save.db');
  // The browser's store keeps a rollback journal: the native save is turned to one first.
  execFileSync('sqlite3', [file, 'PRAGMA journal_mode=DELETE;'], { stdio: 'ignore' });
  return file;
}

