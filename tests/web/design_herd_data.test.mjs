// The design view's herd data in headless Chromium and Firefox ESR: the program's own or CIGR
// 2002's relations with the herd's production, chosen in the form, carried by the design file,
// and drawn with the same numbers as barnvent-render draws for the same design.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {readFileSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {join} from 'node:path';

import {serveSite} from '../../scripts/serve-site.mjs';
import {fieldId, graphFigures, nativeRun as nativeRunNamed, openDesignView, savedText, typeInto} from './design_fields.mjs';
import {eachBrowser, render, site, work} from './support.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// The PC screens' keys up to the choice of animals, the same barn each time.
const barnKeys = `{Enter}{Enter}
n
{Enter}
1000{Enter}120{Enter}1.5{Enter}n
20{Enter}75{Enter}3000{Enter}n
`;
const barnFields = {'UA value': '1000', perimeter: '120', 'per. factor': '1.5', 'T(IN)': '20'};

let server;
before(() => serveSite(site).then((served) => {
    server = served;
}));
after(() => server.server.close());

// barnvent-render's runs of these tests, by names of their own.
const nativeRun = (name, keys, extra) => nativeRunNamed(`herd-${name}`, keys, extra);

// The rows of the PC's screen in place of a coefficient screen: each mass, its heat and whether
// it lies beyond CIGR's range.
function animalRows(screenText) {
    return screenText.split('\n').map((row) => /^\s*([\d.]+) kg:\s+(-?[\d.]+) W(\s+beyond CIGR's range)?/.exec(row))
        .filter(Boolean).map(([, mass, heat, beyond]) => [mass, heat, Boolean(beyond)]);
}

function shown(page) {
    return page.evaluate(() => ({
        intersection: document.getElementById('design-intersection').dataset.lines.split('\n'),
        panel: [...document.querySelectorAll('#design-panel dd')].slice(0, 4).map((element) => element.textContent),
        herdData: document.getElementById('design-herd-data').hidden
            ? [] : [...document.querySelectorAll('#design-herd-data li')].map((element) => element.textContent),
        table: [...document.querySelectorAll('#design-table tr')]
            .map((row) => [...row.children].map((cell) => cell.dataset.name || cell.textContent).join(',')),
        plot: document.getElementById('design-plot').innerHTML,
    }));
}

// The labels of the shown fields of the animals' group.
function shownAnimalLabels(page) {
    return page.evaluate(() => [...document.querySelectorAll('#design-form .design-field')]
        .filter((box) => box.offsetParent !== null && box.dataset.kind)
        .map((box) => (box.querySelector('.field-name') || box.querySelector('label')).textContent));
}

eachBrowser("the design view's herd data", ({faults, browser: launched}) => {
    let browser;
    before(() => {
        browser = launched();
    });
    after(() => assert.deepEqual(faults, []));

    test('a CIGR design opened from a file shows the intersection, the panel and its herd data rows that barnvent-render --design draws', async () => {
        const cases = [
            {kind: 'dairy', keys: 'annn', extra: ['--milk', '35', '--pregnancy-days', '150'],
                fields: {Milk: '35', 'Days of pregnancy': '150'}, heatScreens: ['an', 'ann']},
            // Pigs of 180 kg lie beyond CIGR's feed table: the panel says so.
            {kind: 'swine', keys: 'bxa50{Enter}g30{Enter}qqq', extra: ['--pig-feed', 'NL800'], feed: 'NL800',
                heatScreens: ['bxq', 'bxqq']},
            {kind: 'layers', keys: 'cnnn', extra: ['--egg-mass', '0.052'], fields: {'Egg mass': '0.052'},
                heatScreens: ['cn', 'cnn']},
        ];
        const run = await openDesignView(browser, server, faults);
        const {page} = run;
        for (const {kind, keys, extra, fields, feed, heatScreens} of cases) {
            const made = nativeRun(`made-${kind}`, barnKeys + keys, ['--herd-data', 'cigr2002', ...extra]);
            const designFile = join(made.dir, 'graph-1.json');
            const drawn = nativeRun(`drawn-${kind}`, null, ['--design', designFile]);
            await (await page.$('#design-file')).uploadFile(designFile);
            await page.waitForFunction(() => /opened/.test(document.getElementById('design-status').textContent));
            await page.evaluate(() => {
                document.getElementById('design-status').textContent = '';
            });
            const figures = graphFigures(drawn.text);
            assert.ok(figures.herdData.includes('Herd data: CIGR 2002'), `${kind}: the PC's panel names the herd data`);
            const now = await shown(page);
            assert.deepEqual(now.intersection, figures.intersection, `${kind}: the intersection`);
            assert.deepEqual(now.panel, figures.panel, `${kind}: the panel`);
            assert.deepEqual(now.herdData, figures.herdData, `${kind}: the herd data rows`);
            assert.deepEqual(now.table, readFileSync(join(made.dir, 'graph-1.csv'), 'utf8').trimEnd().split('\n'), `${kind}: the table`);
            assert.equal(await page.$eval('input[name="design-herd-data"]:checked', (radio) => radio.value), 'cigr2002',
                `${kind}: the choice is set`);
            for (const [label, value] of Object.entries(fields || {})) {
                assert.equal(await page.$eval(`#${await fieldId(page, label)}`, (input) => input.value), value, `${kind}: ${label}`);
            }
            if (feed) assert.equal(await page.$eval('input[name="design-pig-feed"]:checked', (radio) => radio.value), feed);
            // The coefficients are not offered; the note says why and what one animal gives.
            const labels = await shownAnimalLabels(page);
            assert.ok(!labels.some((label) => /heat [abc]$/.test(label)), `${kind}: no coefficient field is shown (${labels})`);
            assert.match(await page.$eval('#design-herd-cigr-note', (note) => (note.hidden ? '' : note.textContent)),
                /not offered for editing.*One animal at T\(IN\) 20\.0 °C:/s);
            // What one animal gives is what the PC's screens in place of the coefficients show.
            const [sensible, latent] = heatScreens.map((screen, at) => animalRows(
                nativeRun(`heat-${kind}-${at}`, barnKeys + screen, ['--herd-data', 'cigr2002', ...extra]).text));
            assert.notDeepEqual(sensible, [], `${kind}: the PC's screen lists the animals`);
            const expected = sensible.map(([mass, heat, beyond], at) => [mass, heat, latent[at][1], beyond]);
            const noted = (await page.$$eval('#design-herd-cigr-note li', (items) => items.map((item) => item.textContent)))
                .map((row) => {
                    const [, mass, heat, latentHeat, beyond] = /^([\d.]+) kg: sensible (-?[\d.]+) W, latent (-?[\d.]+) W, total [\d.]+ W( \(beyond CIGR's range\))?$/.exec(row) || [];
                    return [mass, heat, latentHeat, Boolean(beyond)];
                });
            assert.deepEqual(noted, expected, `${kind}: one animal's heat`);
        }
        // A design of the program's own data puts the form back as it was.
        const plain = nativeRun('plain', `${barnKeys}annn`);
        await (await page.$('#design-file')).uploadFile(join(plain.dir, 'graph-1.json'));
        await page.waitForFunction(() => /opened/.test(document.getElementById('design-status').textContent));
        const now = await shown(page);
        assert.deepEqual(now.herdData, []);
        assert.deepEqual(now.panel, graphFigures(plain.text).panel);
        assert.equal(await page.$eval('input[name="design-herd-data"]:checked', (radio) => radio.value), 'original');
        assert.ok((await shownAnimalLabels(page)).includes('sensible heat a'), 'the coefficients are offered again');
        assert.ok(!(await shownAnimalLabels(page)).includes('Milk'), 'the milk is asked only for CIGR');
    });

    test('switching to CIGR and typing a milk yield gives the CSV barnvent-render draws of the saved design and of the same keys', async () => {
        const run = await openDesignView(browser, server, faults);
        const {page} = run;
        await page.click('#design-form input[name="design-kind"][value="dairy"]');
        for (const [label, value] of Object.entries(barnFields)) await typeInto(page, label, value);
        const own = await savedText(run, 'design-save-numbers');
        await page.click('#design-form input[name="design-herd-data"][value="cigr2002"]');
        await typeInto(page, 'Milk', '35');
        const csv = await savedText(run, 'design-save-numbers');
        assert.notEqual(csv, own, 'the CIGR relations give other flows');
        const byKeys = nativeRun('milk-keys', `${barnKeys}annn`, ['--herd-data', 'cigr2002', '--milk', '35']);
        assert.equal(csv, readFileSync(join(byKeys.dir, 'graph-1.csv'), 'utf8'), 'the same flows as the same keys give');
        const designFile = join(work, 'herd-milk.json');
        writeFileSync(designFile, await savedText(run, 'design-save'));
        assert.equal(JSON.parse(readFileSync(designFile, 'utf8')).herd_data.milk_kg_per_day, 35);
        const drawn = nativeRun('milk-design', null, ['--design', designFile]);
        assert.equal(csv, readFileSync(join(drawn.dir, 'graph-1.csv'), 'utf8'), 'the same flows as the saved design gives');
        assert.deepEqual((await shown(page)).herdData, graphFigures(drawn.text).herdData);
        // The readout reads the flows of the table's first row, past the field naming the herd data.
        const [, first] = csv.trimEnd().split('\n').map((row) => row.split(','));
        await page.focus('#design-plot');
        await page.keyboard.press('Home');
        assert.equal(await page.$eval('#design-readout', (output) => output.textContent),
            `At ${first[1]} °C outdoors: temperature ${first[2]} m³/s, moisture ${first[3]} m³/s, CO2 ${first[4]} m³/s.`);
        // In US units the table keeps the field that names the herd data.
        await page.click('#design-units-us');
        const usCsv = await savedText(run, 'design-save-numbers');
        assert.match(usCsv, /^herd_data,outdoor_F,temperature_cfm,moisture_cfm,co2_cfm,herd_notice\ncigr2002,-13\.0,/);
        await page.click('#design-units-si');
        // Back to the program's own data, the flows are the program's own again.
        await page.click('#design-form input[name="design-herd-data"][value="original"]');
        assert.equal(await savedText(run, 'design-save-numbers'), own);
    });

    test('the printed report of a CIGR design typed in the view is the report barnvent-render --report writes of it', async () => {
        const run = await openDesignView(browser, server, faults);
        const {page} = run;
        await page.click('#design-form input[name="design-kind"][value="swine"]');
        await page.click('#design-form input[name="design-herd-data"][value="cigr2002"]');
        await page.click('#design-form input[name="design-pig-feed"][value="DK700"]');
        const reports = await page.$eval('#design-view', (view) => Number(view.dataset.report || 0));
        await typeInto(page, 'Number of pigs, 180 kg', '25');
        await page.waitForFunction((before) => Number(document.getElementById('design-view').dataset.report || 0) > before,
            {timeout: 5000}, reports);
        const framed = await page.evaluate(() => document.getElementById('design-report').contentDocument.body.textContent);
        const designFile = join(work, 'herd-report.json');
        writeFileSync(designFile, await savedText(run, 'design-save'));
        const reportFile = join(work, 'herd-report.html');
        execFileSync(render, ['--design', designFile, '--report', reportFile]);
        const alone = await browser.newPage();
        await alone.setContent(readFileSync(reportFile, 'utf8'));
        const native = await alone.evaluate(() => document.body.textContent);
        await alone.close();
        assert.match(native, /CIGR/, 'barnvent-render\'s report names the herd data');
        assert.equal(framed, native);
    });

    test('under CIGR a switch of units keeps the choice and the production typed, and axe-core finds nothing in the form', async () => {
        const run = await openDesignView(browser, server, faults);
        const {page} = run;
        await page.click('#design-form input[name="design-kind"][value="dairy"]');
        await page.click('#design-form input[name="design-herd-data"][value="cigr2002"]');
        await typeInto(page, 'Milk', '35');
        const si = await savedText(run, 'design-save-numbers');
        await page.click('#design-units-us');
        await page.waitForFunction(() => /Btu\/h/.test(document.getElementById('design-herd-cigr-note').textContent));
        assert.equal(await page.$eval('input[name="design-herd-data"]:checked', (radio) => radio.value), 'cigr2002');
        assert.equal(await page.$eval(`#${await fieldId(page, 'Milk')}`, (input) => input.value), '35');
        assert.match(await page.$eval('#design-herd-cigr-note', (note) => note.textContent), /One animal at T\(IN\) 68\.0 °F:.*lb: sensible/s);
        assert.ok((await shown(page)).herdData.includes('Herd data: CIGR 2002'));
        await page.click('#design-units-si');
        await page.waitForFunction(() => / W, latent/.test(document.getElementById('design-herd-cigr-note').textContent));
        assert.equal(await savedText(run, 'design-save-numbers'), si, 'the same design in SI again');
        // The feed level's choice and the note of the swine, as a screen reader meets them.
        await page.click('#design-form input[name="design-kind"][value="swine"]');
        await page.click('#design-form input[name="design-pig-feed"][value="S"]');
        assert.match((await shown(page)).herdData.join('\n'), /feed S norm/);
        await page.evaluate(axeSource);
        const found = await page.evaluate(async () => {
            const result = await window.axe.run(document.getElementById('design-view'));
            return result.violations.map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target).join(' ')}`);
        });
        assert.deepEqual(found, []);
        // On a phone the choices, the feed levels and the note fit its width.
        await page.setViewport({width: 360, height: 740});
        const across = await page.evaluate(() => document.documentElement.scrollWidth);
        assert.ok(across <= 360, `the page is ${across} px wide`);
    });

    test('a refused production value is told at its field, and the graph and the design stay as they were', async () => {
        const run = await openDesignView(browser, server, faults);
        const {page} = run;
        await page.click('#design-form input[name="design-kind"][value="dairy"]');
        await page.click('#design-form input[name="design-herd-data"][value="cigr2002"]');
        const cases = [
            {label: 'Milk', text: '-1', says: /Milk must be 0 or more/},
            {label: 'Days of pregnancy', text: '1O', says: /Days of pregnancy must be a number/},
        ];
        for (const {label, text, says} of cases) {
            // The keys up to the last may leave a value that is taken (1 on the way to 1O):
            // the last good design is the one shown before the last key.
            const id = await fieldId(page, label);
            const good = await page.$eval(`#${id}`, (input) => input.value);
            await typeInto(page, label, text.slice(0, -1));
            const before = await shown(page);
            const designBefore = await savedText(run, 'design-save');
            await page.focus(`#${id}`);
            await page.keyboard.press(text.slice(-1));
            const field = await page.evaluate((fieldIdentity) => {
                const input = document.getElementById(fieldIdentity);
                const described = input.getAttribute('aria-describedby').split(' ').map((part) => document.getElementById(part));
                return {
                    invalid: input.getAttribute('aria-invalid'),
                    value: input.value,
                    told: described.filter((element) => element && !element.hidden).map((element) => element.textContent).join(' '),
                };
            }, id);
            assert.equal(field.invalid, 'true', `${label}: marked`);
            assert.equal(field.value, text, `${label}: kept as typed`);
            assert.match(field.told, says, `${label}: told at the field`);
            const now = await shown(page);
            assert.equal(now.plot, before.plot, `${label}: the graph is the last good one`);
            assert.deepEqual(now.panel, before.panel, `${label}: the panel is the last good one`);
            assert.equal(await savedText(run, 'design-save'), designBefore, `${label}: the design is the last good one`);
            await typeInto(page, label, good);
            assert.equal(await page.$eval(`#${id}`, (input) => input.getAttribute('aria-invalid')), null, `${label}: put right`);
        }
        // A coefficient refused before CIGR is chosen stays in view with its message, the one
        // field of its kind the form shows under CIGR, until it is put right.
        await page.click('#design-form input[name="design-herd-data"][value="original"]');
        const id = await typeInto(page, 'sensible heat a', '1.2.3');
        await page.click('#design-form input[name="design-herd-data"][value="cigr2002"]');
        assert.deepEqual((await shownAnimalLabels(page)).filter((label) => /heat [abc]$/.test(label)), ['sensible heat a']);
        assert.match(await page.$eval(`#${id}-error`, (error) => (error.hidden ? '' : error.textContent)), /sensible heat a must be a number/);
        await typeInto(page, 'sensible heat a', '1.8603');
        assert.deepEqual((await shownAnimalLabels(page)).filter((label) => /heat [abc]$/.test(label)), []);
    });
});
