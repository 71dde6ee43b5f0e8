// The design view of the built page in headless Chromium and Firefox ESR: every input as a field,
// the graph redrawn as a person types, designs saved and opened, and the same numbers and pixels
// as barnvent-render draws for the same design.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync, spawnSync} from 'node:child_process';
import {readFileSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {join} from 'node:path';

import {serveSite} from '../../scripts/serve-site.mjs';
import {chooseKind, fieldId, graphFigures, nativeRun, openDesignView, savedText, typeInto} from './design_fields.mjs';
import {decodePng} from './png.mjs';
import {eachBrowser, letRunGo, openPage, render, renderScreens, sha256, site, work} from './support.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// The PC screens' keys up to the choice of animals (the building and setpoints typed as below),
// and each kind's keys to its graph with the values the program offers.
const barnKeys = (ua = '1000') => `{Enter}{Enter}
n
{Enter}
${ua}{Enter}120{Enter}1.5{Enter}n
20{Enter}75{Enter}3000{Enter}n
`;
const barnFields = {'UA value': '1000', perimeter: '120', 'per. factor': '1.5', 'T(IN)': '20'};
const kinds = [
    {kind: 'dairy', keys: 'annn'},
    {kind: 'swine', keys: 'bxqqq'},
    {kind: 'layers', keys: 'cnnn'},
    {kind: 'others', keys: 'dnn'},
];

let server;
before(() => serveSite(site).then((served) => {
    server = served;
}));
after(() => server.server.close());

function spawnRender(args) {
    return spawnSync(render, args, {encoding: 'utf8'});
}

function shown(page) {
    return page.evaluate(() => ({
        intersection: document.getElementById('design-intersection').dataset.lines.split('\n'),
        panel: [...document.querySelectorAll('#design-panel dd')].slice(0, 4).map((element) => element.textContent),
        table: [...document.querySelectorAll('#design-table tr')]
            .map((row) => [...row.children].map((cell) => cell.dataset.name || cell.textContent).join(',')),
        plot: document.getElementById('design-plot').innerHTML,
    }));
}

eachBrowser('the design view', ({name, faults, browser: launched, launch}) => {
    let browser;
    before(() => {
        browser = launched();
    });
    after(() => assert.deepEqual(faults, []));

    test('each kind of herd typed into the design view gives the table barnvent-render --graphs writes', async () => {
        const run = await openDesignView(browser, server, faults);
        for (const {kind, keys} of kinds) {
            const native = nativeRun(`kind-${kind}`, barnKeys() + keys);
            await chooseKind(run.page, kind);
            for (const [label, value] of Object.entries(barnFields)) await typeInto(run.page, label, value);
            const csv = readFileSync(join(native.dir, 'graph-1.csv'), 'utf8');
            assert.equal(await savedText(run, 'design-save-numbers'), csv, `${kind}: the saved numbers`);
            // The page's table holds the same rows, headed by the same columns.
            assert.deepEqual((await shown(run.page)).table, csv.trimEnd().split('\n'), `${kind}: the table`);
            const figures = graphFigures(native.text);
            assert.deepEqual((await shown(run.page)).intersection, figures.intersection, `${kind}: the intersection`);
            assert.deepEqual((await shown(run.page)).panel, figures.panel, `${kind}: the panel`);
        }
    });

    test('UA 2000, perimeter 120 and factor 1.5, typed key by key, show "Do Not Intersect" in the frame after the last key', async () => {
        const run = await openDesignView(browser, server, faults);
        const {page} = run;
        await chooseKind(page, 'dairy');
        for (const [label, value] of Object.entries(barnFields)) await typeInto(page, label, value);
        assert.equal((await shown(page)).intersection[0], 'Intersection of');
        // What the page shows in the animation frame after each input event.
        await page.evaluate(() => {
            window.barnventFrames = [];
            document.addEventListener('input', () => requestAnimationFrame(() => window.barnventFrames.push({
                lines: document.getElementById('design-intersection').dataset.lines,
                marked: document.querySelector('#design-plot .intersection-mark') !== null,
            })));
        });
        await typeInto(page, 'UA value', '2000');
        await typeInto(page, 'perimeter', '120');
        await typeInto(page, 'per. factor', '1.5');
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
        const frames = await page.evaluate(() => window.barnventFrames);
        const last = frames[frames.length - 1];
        assert.deepEqual(last.lines.split('\n'), graphFigures(nativeRun('no-crossing', `${barnKeys('2000')}annn`).text).intersection);
        assert.deepEqual(last.lines.split('\n'), ['Moisture/Temperature Lines', 'Do Not Intersect']);
        assert.equal(last.marked, false, 'no intersection is marked on the graph');
    });

    test('a value the PC screen refuses is told at its field and to a screen reader, and the graph, the table and the design stay as they were', async () => {
        const run = await openDesignView(browser, server, faults);
        const {page} = run;
        const cases = [
            {label: 'UA value', text: '-5', says: /UA value must .*0/},
            {label: 'perimeter', text: '12O', says: /perimeter must be a number/},
            {label: 'T(IN)', text: '1e999', says: /T\(IN\) must be a number/},
            {label: 'per. factor', text: '', says: /per\. factor must be a number/},
        ];
        for (const {label, text, says} of cases) {
            // The keys up to the last may leave a value that is taken (12 on the way to 12O):
            // the last good design is the one shown before the last key.
            const id = await fieldId(page, label);
            const good = await page.$eval(`#${id}`, (input) => input.value);
            const caretAtEnd = () => page.evaluate((fieldIdentity) => {
                const input = document.getElementById(fieldIdentity);
                input.focus();
                input.setSelectionRange(input.value.length, input.value.length);
            }, id);
            await caretAtEnd();
            const keys = [...[...good].map(() => 'Backspace'), ...text];
            for (const key of keys.slice(0, -1)) await page.keyboard.press(key);
            const before = await shown(page);
            const designBefore = await savedText(run, 'design-save');
            await caretAtEnd();
            await page.keyboard.press(keys[keys.length - 1]);
            const field = await page.evaluate((fieldIdentity) => {
                const input = document.getElementById(fieldIdentity);
                const described = input.getAttribute('aria-describedby').split(' ').map((part) => document.getElementById(part));
                return {
                    invalid: input.getAttribute('aria-invalid'),
                    value: input.value,
                    told: described.filter((element) => element && !element.hidden).map((element) => element.textContent).join(' '),
                    summary: [...document.querySelectorAll('#design-problems:not([hidden]) a')]
                        .filter((link) => link.getAttribute('href') === `#${fieldIdentity}`).map((link) => link.textContent),
                };
            }, id);
            assert.equal(field.invalid, 'true', `${label} ${JSON.stringify(text)}: marked`);
            assert.equal(field.value, text, `${label}: the typed text is kept as typed`);
            assert.match(field.told, says, `${label}: the message the field is described by`);
            assert.equal(field.summary.length, 1, `${label}: the summary links to the field`);
            await page.waitForFunction((pattern) => new RegExp(pattern).test(document.getElementById('design-news').textContent),
                {timeout: 5000}, says.source);
            const now = await shown(page);
            assert.equal(now.plot, before.plot, `${label}: the graph is the last good one`);
            assert.deepEqual(now.table, before.table, `${label}: the table is the last good one`);
            assert.equal(await savedText(run, 'design-save'), designBefore, `${label}: the design is the last good one`);
            // Put right, the field is no longer marked.
            await typeInto(page, label, good);
            assert.equal(await page.$eval(`#${id}`, (input) => input.getAttribute('aria-invalid')), null, `${label}: put right`);
        }
        assert.equal(await page.$eval('#design-problems', (box) => box.hidden), true);
    });

    test('blanks around a typed number, as a paste brings them, are no part of it', async () => {
        const run = await openDesignView(browser, server, faults);
        const {page} = run;
        await typeInto(page, 'UA value', '2000');
        const plain = await shown(page);
        await typeInto(page, 'UA value', '1000');
        const id = await typeInto(page, 'UA value', ' 2000 ');
        assert.equal(await page.$eval(`#${id}`, (input) => input.getAttribute('aria-invalid')), null);
        assert.deepEqual(await shown(page), plain);
    });

    // The code that works out the answers is built without landing pads (it never waits
    // for a key): a failure there must still come back as an answer, not end the program.
    test('a request the program cannot answer comes back with why, and the view and the PC screen go on', async () => {
        const run = await openDesignView(browser, server, faults);
        const {page} = run;
        const before = await shown(page);
        const answers = await page.evaluate(() => {
            const program = window.Module.barnventPage;
            const asked = program.designRequest;
            const told = program.designAnswer;
            const heard = [];
            program.designAnswer = (text) => heard.push(text);
            try {
                for (const text of ['not a request', '{"what": "graph", "values": ', '{"what": "no such thing"}']) {
                    program.designRequest = () => new TextEncoder().encode(text);
                    window.Module._barnventDesignCall();
                }
            } finally {
                program.designRequest = asked;
                program.designAnswer = told;
            }
            return heard.map((text) => JSON.parse(text));
        });
        assert.deepEqual(answers, [{error: 'the page\'s request is not JSON'}, {error: 'the page\'s request is not JSON'},
            {error: 'no such request: no such thing'}]);
        assert.deepEqual(await shown(page), before);
        await typeInto(page, 'UA value', '2000');
        assert.notDeepEqual((await shown(page)).table, before.table, 'the view still draws');
        // The PC screen still takes its keys.
        await page.click('#view-switch');
        const taken = await page.$eval('#screen', (screen) => Number(screen.dataset.keysTaken));
        await page.focus('#screen');
        await page.keyboard.press('Enter');
        await page.waitForFunction((before) => Number(document.getElementById('screen').dataset.keysTaken) > before,
            {timeout: 5000}, taken);
        assert.doesNotMatch(await page.$eval('#status', (status) => status.textContent), /stopped/);
    });

    test('a design opened from a file shows the intersection and panel that barnvent-render --design draws, and a bad file is told and changes nothing', async () => {
        // A herd of swine with counts of its own, its design written by barnvent-render --graphs.
        const swine = nativeRun('swine-design', `${barnKeys('1500')}bxa50{Enter}c200{Enter}qqq`);
        const designFile = join(swine.dir, 'graph-1.json');
        const drawn = nativeRun('swine-drawn', null, ['--design', designFile]);
        const run = await openDesignView(browser, server, faults);
        const {page} = run;
        await (await page.$('#design-file')).uploadFile(designFile);
        await page.waitForFunction(() => /opened/.test(document.getElementById('design-status').textContent));
        const figures = graphFigures(drawn.text);
        assert.deepEqual((await shown(page)).intersection, figures.intersection);
        assert.deepEqual((await shown(page)).panel, figures.panel);
        assert.equal(await page.$eval('#design-form input[name="design-kind"]:checked', (radio) => radio.value), 'swine');
        assert.deepEqual((await shown(page)).table, readFileSync(join(swine.dir, 'graph-1.csv'), 'utf8').trimEnd().split('\n'));

        const before = await shown(page);
        const design = JSON.parse(readFileSync(designFile, 'utf8'));
        const refused = structuredClone(design);
        refused.building.UA_W_per_K = -5;
        const bad = [
            {name: 'not-json.json', text: 'UA 1000'},
            {name: 'cut-short.json', text: JSON.stringify(design).slice(0, 60)},
            {name: 'refused.json', text: JSON.stringify(refused)},
        ];
        for (const {name: file, text} of bad) {
            const path = join(work, file);
            writeFileSync(path, text);
            const native = spawnRender(['--design', path, '--out', join(work, `${file}-out`)]);
            assert.equal(native.status, 2, `${file}: barnvent-render refuses it`);
            await (await page.$('#design-file')).uploadFile(path);
            await page.waitForFunction((fileName) => document.getElementById('design-status').textContent.includes(fileName),
                {}, file);
            const told = await page.$eval('#design-status', (element) => element.textContent);
            // The same line, but for the file's folder, which a page is not told.
            const line = native.stderr.trim().replace(path, file);
            assert.ok(line.endsWith(told), `${file}: the page says "${told}", barnvent-render "${line}"`);
            assert.deepEqual(await shown(page), before, `${file}: the design view keeps its design`);
        }
    });

    test('a graph drawn in the PC screen opens in the design view as that design, and the design view\'s design runs in the PC screen as barnvent-render draws it', async () => {
        const run = await openPage(browser, server, faults);
        const {page} = run;
        const keys = `${barnKeys('1200')}annn`;
        await run.typeScreens(keys);
        await page.click('#view-switch');
        assert.equal(await page.evaluate(() => window.location.hash), '#design');
        await page.waitForSelector('#design-view[data-state="ready"]');
        assert.equal(await page.$eval(`#${await fieldId(page, 'UA value')}`, (input) => input.value), '1200');
        assert.deepEqual((await shown(page)).table, readFileSync(join(nativeRun('pc-graph', keys).dir, 'graph-1.csv'), 'utf8').trimEnd().split('\n'));

        await typeInto(page, 'UA value', '2000');
        const designFile = join(work, 'design-in-pc.json');
        writeFileSync(designFile, await savedText(run, 'design-save'));
        await page.click('#design-to-pc');
        await letRunGo(run);
        assert.equal(await page.evaluate(() => window.location.hash), '');
        await page.waitForFunction(() => document.getElementById('screen').dataset.state === 'waiting' &&
            document.getElementById('screen').dataset.keysTaken === '0');
        const expected = renderScreens('design-in-pc', `${barnKeys('2000')}annn`);
        const shownHash = await run.canvasHash();
        assert.equal(shownHash, expected.hashes[expected.hashes.length - 1], 'as the keys of the same design draw it');
        const fromDesign = join(work, 'design-in-pc-drawn');
        execFileSync(render, ['--design', designFile, '--scale', '1', '--out', fromDesign]);
        assert.equal(shownHash, sha256(decodePng(readFileSync(join(fromDesign, 'screen.png'))).rgb),
            'as barnvent-render --design draws the saved design');
        // The change menu follows, as after any graph: y, then q ends the run.
        await page.focus('#screen');
        await page.keyboard.type('yq');
        await page.waitForFunction(() => document.getElementById('screen').dataset.state === 'ended');
    });

    test('on a phone 360 px wide nothing scrolls sideways, every field and the graph fit, and a tap on the graph reads its flows', async () => {
        // Chromium emulates a phone; Firefox's driver cannot, so it gets a phone's viewport.
        const run = await openDesignView(browser, server, faults, name === 'Chromium'
            ? {width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true}
            : {width: 360, height: 740});
        const {page} = run;
        for (const kind of ['dairy', 'swine']) {
            await chooseKind(page, kind);
            const layout = await page.evaluate(() => ({
                across: document.documentElement.scrollWidth,
                fields: [...document.querySelectorAll('#design-form input[type="text"]')].filter((input) => input.offsetParent !== null)
                    .map((input) => input.getBoundingClientRect()).map((box) => ({left: box.left, right: box.right, height: box.height})),
                graph: document.querySelector('#design-plot svg').getBoundingClientRect().toJSON(),
            }));
            assert.ok(layout.across <= 360, `${kind}: the page is ${layout.across} px wide`);
            for (const field of layout.fields) {
                assert.ok(field.left >= 0 && field.right <= 360 && field.height >= 24, `${kind}: a field at ${JSON.stringify(field)}`);
            }
            assert.ok(layout.graph.left >= 0 && layout.graph.right <= 360 && layout.graph.width >= 300, `${kind}: the graph`);
        }
        await page.tap('#design-plot svg');
        const readout = await page.$eval('#design-readout', (element) => element.textContent);
        assert.match(readout, /^At -?\d+ °C outdoors: temperature .*, moisture .*, CO2 .*\.$/);
        const rows = (await shown(page)).table.slice(1).map((row) => row.split(','));
        const readRow = (text) => rows.find((fields) => fields[0] === text.match(/^At (-?\d+)/)[1]);
        const flowWords = (flow) => (flow === '' ? 'none' : `${flow} m³/s`);
        const row = readRow(readout);
        assert.ok(row && readout.includes(`temperature ${flowWords(row[1])}, moisture ${flowWords(row[2])}`),
            `the readout "${readout}" is the table's row`);
        // By keyboard: Home reads the coldest end, each arrow a degree on.
        await page.focus('#design-plot');
        await page.keyboard.press('Home');
        await page.keyboard.press('ArrowRight');
        const stepped = await page.$eval('#design-readout', (element) => element.textContent);
        assert.equal(readRow(stepped), rows[1], `the readout "${stepped}" is the second row`);
    });

    test('the design view has no accessibility faults that axe-core finds, light or dark, and Tab goes through the fields in order', async () => {
        // Firefox's driver cannot switch the colour scheme: a browser of its own is dark.
        const dark = name === 'Chromium' ? browser : await launch({
            extraPrefsFirefox: {'layout.css.prefers-color-scheme.content-override': 0}});
        const run = await openDesignView(browser, server, faults);
        const {page} = run;
        const darkRun = dark === browser ? run : await openDesignView(dark, server, faults);
        if (dark === browser) await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: 'dark'}]);
        for (const [scheme, shownPage] of [['dark', darkRun.page], ['light', page]]) {
            if (scheme === 'light' && dark === browser) await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: 'light'}]);
            assert.equal(await shownPage.evaluate(() => matchMedia('(prefers-color-scheme: dark)').matches), scheme === 'dark');
            // The script is handed to the page by the driver: the page's own policy allows no other.
            await shownPage.evaluate(axeSource);
            await typeInto(shownPage, 'UA value', '-5');
            const found = await shownPage.evaluate(async () => {
                const result = await window.axe.run(document.getElementById('design-view'));
                return result.violations.map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target).join(' ')}`);
            });
            assert.deepEqual(found, [], scheme);
            await typeInto(shownPage, 'UA value', '1000');
        }
        if (dark !== browser) await dark.close();
        const order = await page.evaluate(() => [...document.querySelectorAll('#design-form input[type="text"]')]
            .filter((input) => input.offsetParent !== null).map((input) => input.id));
        // The choice of animals is one stop among them, where the PC screens ask it.
        await page.focus(`#${order[0]}`);
        const reached = [order[0]];
        for (let i = 0; i < order.length + 4; ++i) {
            await page.keyboard.press('Tab');
            const on = await page.evaluate(() => (document.activeElement.type === 'text' ? document.activeElement.id : null));
            if (on && !reached.includes(on)) reached.push(on);
        }
        assert.deepEqual(reached.slice(0, order.length), order);
    });
});
