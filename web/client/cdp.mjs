// A small client of chromium's DevTools protocol over its WebSocket on 127.0.0.1.
import { spawn } from 'node:child_process';

export class Cdp {
  static async connect(url) {
    const ws = new WebSocket(url);
    await new Promise((resolve, reject) => {
      ws.addEventListener('open', resolve, { once: true });
      ws.addEventListener('error', () => reject(new Error(`cannot reach DevTools at ${url}`)), { once: true });
    });
    return new Cdp(ws);
  }

  constructor(ws) {
    this.ws = ws;
    this.next = 1;
    this.waiting = new Map();
    this.listeners = [];
    ws.addEventListener('message', (event) => {
      const message = JSON.parse(event.data);
      if (message.id && this.waiting.has(message.id)) {
        const { resolve, reject, method } = this.waiting.get(message.id);
        this.waiting.delete(message.id);
        if (message.error) reject(new Error(`${method}: ${message.error.message}`));
        else resolve(message.result);
      } else if (message.method) {
        for (const listener of this.listeners) listener(message);
      }
    });
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.next++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject, method });
      this.ws.send(JSON.stringify(message));
    });
  }

  on(listener) { this.listeners.push(listener); }
  close() { this.ws.close(); }
}

// Starts headless chromium with DevTools on 127.0.0.1; resolves to the process
// and the browser's DevTools address.
export function launchChromium(profile, extraFlags = []) {
  const flags = ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--no-default-browser-check',
                 '--disable-extensions', '--mute-audio', '--disable-background-timer-throttling',
                 '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows',
                 '--remote-debugging-address=127.0.0.1', '--remote-debugging-port=0', '--window-size=1024,768',
                 `--user-data-dir=${profile}`, ...extraFlags, 'about:blank'];
  const browser = spawn(process.env.CHROMIUM || 'chromium', flags, { stdio: ['ignore', 'ignore', 'pipe'] });
  return new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error(`chromium did not start:\n${text}`)), 30000);
    browser.stderr.on('data', (chunk) => {
      text += chunk;
      const m = /DevTools listening on (ws:\/\/127\.0\.0\.1:\d+\/\S+)/.exec(text);
      if (m) {
        clearTimeout(timer);
        resolve({ browser, url: m[1] });
      }
    });
    browser.on('error', (e) => { clearTimeout(timer); reject(e); });
    browser.on('exit', (code) => { clearTimeout(timer); reject(new Error(`chromium exited (${code}):\n${text}`)); });
  });
}
