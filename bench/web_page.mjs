// The web page's speed in headless Chromium and Firefox ESR, served on 127.0.0.1 from the built
// folder: the size of its files; the time from navigation to the title screen; a key to its shown
// frame as each browser's own Event Timing has it, beside a bare page's key in the same browser;
// the page's thread's time for a whole default dairy run played into a fresh page, beside
// barnvent-render's processor time natively by `perf stat`; and the longest the page's thread is
// busy while the largest session plays; and a key typed into a field of the design view to the
// frame that shows its graph drawn again.
//
//   node bench/web_page.mjs [SITE] [RENDER]
//
// SITE defaults to build/web/site (cmake --workflow --preset web), RENDER to
// build/default/barnvent-render; puppeteer-core comes from tests/web (npm ci there). Prints
// Markdown tables.
import {execFileSync, spawnSync} from 'node:child_process';
import {mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {gzipSync} from 'node:zlib';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const site = resolve(process.argv[2] || join(root, 'build/web/site'));
const render = resolve(process.argv[3] || join(root, 'build/default/barnvent-render'));
const {default: puppeteer} = await import(
    pathToFileURL(join(root, 'tests/web/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js')));
const {serveSite} = await import(pathToFileURL(join(root, 'scripts/serve-site.mjs')));

const loads = 15;
const freshRuns = 5;
const nativeRuns = 11;
const dairyKeys = join(root, 'tests/tools/default_dairy.keys');
const scratch = mkdtempSync(join(tmpdir(), 'barnvent-bench-'));

const browsers = [
    {name: 'Chromium', options: {executablePath: '/usr/bin/chromium',
        args: ['--disable-background-networking', '--disable-component-update', '--no-first-run',
            ...(process.getuid() === 0 ? ['--no-sandbox'] : [])]}},
    {name: 'Firefox ESR', options: {browser: 'firefox', executablePath: '/usr/bin/firefox-esr'}},
];

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}
const ms = (value) => `${value.toFixed(1)} ms`;
const spread = (values) => `${ms(median(values))} median, ${ms(Math.max(...values))} slowest`;

// Notes in the page, on its own clock (from navigation): the time of each of the program's paints
// and of the animation frame after it; and for a played session, the time the page's thread spent
// on it from the moment the program took it to the paint of the screen where it waits for the
// next key, less the turns it gave the page in between (a long session paints a few screens on its
// way and lets the page run every so often).
function timeThePage() {
    const times = {paints: [], frames: [], stretches: [], played: null};
    window.barnventTimes = times;
    let module;
    Object.defineProperty(window, 'Module', {
        configurable: true,
        get: () => module,
        set(value) {
            // barnvent.js sets Module again to the page's own object: its calls are followed once.
            if (value === module) return;
            module = value;
            const calls = value.barnventPage;
            const {paint, takeInput, waitingForKey, nextTurn} = calls;
            let stretchFrom = null;
            const endStretch = () => {
                times.stretches.push(performance.now() - stretchFrom);
                stretchFrom = null;
            };
            calls.takeInput = () => {
                const input = takeInput();
                if (input && input.kind === 3) {
                    times.played = {busy: 0, whole: null, startedAt: performance.now()};
                    times.stretches = [];
                    stretchFrom = times.played.startedAt;
                }
                return input;
            };
            calls.nextTurn = () => {
                if (stretchFrom === null) return nextTurn();
                endStretch();
                return nextTurn().then(() => {
                    stretchFrom = performance.now();
                });
            };
            calls.waitingForKey = (waiting) => {
                waitingForKey(waiting);
                if (waiting && stretchFrom !== null) {
                    endStretch();
                    times.played.busy = times.stretches.reduce((sum, stretch) => sum + stretch, 0);
                    times.played.whole = performance.now() - times.played.startedAt;
                }
            };
            calls.paint = (...args) => {
                paint(...args);
                times.paints.push(performance.now());
                requestAnimationFrame(() => times.frames.push(performance.now()));
            };
        },
    });
}

// Keys as each browser itself times them (Event Timing: from the key event to the next paint
// after its handlers ran, the program's paint of the screen included). A browser reports only
// events of at least 16 ms (the least threshold it takes), their durations in steps of 8 ms.
function timeTheKeys() {
    window.barnventEvents = [];
    new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) {
            if (entry.name === 'keydown') {
                window.barnventEvents.push({duration: entry.duration, handlers: entry.processingEnd - entry.processingStart});
            }
        }
    }).observe({type: 'event', durationThreshold: 16, buffered: true});
}

// The page's files as a browser gets them over the web; the program inside a script, for a page
// opened from disk, is asked for only there.
const diskOnly = new Set(['barnvent-from-disk.js']);
const files = readdirSync(site).sort();
const packedSize = (names) => names.reduce((sum, file) => sum + gzipSync(readFileSync(join(site, file)), {level: 9}).length, 0);
const served = files.filter((file) => !diskOnly.has(file));
const sizes = {served: packedSize(served), disk: packedSize(files.filter((file) => diskOnly.has(file)))};

// A bare page beside it: a canvas whose one cell each key repaints, the least a key can cost in
// that browser's frame.
const barePage = join(scratch, 'bare');
execFileSync('mkdir', ['-p', barePage]);
writeFileSync(join(barePage, 'index.html'), `<!doctype html><meta charset="utf-8"><title>bare</title>
<canvas id="screen" width="640" height="200" tabindex="0"></canvas><script src="bare.js"></script>`);
writeFileSync(join(barePage, 'bare.js'), `const context = document.getElementById('screen').getContext('2d');
let lit = false;
document.addEventListener('keydown', () => {
    lit = !lit;
    context.fillStyle = lit ? '#aaa' : '#000';
    context.fillRect(0, 0, 8, 8);
});
document.getElementById('screen').focus();`);

const server = await serveSite(site);
const bareServer = await serveSite(barePage);

// The dairy run typed, a number corrected on the way, and then keys the graph's question ignores.
const typedKeys = ['Enter', 'Enter', 'n', 'Enter', '1', '2', '0', '0', 'Backspace', 'Backspace', '0', '0', 'Enter',
    ...'120', 'Enter', '1', '.', '5', 'Enter', 'n', '2', '0', 'Enter', '7', '5', 'Enter', ...'3000', 'Enter', 'n',
    'a', 'n', 'n', 'n', ...'xxxxxxxxxx'];

const settled = (page, count) => page.waitForFunction((expected) => {
    const {state, keysTaken} = document.getElementById('screen').dataset;
    return state === 'waiting' && Number(keysTaken) === expected;
}, {timeout: 60000}, count);
// Once the key's frame is surely shown, and then a little later, so that the keys come at points
// spread over the frame (20 to 36 ms after a frame begins, each of the 17 in turn), as a person's
// keys do. Sent at one point of the frame each time, every key's handlers would end just before
// that frame's paint, or every key's just after it: a millisecond more or less of the same work
// would turn none of the keys at 16 ms or more into nearly all.
const frameShown = (page, key) => page.evaluate((late) => new Promise((done) => requestAnimationFrame(() => setTimeout(done, late))),
    20 + ((key * 7) % 17));

async function openPage(browser) {
    const page = await browser.newPage();
    await page.setViewport({width: 1400, height: 900});
    await page.evaluateOnNewDocument(timeThePage);
    await page.evaluateOnNewDocument(timeTheKeys);
    await page.goto(server.address);
    await page.waitForFunction(() => document.getElementById('screen').dataset.state === 'waiting' &&
        window.barnventTimes.frames.length > 0);
    return page;
}
// A person reads the title a moment before the first key or the first session (and the page
// uses that moment to make the program's code ready).
const readingTheTitleMs = 250;
const readTheTitle = (page) => page.evaluate((wait) => new Promise((done) => setTimeout(done, wait)), readingTheTitleMs);

async function keysByEventTiming(page, keys, typedOne) {
    for (let i = 0; i < keys.length; ++i) {
        await page.keyboard.press(keys[i]);
        await typedOne(i);
        await frameShown(page, i);
    }
    return page.evaluate(() => window.barnventEvents);
}
function eventTimingFigure(events, count) {
    if (!events.length) return `none of ${count} keys at 16 ms or more`;
    const longest = Math.max(...events.map((event) => event.duration));
    return `${events.length} of ${count} keys at 16 ms or more, the longest ${ms(longest)}`;
}
const slowestHandlers = (events) => (events.length ? ms(Math.max(...events.map((event) => event.handlers))) : 'no key reported');

// A played session in the page: the page's thread's time for it, and its longest stretch.
async function playInto(page, file) {
    await page.evaluate(() => {
        window.barnventTimes.played = null;
    });
    await (await page.$('#session-file')).uploadFile(file);
    await page.waitForFunction(() => window.barnventTimes.played && window.barnventTimes.played.whole !== null,
        {timeout: 120000});
    return page.evaluate(() => ({...window.barnventTimes.played, longest: Math.max(...window.barnventTimes.stretches)}));
}

// The largest session the key-script bounds allow (100,000 keys: the dairy run, then the building
// changed and the graph drawn again and again).
const redraw = 'yb1200{Enter}120{Enter}1.5{Enter}nn';
const keyCount = (text) => text.replace(/\{[^}]*\}/g, '.').length;
let largest = readFileSync(dairyKeys, 'utf8').replace(/\n/g, '');
while (keyCount(largest) + keyCount(redraw) <= 100000) largest += redraw;
const largestFile = join(scratch, 'largest.keys');
writeFileSync(largestFile, largest);

// The design view (index.html#design): a key typed into one of its fields, as a person types
// UA 2000, perimeter 120 and factor 1.5, to the frame that shows the graph drawn again. Event
// Timing gives each key from its event to the next paint after its handlers (the field's input
// event, which asks the program for the graph and draws it, among them); beside it the page's own
// clock from each input event to the animation frame after it.
async function designViewTimes(browser) {
    const page = await browser.newPage();
    await page.setViewport({width: 1400, height: 900});
    await page.evaluateOnNewDocument(() => {
        window.barnventEvents = [];
        window.barnventInputs = [];
        new PerformanceObserver((list) => {
            for (const entry of list.getEntries()) {
                if (entry.name === 'keydown') window.barnventEvents.push(entry);
            }
        }).observe({type: 'event', durationThreshold: 16, buffered: true});
        document.addEventListener('input', (event) => {
            const at = event.timeStamp;
            requestAnimationFrame(() => window.barnventInputs.push(performance.now() - at));
        }, true);
    });
    await page.goto(`${server.address}#design`);
    await page.waitForSelector('#design-view[data-state="ready"]');
    let typed = 0;
    for (const [label, text] of [['UA value', '2000'], ['perimeter', '120'], ['per. factor', '1.5']]) {
        const id = await page.evaluate((wanted) => [...document.querySelectorAll('#design-form label')]
            .find((element) => element.querySelector('.field-name')?.textContent === wanted).htmlFor, label);
        await page.focus(`#${id}`);
        await page.evaluate((field) => document.getElementById(field).select(), id);
        for (const key of ['Backspace', ...text]) {
            await page.keyboard.press(key);
            ++typed;
            await frameShown(page, typed);
        }
    }
    const events = await page.evaluate(() => window.barnventEvents.map((entry) => ({duration: entry.duration,
        processingStart: entry.processingStart, processingEnd: entry.processingEnd})));
    const inputs = await page.evaluate(() => window.barnventInputs);
    await page.close();
    return {events, inputs, typed};
}

const results = [];
for (const {name, options} of browsers) {
    const browser = await puppeteer.launch({headless: true, ...options});
    const version = await browser.version();
    const title = {painted: [], frame: []};
    for (let i = 0; i < loads; ++i) {
        const page = await openPage(browser);
        const times = await page.evaluate(() => window.barnventTimes);
        title.painted.push(times.paints[0]);
        title.frame.push(times.frames[0]);
        await page.close();
    }

    const typing = await openPage(browser);
    await readTheTitle(typing);
    const events = await keysByEventTiming(typing, typedKeys, (i) => settled(typing, i + 1));
    await typing.close();

    const bare = await browser.newPage();
    await bare.setViewport({width: 1400, height: 900});
    await bare.evaluateOnNewDocument(timeTheKeys);
    await bare.goto(bareServer.address);
    const bareEvents = await keysByEventTiming(bare, typedKeys.map(() => 'x'), () => Promise.resolve());
    await bare.close();

    const fresh = [];
    const again = [];
    for (let i = 0; i < freshRuns; ++i) {
        const page = await openPage(browser);
        await readTheTitle(page);
        fresh.push((await playInto(page, dairyKeys)).busy);
        again.push((await playInto(page, dairyKeys)).busy);
        await page.close();
    }

    const page = await openPage(browser);
    await readTheTitle(page);
    const long = await playInto(page, largestFile);
    await page.close();
    const design = await designViewTimes(browser);
    await browser.close();
    results.push({name, version, title, events, bareEvents, fresh, again, long, design});
}
server.server.close();
bareServer.server.close();

// barnvent-render's processor time for the same session (the whole process, its start and its
// picture included), by perf stat's task-clock; where perf cannot run, getrusage's user and system
// time through the shell's `time`, and the table says so.
function nativeTimes() {
    const out = join(scratch, 'native');
    const args = ['--keys', dairyKeys, '--scale', '1', '--out', out];
    const times = [];
    const perf = spawnSync('perf', ['stat', '-x', ',', '-e', 'task-clock', render, ...args], {encoding: 'utf8'});
    const perfWorks = perf.status === 0 && /task-clock/.test(perf.stderr);
    for (let i = 0; i < nativeRuns; ++i) {
        if (perfWorks) {
            const run = spawnSync('perf', ['stat', '-x', ',', '-e', 'task-clock', render, ...args], {encoding: 'utf8'});
            const line = run.stderr.split('\n').find((text) => text.includes('task-clock'));
            times.push(Number(line.split(',')[0]));
        } else {
            const run = spawnSync('bash', ['-c', 'TIMEFORMAT="%3U %3S"; time "$0" "$@" >/dev/null', render, ...args],
                {encoding: 'utf8'});
            const [user, system] = run.stderr.trim().split(/\s+/).map(Number);
            times.push((user + system) * 1000);
        }
    }
    return {times, how: perfWorks ? 'perf stat, task-clock' : 'user + system by getrusage (perf stat cannot run here)'};
}
const native = nativeTimes();
rmSync(scratch, {recursive: true, force: true});
const nativeMedian = median(native.times);

const columns = results.map((result) => result.name);
const table = [];
const row = (what, cells, how) => table.push([what, ...cells, how]);
row('navigation to the title painted on the canvas (goal: at most 200 ms)',
    results.map((result) => spread(result.title.painted)), `${loads} loads, each in a fresh page`);
row('navigation to the animation frame that shows it', results.map((result) => spread(result.title.frame)),
    `${loads} loads`);
row('a key to its shown frame, by the browser\'s Event Timing (goal: at most 16 ms)',
    results.map((result) => eventTimingFigure(result.events, typedKeys.length)),
    `a default dairy run typed key by key from ${readingTheTitleMs} ms after the title shows, each once the program waits and at another point of the frame, ` +
    'a number corrected on the way, then keys the graph\'s question ignores; the browser reports only keys of 16 ms ' +
    'or more, in steps of 8 ms');
row('the slowest of those keys\' handlers (the program\'s work and its paint)',
    results.map((result) => slowestHandlers(result.events)), 'processingEnd - processingStart');
row('a bare page\'s key in the same browser, the same way',
    results.map((result) => eventTimingFigure(result.bareEvents, typedKeys.length)),
    'a canvas whose one cell each key repaints: what the browser\'s own frame costs');
row('the page\'s thread for the default dairy run played into a fresh page (goal: at most 3x native)',
    results.map((result) => `${ms(median(result.fresh))}, ${(median(result.fresh) / nativeMedian).toFixed(1)}x native`),
    `median of ${freshRuns} fresh pages, each played ${readingTheTitleMs} ms after the title shows; from the program ` +
    'taking the session to its paint of the graph');
row('the same session played again in that page', results.map((result) =>
    `${ms(median(result.again))}, ${(median(result.again) / nativeMedian).toFixed(1)}x native`),
`median of ${freshRuns}; the graph on the screen is the one already shown`);
row('a key in a field of the design view to its graph\'s shown frame, by Event Timing (goal: at most 16 ms)',
    results.map((result) => eventTimingFigure(result.design.events, result.design.typed)),
    'UA 2000, perimeter 120 and factor 1.5 typed key by key into the design view\'s fields, each key redrawing the graph, each at another point of the frame');
row('the design view\'s input event to the animation frame after it',
    results.map((result) => `${ms(median(result.design.inputs))} median, ${ms(Math.max(...result.design.inputs))} slowest`),
    'the page\'s own clock: the program asked for the graph, and the graph drawn');
row('the page\'s longest busy stretch while the largest session plays',
    results.map((result) => `${ms(result.long.longest)} (the whole play ${ms(result.long.busy)})`),
    `${keyCount(largest)} keys, ${Math.round(largest.length / 1000)} KB`);

console.log(`${results.map((result) => `${result.name}: ${result.version}`).join('; ')}.\n`);
console.log(`barnvent-render natively for the default dairy run: ${ms(nativeMedian)} of processor time, ` +
    `median of ${nativeRuns} (${native.how}; the whole process, its start and its picture included).\n`);
console.log(`The page's files over the web, gzip -9 (goal: at most 150 KB): ${(sizes.served / 1024).toFixed(1)} KB ` +
    `(${served.join(', ')}); for a page opened from disk, ${[...diskOnly].join(', ')} besides: ` +
    `${(sizes.disk / 1024).toFixed(1)} KB.\n`);
console.log(`| what | ${columns.join(' | ')} | how |`);
console.log(`| --- | ${columns.map(() => '---').join(' | ')} | --- |`);
for (const cells of table) console.log(`| ${cells.join(' | ')} |`);
