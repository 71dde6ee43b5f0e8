// The built page in headless Chromium and Firefox ESR, served on 127.0.0.1, typed like a person:
// each screen on the canvas is barnvent-render's picture of the same keys, pixel for pixel, and
// what the page saves is what the native tools write.
//
// Environment: BARNVENT_SITE (the built page, default build/web/site), BARNVENT_RENDER and
// BARNVENT (the native programs, default build/default/).
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync, spawnSync} from 'node:child_process';
import {createHash} from 'node:crypto';
import {mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

import {serveSite} from '../../scripts/serve-site.mjs';
import {decodePng} from './png.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
const site = process.env.BARNVENT_SITE || join(root, 'build/web/site');
const render = process.env.BARNVENT_RENDER || join(root, 'build/default/barnvent-render');
const barnvent = process.env.BARNVENT || join(root, 'build/default/barnvent');
const work = mkdtempSync(join(tmpdir(), 'barnvent-web-'));

const dairyKeys = readFileSync(join(root, 'tests/tools/default_dairy.keys'), 'utf8');
// The dairy run, then the change menu: the building's UA changed and the graph redrawn, then the
// data entered again from the start (e), and then q.
const changeKeys = `${dairyKeys.trimEnd()}y
b1200{Enter}120{Enter}1.5{Enter}n
n
y
e1000{Enter}120{Enter}1.5{Enter}n20{Enter}75{Enter}3000{Enter}nannn
yq`;

// A session of at most `maxKeys` keys: the dairy run, and then the building changed and the graph
// drawn again, over and over. At the bounds of a key script (100,000 keys) it is about two seconds
// of work in the page.
function longSession(maxKeys) {
    const redraw = 'yb1200{Enter}120{Enter}1.5{Enter}nn';
    const perRedraw = keysOf(redraw).length;
    let script = dairyKeys.replace(/\n/g, '');
    let count = keysOf(script).length;
    for (; count + perRedraw <= maxKeys; count += perRedraw) script += redraw;
    return {script, count};
}

const pageFiles = new Set(['/', '/index.html', '/barnvent.css', '/barnvent-page.js', '/barnvent.js', '/barnvent.wasm',
    '/barnvent-icon.svg']);

const browsers = [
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

// A key script as single keys: a name in braces, {{} for the brace, or one character.
function keysOf(script) {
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

const keyNames = {
    '{Enter}': 'Enter', '{Bksp}': 'Backspace', '{Esc}': 'Escape', '{Tab}': 'Tab', '{Up}': 'ArrowUp',
    '{Down}': 'ArrowDown', '{Left}': 'ArrowLeft', '{Right}': 'ArrowRight', '{Home}': 'Home', '{End}': 'End',
    '{PgUp}': 'PageUp', '{PgDn}': 'PageDown', '{Ins}': 'Insert', '{Del}': 'Delete',
};

function sha256(bytes) {
    return createHash('sha256').update(bytes).digest('hex');
}

// barnvent-render's pictures of every screen of a script, at scale 1, as hashes of their RGB
// pixels; and the files it wrote.
function renderScreens(name, script, extra = []) {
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
function keepSavedFiles() {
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

class PageRun {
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

function sameScreens(actual, expected, what) {
    const first = actual.findIndex((hash, i) => hash !== expected[i]);
    assert.equal(actual.length, expected.length,
        `${what}: ${actual.length} screens, barnvent-render has ${expected.length} (first difference at ${first + 1})`);
    assert.deepEqual(actual, expected, `${what}: screen ${first + 1} differs from barnvent-render's`);
}

let server;
let dairy;
let change;
let nativeRecord;

before(() => serveSite(site).then((served) => {
    server = served;
    dairy = renderScreens('dairy', dairyKeys, ['--graphs']);
    change = renderScreens('change', changeKeys, ['--graphs']);
    const recordFile = join(work, 'native.keys');
    const made = spawnSync('bash', [join(here, 'native_dairy_record.sh'), recordFile],
        {env: {...process.env, BARNVENT: barnvent}, encoding: 'utf8'});
    assert.equal(made.status, 0, `the native record: ${made.stderr}`);
    nativeRecord = readFileSync(recordFile, 'utf8');
}));

after(() => {
    server.server.close();
    rmSync(work, {recursive: true, force: true});
});

for (const {name, options} of browsers) {
    describe(`the page in ${name}`, () => {
        let browser;
        const faults = [];

        before(async () => {
            browser = await puppeteer.launch({headless: true, ...options});
        });
        after(async () => {
            await browser.close();
        });

        // A fresh page on the served site, its faults and every request it makes noted.
        async function openPage() {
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

        test('the default dairy run shows barnvent-render\'s pixels at every screen, and saves its numbers, picture and keys as the native tools do', async () => {
            const run = await openPage();
            sameScreens(await run.typeScreens(dairyKeys), dairy.hashes, 'the dairy run');

            await run.click('save-numbers');
            const numbers = await run.saved();
            assert.equal(numbers.name, 'barnvent-graph.csv');
            assert.equal(numbers.bytes.toString('utf8'), readFileSync(join(dairy.dir, 'graph-1.csv'), 'utf8'));

            // The printed copy: the graph black on white, the whole width of the page, nothing else.
            await run.click('print');
            await run.page.waitForFunction(() => window.barnventPrints === 1);
            const graph = decodePng(readFileSync(join(dairy.dir, 'graph-1.png'))).rgb.map((value) => 255 - value);
            assert.equal(await run.canvasHash('print-copy'), sha256(graph));
            // Firefox's driver cannot switch the page to print media.
            if (name === 'Chromium') {
                await run.page.emulateMediaType('print');
                assert.deepEqual(await run.page.evaluate(() => ({
                    shown: [...document.body.children].filter((element) => getComputedStyle(element).display !== 'none')
                        .map((element) => element.id),
                    width: document.getElementById('print-copy').getBoundingClientRect().width,
                    page: document.body.getBoundingClientRect().width,
                })).then(({shown, width, page}) => ({shown, full: width === page})), {shown: ['print-copy'], full: true});
                await run.page.emulateMediaType('screen');
            }

            await run.click('save-picture');
            const picture = await run.saved();
            assert.equal(picture.name, 'barnvent-screen.png');
            assert.equal(sha256(decodePng(picture.bytes).rgb), dairy.hashes[dairy.hashes.length - 1]);

            await run.press('n');
            await run.settle();
            assert.deepEqual(await run.state().then(({state, exitCode}) => ({state, exitCode})),
                {state: 'ended', exitCode: '0'});
            assert.match(await run.status(), /has ended/);
            await run.click('save-session');
            assert.equal((await run.saved()).bytes.toString('utf8'), nativeRecord);
            await run.page.close();
        });

        test('a run through the change menu, with a redraw and a start over, shows barnvent-render\'s pixels at every screen', async () => {
            const run = await openPage();
            sameScreens(await run.typeScreens(changeKeys), change.hashes, 'the change-menu run');
            assert.equal((await run.state()).exitCode, '0');
            await run.click('save-numbers');
            assert.equal((await run.saved()).bytes.toString('utf8'),
                readFileSync(join(change.dir, 'graph-3.csv'), 'utf8'));
            await run.page.close();
        });

        test('Break and Ctrl+C end the program with the last screen kept; Start again runs it afresh from the title', async () => {
            const run = await openPage();
            await run.typeScreens('{Enter}1');
            const shown = await run.canvasHash();
            await run.click('break');
            await run.page.waitForFunction(() => document.getElementById('screen').dataset.state === 'ended');
            assert.equal((await run.state()).exitCode, '255');
            assert.match(await run.status(), /Break/);
            assert.equal(await run.canvasHash(), shown, 'the last screen stays');

            await run.click('start-again');
            run.taken = 0;
            await run.settle();
            assert.equal((await run.state()).state, 'waiting');
            assert.equal(await run.canvasHash(), dairy.hashes[0], 'the title screen again');
            assert.equal(await run.status(), '');

            await run.press('{Enter}');
            await run.settle();
            await run.press('{Break}');
            await run.page.waitForFunction(() => document.getElementById('screen').dataset.state === 'ended');
            assert.equal((await run.state()).exitCode, '255');
            await run.page.close();
        });

        test('Play a session runs a key script as barnvent-render does; a malformed or oversized one shows its message and changes nothing', async () => {
            const run = await openPage();
            await run.typeScreens('{Enter}');
            const shown = await run.canvasHash();

            for (const [file, content] of [['bad.keys', '{Enter}{Nope}'], ['long.keys', 'n'.repeat(1000001)]]) {
                const path = join(work, file);
                writeFileSync(path, content);
                const native = spawnSync(render, ['--keys', file, '--out', join(work, 'unused')],
                    {cwd: work, encoding: 'utf8'});
                assert.equal(native.status, 2);
                const message = native.stderr.trim().replace(/^barnvent-render: /, '');
                await run.play(path);
                await run.page.waitForFunction((text) => document.getElementById('status').textContent === text,
                    {timeout: 20000}, message);
                await run.settle();
                assert.equal(await run.canvasHash(), shown, `${file} changed the screen`);
                assert.equal((await run.state()).keysTaken, '1', `${file} changed the keys taken`);
            }

            const session = join(work, 'session.keys');
            writeFileSync(session, dairyKeys);
            await run.play(session);
            run.taken = keysOf(dairyKeys).length;
            await run.settle();
            assert.equal(await run.canvasHash(), dairy.hashes[dairy.hashes.length - 1], 'the graph of the session');
            assert.equal(await run.status(), '');
            // Typing goes on from where the session left the program.
            await run.press('n');
            await run.settle();
            assert.equal((await run.state()).exitCode, '0');
            await run.page.close();
        });

        test('a long played session gives way to Break and to Start again, and the keys typed during it follow it in order', async () => {
            const run = await openPage();
            await run.settle();
            const long = longSession(100000);
            const path = join(work, 'long-session.keys');
            writeFileSync(path, long.script);
            // Shorter, as this one runs to its end; still many turns of the page long.
            const typedSession = longSession(30000);
            const typedPath = join(work, 'typed-session.keys');
            writeFileSync(typedPath, typedSession.script);
            const nativeLastScreen = (script, name) => {
                const dir = join(work, name);
                const file = join(work, `${name}.keys`);
                writeFileSync(file, script);
                spawnSync(render, ['--keys', file, '--scale', '1', '--out', dir]);
                return sha256(decodePng(readFileSync(join(dir, 'screen.png'))).rgb);
            };

            // Break in the middle: the program ends at once, on the screen it had come to.
            const broken = await run.playAndAmidIt(path, {click: 'break'});
            await run.page.waitForFunction(() => document.getElementById('screen').dataset.state === 'ended');
            assert.equal((await run.state()).exitCode, '255');
            assert.match(await run.status(), /Break/);
            const taken = Number((await run.state()).keysTaken);
            assert.ok(taken > broken.keysTaken && taken < long.count,
                `Break came after ${broken.keysTaken} keys and ended the session after ${taken} of its ${long.count}`);
            await run.click('save-session');
            const record = (await run.saved()).bytes.toString('utf8');
            assert.ok(record.endsWith('{Break}'), 'Break is the last key taken');
            assert.ok(long.script.startsWith(record.replace(/\n/g, '').slice(0, -'{Break}'.length)),
                'the keys before Break are the session\'s, in order');
            assert.equal(await run.canvasHash(), nativeLastScreen(record, 'broken-session'),
                'the last screen is barnvent-render\'s of the same keys');

            // Start again in the middle: a fresh run from the title.
            await run.click('start-again');
            run.taken = 0;
            await run.settle();
            await run.playAndAmidIt(path, {click: 'start-again'});
            await run.settle();
            assert.equal(await run.canvasHash(), dairy.hashes[0], 'the title screen again');

            // Keys typed while the session plays come after its keys, none lost, in the order typed.
            const typed = ['a', 'c', 'x'];
            const whileTyped = await run.playAndAmidIt(typedPath, {keys: typed});
            assert.ok(whileTyped.keysTaken < typedSession.count,
                'the session had run to its end before the keys were typed');
            run.taken = typedSession.count + typed.length;
            await run.settle();
            await run.click('save-session');
            const typedRecord = (await run.saved()).bytes.toString('utf8');
            assert.equal(typedRecord.replace(/\n/g, ''), typedSession.script + typed.join(''));
            assert.equal(await run.canvasHash(), nativeLastScreen(typedRecord, 'typed-session'));
            await run.page.close();
        });

        test('the keyboard goes to the screen, which says when it has lost it; the program\'s keys do nothing else; a bad number rings the bell', async () => {
            const run = await openPage();
            const {page} = run;
            // A small window, so that a key the page let through would scroll it.
            await page.setViewport({width: 700, height: 300});
            await run.settle();
            const focus = () => page.evaluate(() => ({
                on: document.activeElement.id,
                note: document.getElementById('focus').textContent,
                lost: document.getElementById('focus').classList.contains('lost'),
            }));
            assert.deepEqual(await focus(), {on: 'screen', note: 'The keyboard types into the screen.', lost: false});
            await page.evaluate(() => document.getElementById('break').focus());
            assert.equal((await focus()).lost, true);
            assert.match((await focus()).note, /elsewhere/);
            await page.click('#screen');
            assert.equal((await focus()).on, 'screen');

            await page.evaluate(() => {
                window.barnventMarker = true;
                window.barnventKeys = [];
                window.addEventListener('keydown', (event) => window.barnventKeys.push([event.key, event.defaultPrevented]));
                window.barnventBells = 0;
                new MutationObserver(() => {
                    if (document.getElementById('frame').classList.contains('bell')) window.barnventBells += 1;
                }).observe(document.getElementById('frame'), {attributes: true});
            });
            // Clicking scrolled the screen into view; the keys must not scroll further.
            const {history, scrolled} = await page.evaluate(() => ({history: history.length, scrolled: window.scrollY}));
            for (const key of [' ', 'PageDown', 'ArrowDown', 'End', 'Tab', 'Backspace', 'F5', 'F1']) {
                await page.keyboard.press(key);
            }
            await run.page.waitForFunction(() => document.getElementById('screen').dataset.keysTaken === '8');
            const pressed = await page.evaluate(() => ({
                keys: window.barnventKeys,
                scrolled: window.scrollY,
                same: window.barnventMarker === true,
                history: history.length,
                on: document.activeElement.id,
            }));
            assert.deepEqual(pressed.keys, [[' ', true], ['PageDown', true], ['ArrowDown', true], ['End', true],
                ['Tab', true], ['Backspace', true], ['F5', true], ['F1', true]]);
            assert.deepEqual({...pressed, keys: undefined}, {keys: undefined, scrolled, same: true, history, on: 'screen'});

            // To the building screen from a fresh run, where a letter is no number.
            await run.click('start-again');
            run.taken = 0;
            await run.typeScreens('{Enter}{Enter}n{Enter}');
            assert.equal(await page.evaluate(() => window.barnventBells), 0);
            await run.typeScreens('x{Enter}');
            await page.waitForFunction(() => window.barnventBells === 1);
            await page.close();
        });

        test('the cursor stands on the two bottom pixel rows of the cell the program put it in, at each scale', async () => {
            const run = await openPage();
            // The cell at which each screen waits, as the native program has it.
            const steps = [
                {keys: '', cell: [52, 23], what: 'the title'},
                {keys: '{Enter}{Enter}', cell: [71, 20], what: 'the question of the outdoor assumptions'},
                {keys: 'e', cell: [50, 20], what: 'the elevation\'s prompt'},
                {keys: '12', cell: [52, 20], what: 'two digits typed there'},
                {keys: '{Enter}n', cell: [38, 22], what: 'the screen before the building data'},
                {keys: '{Enter}', cell: [42, 9], what: 'the UA prompt'},
            ];
            // The cursor's box against the canvas's, in the canvas's own pixels at the page's scale;
            // and, in and around its cell, every pixel the page shows that is not the canvas's own
            // there (the blink held on).
            const shownCursor = ([col, row]) => run.page.evaluate((x, y) => {
                const canvas = document.getElementById('screen');
                const screen = canvas.getBoundingClientRect();
                const cursor = document.getElementById('cursor');
                cursor.style.animation = 'none';
                const box = cursor.getBoundingClientRect();
                return {
                    hidden: cursor.hidden, scale: screen.width / 640,
                    // Firefox lays out in sixtieths of a pixel: a hundredth is close enough.
                    box: [box.left - screen.left, box.top - screen.top, box.width, box.height]
                        .map((length) => Math.round(length * 100) / 100),
                    screen: [screen.left + window.scrollX, screen.top + window.scrollY],
                    canvas: [...canvas.getContext('2d').getImageData(x, y, 24, 24).data],
                };
            }, (col - 2) * 8, (row - 2) * 8).then(async ({hidden, scale, box, screen, canvas}) => {
                // Three cells wide and high, the cursor's cell in the middle.
                const area = {x: screen[0] + (col - 2) * 8 * scale, y: screen[1] + (row - 2) * 8 * scale,
                    width: 24 * scale, height: 24 * scale};
                const picture = decodePng(Buffer.from(await run.page.screenshot({clip: area, type: 'png'})));
                const over = [];
                for (let y = 0; y < picture.height; ++y) {
                    for (let x = 0; x < picture.width; ++x) {
                        const shown = [...picture.rgb.subarray((y * picture.width + x) * 3, (y * picture.width + x) * 3 + 3)];
                        const own = (Math.floor(y / scale) * 24 + Math.floor(x / scale)) * 4;
                        if (shown.some((value, i) => value !== canvas[own + i])) over.push([x, y, ...shown]);
                    }
                }
                return {hidden, scale, box, over};
            });
            // The PC's cursor: the two bottom pixel rows of its cell, in light grey.
            const expected = ([col, row], scale) => {
                const over = [];
                for (let y = 6 * scale; y < 8 * scale; ++y) {
                    for (let x = 0; x < 8 * scale; ++x) over.push([8 * scale + x, 8 * scale + y, 0xaa, 0xaa, 0xaa]);
                }
                return {hidden: false, scale, box: [(col - 1) * 8 * scale, ((row - 1) * 8 + 6) * scale, 8 * scale, 2 * scale],
                    over};
            };
            for (const {keys, cell, what} of steps) {
                await run.typeScreens(keys);
                const shown = await shownCursor(cell);
                assert.deepEqual(shown, expected(cell, shown.scale), `${what}, at scale ${shown.scale}`);
            }
            // The page scaled down to the screen's own size: the cursor goes with it.
            await run.page.setViewport({width: 700, height: 420});
            await run.page.waitForFunction(() => document.getElementById('screen').getBoundingClientRect().width === 640);
            const last = steps[steps.length - 1];
            assert.deepEqual(await shownCursor(last.cell), expected(last.cell, 1), `${last.what}, at scale 1`);
            // The graphics screen has no text cursor.
            await run.typeScreens('1000{Enter}120{Enter}1.5{Enter}n20{Enter}75{Enter}3000{Enter}nannn');
            assert.equal(await run.page.$eval('#cursor', (cursor) => cursor.hidden), true);
            await run.page.close();
        });

        test('a window 640 pixels wide or a low one shows the whole screen at its own size, every button and how the program is, without scrolling sideways', async () => {
            const run = await openPage();
            await run.settle();
            for (const [width, height] of [[640, 360], [640, 480], [1024, 360]]) {
                await run.page.setViewport({width, height});
                const seen = await run.page.evaluate(() => new Promise((resolve) => {
                    requestAnimationFrame(() => {
                        const screen = document.getElementById('screen').getBoundingClientRect();
                        const buttons = [...document.querySelectorAll('.buttons button'), document.getElementById('status')]
                            .map((element) => element.getBoundingClientRect());
                        resolve({
                            sideways: document.documentElement.scrollWidth > document.documentElement.clientWidth,
                            screen: [screen.left >= 0, screen.width, screen.height, screen.right <= innerWidth],
                            buttonsInView: buttons.every((box) => box.bottom <= innerHeight && box.right <= innerWidth),
                        });
                    });
                }));
                assert.deepEqual(seen, {sideways: false, screen: [true, 640, 200, true], buttonsInView: true},
                    `a ${width}x${height} window`);
            }
            await run.page.close();
        });

        test('nothing went wrong in the page and it asked for nothing but its own files', () => {
            assert.deepEqual(faults, []);
            const asked = server.requests.filter((path) => !pageFiles.has(path));
            assert.deepEqual(asked, []);
        });
    });
}
