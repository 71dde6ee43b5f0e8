// What the page's browser tests share: the browsers, the served site, the native tools' pictures
// of a key script, and a page driven as a person would type into it.
//
// Environment: BARNVENT_SITE (the built page, default build/web/site), BARNVENT_RENDER and
// BARNVENT (the native programs, default build/default/).
import {execFileSync} from 'node:child_process';
import {createHash} from 'node:crypto';
import {mkdtempSync, readdirSync, readFileSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {after, before, describe} from 'node:test';
import assert from 'node:assert/strict';
import puppeteer from 'puppeteer-core';

import {decodePng} from './png.mjs';

export const here = dirname(fileURLToPath(import.meta.url));
export const root = resolve(here, '../..');
export const site = process.env.BARNVENT_SITE || join(root, 'build/web/site');
export const render = process.env.BARNVENT_RENDER || join(root, 'build/default/barnvent-render');
export const barnvent = process.env.BARNVENT || join(root, 'build/default/barnvent');
export const work = mkdtempSync(join(tmpdir(), 'barnvent-web-'));

export const dairyKeys = readFileSync(join(root, 'tests/tools/default_dairy.keys'), 'utf8');
// The dairy run, then the change menu: the building's UA changed and the graph redrawn, then the
// data entered again from the start (e), and then q.
export const changeKeys = `${dairyKeys.trimEnd()}y
b1200{Enter}120{Enter}1.5{Enter}n
n
y
e1000{Enter}120{Enter}1.5{Enter}n20{Enter}75{Enter}3000{Enter}nannn
yq`;

// A session of at most `maxKeys` keys: the dairy run, and then the building changed and the graph
// drawn again, over and over. At the bounds of a key script (100,000 keys) it is about two seconds
// of work in the page.
export function longSession(maxKeys) {
    const redraw = 'yb1200{Enter}120{Enter}1.5{Enter}nn';
    const perRedraw = keysOf(redraw).length;
    let script = dairyKeys.replace(/\n/g, '');
    let count = keysOf(script).length;
    for (; count + perRedraw <= maxKeys; count += perRedraw) script += redraw;
    return {script, count};
}

export const pageFiles = new Set(['/', '/index.html', '/barnvent.css', '/barnvent-page.js', '/barnvent.js', '/barnvent.wasm',
    '/barnvent-icon.svg']);

export const browsers = [
    {
        name: 'Chromium',
        options: {
            executablePath: '/usr/bin/chromium',
            // Nothing of the browser's own goes out: no updates, no sync, no metrics.
            args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--disable-default-apps', '--disable-extensions', '--no-first-run', '--no-default-browser-check',
                '--metrics-recording-only', '--disable-features=Translate,OptimizationHints,MediaRouter',
                // The sandbox needs user namespaces that root does not get.
                ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
        },
    },
    {name: 'Firefox ESR', options: {browser: 'firefox', executablePath: '/usr/bin/firefox-esr'}},
];

// A describe of `title` for each browser, that browser launched headless before its tests and
// closed after them. `body` gets the browser's name, the list its pages note their faults in,
// `browser()` for the launched browser, and `launch(extra)` to launch one more of the same
// browser with other options (Firefox's preferences, say), which the caller closes.
export function eachBrowser(title, body) {
    for (const {name, options} of browsers) {
        describe(`${title} in ${name}`, () => {
            let launched = null;
            const launch = (extra = {}) => puppeteer.launch({headless: true, ...options, ...extra});
            before(async () => {
                launched = await launch();
            });
            after(async () => {
                await launched.close();
            });
            body({name, faults: [], browser: () => launched, launch});
        });
    }
}

// A key script as single keys: a name in braces, {{} for the brace, or one character.
export function keysOf(script) {
    const keys = [];
    for (let at = 0; at < script.length;) {
        if (script[at] === '\n' || script[at] === '\r') {
            ++at;
        } else if (script.startsWith('{{}', at)) {
            keys.push('{');
            at += 3;
        } else if (script[at] === '{') {
            const end = script.indexOf('}', at);
            keys.push(script.slice(at, end + 1));
            at = end + 1;
        } else {
            const character = String.fromCodePoint(script.codePointAt(at));
            keys.push(character);
            at += character.length;
        }
    }
    return keys;
}

export const keyNames = {
    '{Enter}': 'Enter', '{Bksp}': 'Backspace', '{Esc}': 'Escape', '{Tab}': 'Tab', '{Up}': 'ArrowUp',
    '{Down}': 'ArrowDown', '{Left}': 'ArrowLeft', '{Right}': 'ArrowRight', '{Home}': 'Home', '{End}': 'End',
    '{PgUp}': 'PageUp', '{PgDn}': 'PageDown', '{Ins}': 'Insert', '{Del}': 'Delete',
};

export function sha256(bytes) {
    return createHash('sha256').update(bytes).digest('hex');
}

// barnvent-render's pictures of every screen of a script, at scale 1, as hashes of their RGB
// pixels; and the files it wrote.
export function renderScreens(name, script, extra = []) {
    const dir = join(work, name);
    const keysFile = join(work, `${name}.keys`);
    writeFileSync(keysFile, script);
    execFileSync(render, ['--keys', keysFile, '--every', '--scale', '1', '--out', dir, ...extra]);
    const screens = readdirSync(dir).filter((file) => /^screen-\d+\.png$/.test(file)).sort();
    return {
        dir,
        hashes: screens.map((file) => sha256(decodePng(readFileSync(join(dir, file))).rgb)),
    };
}

// What the page saves, kept by the test in place of the browser's downloads.
export function keepSavedFiles() {
    window.barnventSaved = [];
    const blobs = new Map();
    const makeUrl = URL.createObjectURL;
    URL.createObjectURL = (blob) => {
        const url = makeUrl.call(URL, blob);
        blobs.set(url, blob);
        return url;
    };
    HTMLAnchorElement.prototype.click = function keep() {
        if (this.download) window.barnventSaved.push({name: this.download, blob: blobs.get(this.href)});
    };
    // The print dialog, counted instead of shown.
    window.barnventPrints = 0;
    window.print = () => {
        window.barnventPrints += 1;
    };
}

export class PageRun {
    constructor(page) {
        this.page = page;
        this.taken = 0;
    }

    state() {
        return this.page.$eval('#screen', (canvas) => ({...canvas.dataset}));
    }

    // Waits until the program took `count` keys of this run and waits for the next, or ended.
    async settle(count = this.taken) {
        await this.page.waitForFunction((expected) => {
            const {state, keysTaken} = document.getElementById('screen').dataset;
            return (state === 'waiting' || state === 'ended') && Number(keysTaken) === expected;
        }, {timeout: 20000}, count);
    }

    // The hash of a canvas's RGB pixels: the screen's, or another's.
    canvasHash(id = 'screen') {
        return this.page.evaluate(async (canvasId) => {
            const canvas = document.getElementById(canvasId);
            const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            const rgb = new Uint8Array((rgba.length / 4) * 3);
            for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
                rgb[j] = rgba[i];
                rgb[j + 1] = rgba[i + 1];
                rgb[j + 2] = rgba[i + 2];
            }
            const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', rgb));
            return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
        }, id);
    }

    async press(key) {
        const keyboard = this.page.keyboard;
        if (key === '{Break}') {
            await keyboard.down('Control');
            await keyboard.press('c');
            await keyboard.up('Control');
        } else if (keyNames[key]) {
            await keyboard.press(keyNames[key]);
        } else if (/^\{F\d+\}$/.test(key)) {
            await keyboard.press(key.slice(1, -1));
        } else {
            await keyboard.type(key);
        }
        ++this.taken;
    }

    // Types a script key by key; the distinct screens shown after each key, the title first.
    async typeScreens(script) {
        await this.settle();
        const screens = [await this.canvasHash()];
        for (const key of keysOf(script)) {
            await this.press(key);
            await this.settle();
            const hash = await this.canvasHash();
            if (hash !== screens[screens.length - 1]) screens.push(hash);
        }
        return screens;
    }

    async click(id) {
        await this.page.click(`#${id}`);
    }

    // The next file the page saved: its name and bytes.
    async saved() {
        await this.page.waitForFunction(() => window.barnventSaved.length > 0);
        const file = await this.page.evaluate(async () => {
            const {name, blob} = window.barnventSaved.shift();
            const bytes = new Uint8Array(await blob.arrayBuffer());
            let text = '';
            for (const byte of bytes) text += String.fromCharCode(byte);
            return {name, base64: btoa(text)};
        });
        return {name: file.name, bytes: Buffer.from(file.base64, 'base64')};
    }

    status() {
        return this.page.$eval('#status', (element) => element.textContent);
    }

    // Chooses a file for Play a session, as the file dialog would.
    async play(path) {
        const input = await this.page.$('#session-file');
        await input.uploadFile(path);
    }

    // Plays the session in `path` and has the page, at the first turn it gets once the program has
    // taken some of the session's keys, click the button `click` or type `keys` into the screen (as
    // the keyboard's keydown events): so it comes in the middle of the session however busy the
    // machine is. Resolves with the page's state at that turn.
    async playAndAmidIt(path, {click = null, keys = []}) {
        await this.page.evaluate((button, typed) => {
            const canvas = document.getElementById('screen');
            window.barnventAmid = null;
            const observer = new MutationObserver(() => {
                const {state, keysTaken} = canvas.dataset;
                if (state !== 'running' || Number(keysTaken) === 0) return;
                observer.disconnect();
                window.barnventAmid = {state, keysTaken: Number(keysTaken)};
                if (button) document.getElementById(button).click();
                for (const key of typed) {
                    canvas.dispatchEvent(new KeyboardEvent('keydown', {key, bubbles: true, cancelable: true}));
                }
            });
            observer.observe(canvas, {attributes: true, attributeFilter: ['data-state', 'data-keys-taken']});
        }, click, keys);
        await this.play(path);
        await this.page.waitForFunction(() => window.barnventAmid !== null, {timeout: 60000});
        return this.page.evaluate(() => window.barnventAmid);
    }
}

export function sameScreens(actual, expected, what) {
    const first = actual.findIndex((hash, i) => hash !== expected[i]);
    assert.equal(actual.length, expected.length,
        `${what}: ${actual.length} screens, barnvent-render has ${expected.length} (first difference at ${first + 1})`);
    assert.deepEqual(actual, expected, `${what}: screen ${first + 1} differs from barnvent-render's`);
}

// A fresh page of `browser` on the served site; its console errors, page errors and every request
// for anything but the page's own files are noted in `faults`.
export async function openPage(browser, server, faults) {
    const page = await browser.newPage();
    await page.setViewport({width: 1400, height: 900});
    await page.evaluateOnNewDocument(keepSavedFiles);
    page.on('console', (message) => {
        if (message.type() === 'error') faults.push(`console: ${message.text()}`);
    });
    page.on('pageerror', (error) => faults.push(`page: ${error.message}`));
    page.on('request', (request) => {
        const url = new URL(request.url());
        if (url.origin !== new URL(server.address).origin || !pageFiles.has(url.pathname)) {
            faults.push(`request: ${request.url()}`);
        }
    });
    await page.goto(server.address);
    return new PageRun(page);
}

// Start again and Play a session over a run with keys ask first: the test lets the run go.
export async function letRunGo(run) {
    await run.page.waitForSelector('#leave-run[open]');
    await run.page.click('#leave-run button[value="discard"]');
}
