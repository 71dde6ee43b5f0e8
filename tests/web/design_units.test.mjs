// The design view in US customary units, in headless Chromium and Firefox ESR: a design typed in
// cfm, F, Btu/h, ft and lb gives the graph's table the same design gives in SI; switching units
// keeps the design and every text as it was typed; the graph, its readout, the tables and the
// heat a cold day needs read in the units chosen.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {writeFileSync} from 'node:fs';
import {join} from 'node:path';

import {serveSite} from '../../scripts/serve-site.mjs';
import {chooseKind, chooseUnits, fieldId, fieldTexts, nativeReport, openDesignView, savedText, typeInto, typeIntoId}
    from './design_fields.mjs';
import {eachBrowser, site, work} from './support.mjs';

// The US customary units from their definitions (the foot 0.3048 m, the pound 0.45359237 kg, the
// International Table Btu 1055.05585262 J), worked out here apart from the program's table.
const btuPerHourPerWatt = 3600 / 1055.05585262;
const usOf = {
    m: (si) => si / 0.3048,
    kW: (si) => si * 1000 * btuPerHourPerWatt,
    'W/K': (si) => (si * btuPerHourPerWatt) / 1.8,
    'W/m-K': (si) => ((si * btuPerHourPerWatt) / 1.8) * 0.3048,
    '°C': (si) => si * 1.8 + 32,
    kg: (si) => si / 0.45359237,
};
const cfmPerCubicMetrePerSecond = 60 / 0.3048 ** 3;

// A barn's design in SI as typed into the view, by the names the PC screens give its fields, with
// the SI unit of each; the kinds of herd it is tried with, and the values of their own.
const barn = {
    'Elevation above sea level': ['300', 'm'],
    'Supplemental Heat': ['4.5', 'kW'],
    'UA value': ['1100', 'W/K'],
    perimeter: ['130', 'm'],
    'per. factor': ['1.4', 'W/m-K'],
    'T(IN)': ['18', '°C'],
};
const kinds = [
    {kind: 'dairy', own: {'Average body mass': ['600', 'kg']}},
    {kind: 'swine', own: {}},
    {kind: 'layers', own: {'Average body mass': ['1.9', 'kg']}},
    {kind: 'others', own: {}},
];

// The value a designer types in US units for an SI one: seven digits off a calculator.
const typedUs = (text, unit) => String(Number(usOf[unit](Number(text)).toPrecision(7)));

function rowsOf(csv) {
    return csv.trimEnd().split('\n').map((row) => row.split(','));
}

// The US table against the SI one, field by field: the same rows, the outdoor temperature the
// very same, each flow within what the two tables' digits leave (half the last digit of each, and
// the seventh digit the typed values were given to).
function assertSameTable(usCsv, siCsv, what) {
    const us = rowsOf(usCsv);
    const si = rowsOf(siCsv);
    assert.deepEqual(us[0], ['outdoor_F', 'temperature_cfm', 'moisture_cfm', 'co2_cfm', 'herd_notice'], `${what}: the header`);
    assert.equal(us.length, si.length, `${what}: the rows`);
    for (let row = 1; row < si.length; ++row) {
        // A whole degree C is a tenth of a degree F at most: the F shown is the very value.
        assert.ok(Math.abs(Number(us[row][0]) - (Number(si[row][0]) * 1.8 + 32)) < 1e-9,
            `${what}: row ${row}'s outdoor temperature, ${us[row][0]} °F against ${si[row][0]} °C`);
        for (const column of [1, 2, 3]) {
            const [usText, siText] = [us[row][column], si[row][column]];
            assert.equal(usText === '', siText === '', `${what}: row ${row} column ${column} has a flow in both or in neither`);
            if (siText === '') continue;
            const expected = Number(siText) * cfmPerCubicMetrePerSecond;
            const room = 0.05 + 0.00005 * cfmPerCubicMetrePerSecond + 1e-6 * Math.abs(expected);
            assert.ok(Math.abs(Number(usText) - expected) <= room,
                `${what}: row ${row} column ${column}: ${usText} cfm against ${siText} m³/s (${expected.toFixed(3)} cfm)`);
        }
        assert.equal(us[row][4], si[row][4], `${what}: row ${row}'s herd notice`);
    }
}

// Numbers the view shows in a text, in order.
const numbersIn = (text) => (text.match(/-?\d+(\.\d+)?/g) || []).map(Number);

let server;
before(() => serveSite(site).then((served) => {
    server = served;
}));
after(() => server.server.close());

eachBrowser("the design view's units", ({name, faults, browser: launched}) => {
    let browser;
    before(() => {
        browser = launched();
    });
    after(() => assert.deepEqual(faults, []));

    test('every field typed in US customary units gives the table the same design gives in SI, for each kind of herd', async () => {
        const run = await openDesignView(browser, server, faults);
        const {page} = run;
        for (const {kind, own} of kinds) {
            const values = {...barn, ...own};
            await chooseUnits(page, 'si');
            await chooseKind(page, kind);
            for (const [label, [text]] of Object.entries(values)) await typeInto(page, label, text);
            const siCsv = await savedText(run, 'design-save-numbers');
            const siDesign = JSON.parse(await savedText(run, 'design-save'));
            await chooseUnits(page, 'us');
            for (const [label, [text, unit]] of Object.entries(values)) await typeInto(page, label, typedUs(text, unit));
            const usCsv = await savedText(run, 'design-save-numbers');
            assertSameTable(usCsv, siCsv, kind);
            // The table on the page is the saved one.
            const shownTable = await page.evaluate(() => [...document.querySelectorAll('#design-table tbody tr')]
                .map((row) => [...row.children].map((cell) => cell.textContent).join(',')));
            assert.deepEqual(shownTable, usCsv.trimEnd().split('\n').slice(1), `${kind}: the page's table`);
            // The design file stays SI: the values typed in US units are the SI ones to the
            // seventh digit.
            const usDesign = JSON.parse(await savedText(run, 'design-save'));
            for (const [section, entries] of Object.entries(siDesign)) {
                if (typeof entries !== 'object') continue;
                for (const [key, value] of Object.entries(entries)) {
                    if (typeof value !== 'number') continue;
                    const got = usDesign[section][key];
                    assert.ok(Math.abs(got - value) <= 1e-6 * Math.max(1, Math.abs(value)),
                        `${kind}: ${section}/${key} is ${got} in the design typed in US units, ${value} in SI`);
                }
            }
        }
    });

    test('switching units keeps the design, and a text nobody changed comes back exactly as it was typed', async () => {
        const run = await openDesignView(browser, server, faults);
        const {page} = run;
        await chooseKind(page, 'dairy');
        await typeInto(page, 'UA value', '1234.5');
        await typeInto(page, 'T(IN)', '18.5');
        await typeInto(page, 'Average body mass', '612.25');
        const siTexts = await fieldTexts(page);
        const siDesign = await savedText(run, 'design-save');
        await chooseUnits(page, 'us');
        assert.equal(await savedText(run, 'design-save'), siDesign, 'the same design in US units');
        const usTexts = await fieldTexts(page);
        assert.equal(usTexts['T(IN)'], '65.3', 'T(IN) in F');
        // Shown to seven digits, the design behind it unchanged (saved above).
        assert.ok(Math.abs(Number(usTexts['UA value']) - usOf['W/K'](1234.5)) <= 0.0005, `UA in Btu/(h·°F): ${usTexts['UA value']}`);
        assert.ok(usTexts['UA value'].replace(/^[-0.]+|\./g, '').length <= 7, `UA shown to seven digits: ${usTexts['UA value']}`);
        assert.equal(usTexts.perimeter, '393.7008', 'the default perimeter, 120 m, shown to seven digits');
        // A value typed in US units stays as typed, also once the graph is drawn from it.
        const typed = await typeInto(page, 'UA value', '2000.50');
        assert.equal(await page.$eval(`#${typed}`, (input) => input.value), '2000.50');
        const usDesign = await savedText(run, 'design-save');
        await chooseUnits(page, 'si');
        // Shown rounded in SI, the UA typed in US units is still the design's.
        assert.equal(await savedText(run, 'design-save'), usDesign, 'the design typed in US units, shown in SI');
        const backTexts = await fieldTexts(page);
        for (const label of ['T(IN)', 'Average body mass', 'perimeter', 'Number of cows', 'sensible heat a']) {
            assert.equal(backTexts[label], siTexts[label], `${label} as it was typed in SI`);
        }
        assert.ok(Math.abs(Number(backTexts['UA value']) - 2000.5 / usOf['W/K'](1)) <= 0.0005, 'the UA typed in US units, in W/K');
        await chooseUnits(page, 'us');
        assert.equal((await fieldTexts(page))['UA value'], '2000.50', 'the UA as it was typed in US units');
        assert.equal((await fieldTexts(page))['T(IN)'], usTexts['T(IN)']);
        // A design file opened while the view shows US units is the design drawn.
        const designFile = join(work, `design-opened-in-us-${name}.json`);
        writeFileSync(designFile, siDesign);
        await (await page.$('#design-file')).uploadFile(designFile);
        await page.waitForFunction(() => /opened/.test(document.getElementById('design-status').textContent));
        assert.equal(await savedText(run, 'design-save'), siDesign, 'the design opened in US units');
        assert.equal((await fieldTexts(page))['T(IN)'], '65.3', 'shown rounded, as a switch of units shows it');
        assert.equal(await savedText(run, 'design-save'), siDesign, 'the design behind the rounded texts');
    });

    test('a value beyond what a double holds in the other units keeps its text and the design, there and back', async () => {
        const run = await openDesignView(browser, server, faults);
        const {page} = run;
        await typeInto(page, 'UA value', '1e308');
        const siDesign = await savedText(run, 'design-save');
        await chooseUnits(page, 'us');
        assert.equal((await fieldTexts(page))['UA value'], '1e308');
        assert.equal(await savedText(run, 'design-save'), siDesign);
        // Opened from a file while the view shows US units, the same.
        const designFile = join(work, `design-beyond-us-${name}.json`);
        writeFileSync(designFile, siDesign);
        await (await page.$('#design-file')).uploadFile(designFile);
        await page.waitForFunction(() => /opened/.test(document.getElementById('design-status').textContent));
        assert.equal((await fieldTexts(page))['UA value'], '1e308');
        assert.equal(await savedText(run, 'design-save'), siDesign);
        await chooseUnits(page, 'si');
        assert.equal(await savedText(run, 'design-save'), siDesign);
    });

    test('the graph, its readout, the panel, the tables and their headings read in US customary units, the coefficients still per kg in °C', async () => {
        const run = await openDesignView(browser, server, faults);
        const {page} = run;
        await chooseKind(page, 'dairy');
        const read = () => page.evaluate(() => ({
            intersection: document.getElementById('design-intersection').textContent,
            plot: [...document.querySelectorAll('#design-plot text')].map((text) => text.textContent),
            panel: [...document.querySelectorAll('#design-panel dt')].map((term) => term.textContent),
            panelValues: [...document.querySelectorAll('#design-panel dd')].map((value) => value.textContent),
            panelHeading: document.getElementById('design-panel-heading').textContent,
            perHead: document.querySelector('#design-per-head-table thead').textContent,
            perHeadRow: [...document.querySelectorAll('#design-per-head-table tbody tr')[1].children].map((cell) => cell.textContent),
            caption: document.querySelector('#design-table caption').textContent,
            hints: Object.fromEntries([...document.querySelectorAll('#design-form .design-field:not([hidden])')]
                .map((box) => [box.querySelector('.field-name').textContent, box.querySelector('.field-hint')?.textContent])),
        }));
        const si = await read();
        await chooseUnits(page, 'us');
        const us = await read();
        const [siFlow, siTemp] = numbersIn(si.intersection);
        const [usFlow, usTemp] = numbersIn(us.intersection);
        assert.match(us.intersection, /cfm at .* °F outdoors/);
        assert.ok(Math.abs(usFlow - siFlow * cfmPerCubicMetrePerSecond) <= 0.5 + 0.005 * cfmPerCubicMetrePerSecond, `${us.intersection} against ${si.intersection}`);
        assert.ok(Math.abs(usTemp - (siTemp * 1.8 + 32)) <= 0.05 + 0.005 * 1.8, `${us.intersection} against ${si.intersection}`);
        assert.ok(us.plot.includes('OUTDOORS AIR TEMPERATURE, F') && us.plot.includes('AIR FLOW CFM'), 'the axes\' titles');
        // The temperature ticks stand where the SI ones stand, in F.
        const ticks = (plot) => plot.filter((text) => /^-?\d+$/.test(text)).map(Number);
        assert.deepEqual(ticks(us.plot).slice(0, 9), ticks(si.plot).slice(0, 9).map((celsius) => celsius * 1.8 + 32));
        assert.match(us.panelHeading, /Heat \(Btu\/h\) and moisture \(lb\/h\)/);
        assert.ok(Math.abs(Number(us.panelValues[0]) - Number(si.panelValues[0]) * 1000 * btuPerHourPerWatt) <= 0.5 + 0.05 * 1000 * btuPerHourPerWatt,
            'the sensible heat in Btu/h');
        assert.match(us.perHead, /Temperature cfm/);
        assert.doesNotMatch(us.perHead, /L\/s|m³/);
        assert.match(us.caption, /Air flow \(cfm\).*\(°F\)/);
        assert.match(us.hints['UA value'], /^Btu\/\(h·°F\)/);
        assert.match(us.hints['T(IN)'], /^°F, from -4 to 122/);
        assert.equal(us.hints['sensible heat b'], si.hints['sensible heat b'], 'a heat coefficient keeps its unit');
        assert.match(await page.$eval('#design-units-note', (note) => note.textContent), /per kg of body mass with T in °C/);
        // The readout, by keyboard at the axis' left end.
        await page.focus('#design-plot');
        await page.keyboard.press('Home');
        assert.match(await page.$eval('#design-readout', (output) => output.textContent), /^At -13.0 °F outdoors: temperature -?[\d.]+ cfm/);
        // A refused value is told in the units it was typed in.
        await typeInto(page, 'T(IN)', '130');
        const error = await page.$eval(`#${await fieldId(page, 'T(IN)')}-error`, (message) => message.textContent);
        assert.equal(error, 'T(IN) must be from -4 to 122 °F');
    });

    test('the heat a cold day needs: at the axis\' coldest end as barnvent-render\'s report gives it, at a typed temperature in either units, none above the intersection', async () => {
        const run = await openDesignView(browser, server, faults);
        const {page} = run;
        await chooseKind(page, 'dairy');
        const heat = () => page.$eval('#design-day-heat', (words) => words.textContent);
        const atColdest = await heat();
        const report = nativeReport(`cold-day-${name}`, await savedText(run, 'design-save'), 'si');
        const reported = report.match(/<section class="design-day">[\s\S]*?<strong>([^<]*)<\/strong> \(([^)]*)\)/);
        assert.ok(reported, 'the native report has a figure');
        assert.match(atColdest, /^At -25\.0 °C outdoors \(the coldest end of the graph's axis\), heat needed: /);
        assert.ok(atColdest.includes(`${reported[1]} (${reported[2]})`), `${atColdest} against the report's ${reported[1]} (${reported[2]})`);
        const dayTemp = 'design-day-temp';
        await typeIntoId(page, dayTemp, '-25');
        assert.equal((await heat()).replace(' (the coldest end of the graph\'s axis)', ''), atColdest.replace(' (the coldest end of the graph\'s axis)', ''));
        await typeIntoId(page, dayTemp, '-10');
        const atMinusTen = await heat();
        assert.ok(numbersIn(atMinusTen)[1] < numbersIn(atColdest)[1], `less heat at -10 °C: ${atMinusTen}`);
        await chooseUnits(page, 'us');
        assert.equal(await page.$eval(`#${dayTemp}`, (input) => input.value), '14');
        const inUs = await heat();
        assert.match(inUs, /^At 14\.0 °F outdoors, heat needed: \d+ Btu\/h \([\d.]+ kW\)/);
        assert.equal(numbersIn(inUs)[2], numbersIn(atMinusTen)[1], 'the same kW at 14 °F as at -10 °C');
        await typeIntoId(page, dayTemp, '59');
        assert.match(await heat(), /^At 59\.0 °F outdoors, heat needed: none: the moisture line lies at or below/);
        await typeIntoId(page, dayTemp, 'cold');
        assert.match(await page.$eval('#design-day-temp-error', (message) => message.textContent), /must be a number/);
        assert.equal(await page.$eval(`#${dayTemp}`, (input) => input.getAttribute('aria-invalid')), 'true');
        await typeIntoId(page, dayTemp, '');
        assert.match(await heat(), /^At -13\.0 °F outdoors \(the coldest end/);
        assert.match(await page.$eval('.design-flow-note', (note) => note.textContent), /volume of inside air, as an exhaust fan moves it/);
    });
});
