// The design view redrawn key by key, in headless Chromium and Firefox ESR: a key changes only what
// its graph changes in the tables (their rows stay, and only the figures that differ are written),
// and whatever a run of keys leaves on the view is what the same design drawn afresh shows.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';

import {serveSite} from '../../scripts/serve-site.mjs';
import {chooseKind, chooseUnits, fieldId, openDesignView, typeInto, typeIntoId} from './design_fields.mjs';
import {eachBrowser, site} from './support.mjs';

let server;
before(() => serveSite(site).then((served) => {
    server = served;
}));
after(() => server.server.close());

// The parts of the view each graph is shown in, as their markup.
const shownParts = ['#design-plot', '#design-intersection', '#design-panel', '#design-per-head', '#design-table', '#design-problems'];
function shownMarkup(page) {
    return page.evaluate((parts) => Object.fromEntries(parts.map((part) => [part, document.querySelector(part).outerHTML])), shownParts);
}

// The same design drawn into an emptied view: the graph, the figures and the tables made anew
// (a design that cannot be drawn leaves the last good one's, as it should).
async function drawnAfresh(page) {
    await page.evaluate(() => {
        if (window.barnventDesign.redraw().problems.length) return;
        for (const part of ['#design-plot', '#design-panel', '#design-per-head', '#design-table thead', '#design-table tbody']) {
            document.querySelector(part).replaceChildren();
        }
        window.barnventDesign.redraw();
    });
    return shownMarkup(page);
}

// Markup as the same design drawn afresh has it; a difference is shown where it starts.
function sameMarkup(typed, afresh, what) {
    if (typed === afresh) return;
    let at = 0;
    while (typed[at] === afresh[at]) ++at;
    const near = (text) => text.slice(Math.max(0, at - 60), at + 60);
    assert.fail(`${what} differs from the design drawn afresh at ${at}:\n  typed:  ${near(typed)}\n  afresh: ${near(afresh)}`);
}

// Types one more key at the end of a field's text.
async function typeAtEnd(page, id, key) {
    await page.focus(`#${id}`);
    await page.evaluate((field) => {
        const input = document.getElementById(field);
        input.setSelectionRange(input.value.length, input.value.length);
    }, id);
    await page.keyboard.type(key);
}

eachBrowser('the design view redrawn key by key', ({faults, browser}) => {
    after(() => assert.deepEqual(faults, []));

    test('every step of a run of keys leaves the view as the same design drawn afresh shows it', async () => {
        const run = await openDesignView(browser(), server, faults);
        const {page} = run;
        // Each step changes the view in another way: figures only; a refused value and the
        // summary of problems; another kind of herd, whose per head figures are a note or a
        // table of other rows; the other units, whose headings and tick texts differ; the herd
        // data, whose table has a column more.
        const steps = [
            ['UA value 2000', () => typeInto(page, 'UA value', '2000')],
            ['perimeter refused', () => typeInto(page, 'perimeter', 'x')],
            ['perimeter 40', () => typeInto(page, 'perimeter', '40')],
            ['others', () => chooseKind(page, 'others')],
            ['swine', () => chooseKind(page, 'swine')],
            ['T(IN) 12', () => typeInto(page, 'T(IN)', '12')],
            ['US customary units', () => chooseUnits(page, 'us')],
            ['UA value in US units', () => typeInto(page, 'UA value', '900')],
            ['SI again', () => chooseUnits(page, 'si')],
            ['dairy', () => chooseKind(page, 'dairy')],
            ['CIGR\'s herd data', () => page.click('#design-form input[name="design-herd-data"][value="cigr2002"]')],
            ['the original herd data', () => page.click('#design-form input[name="design-herd-data"][value="original"]')],
        ];
        const rowShapes = new Set();
        for (const [what, step] of steps) {
            await step();
            const typed = await shownMarkup(page);
            rowShapes.add(await page.evaluate(() => [...document.querySelector('#design-table tbody').rows]
                .map((row) => row.cells.length).join(' ')));
            const afresh = await drawnAfresh(page);
            for (const part of shownParts) sameMarkup(typed[part], afresh[part], `${what}: ${part}`);
        }
        // The run went through tables of more than one shape (the herd data's own column).
        assert.ok(rowShapes.size > 1, 'the table\'s rows took more than one shape');
        await page.close();
    });

    test('a key that moves some figures writes only those, in the tables\' rows already shown', async () => {
        const run = await openDesignView(browser(), server, faults);
        const {page} = run;
        const id = await fieldId(page, 'UA value');
        await typeIntoId(page, id, '200');
        await page.evaluate(() => {
            const body = document.querySelector('#design-table tbody');
            window.shownBefore = {
                rows: [...body.rows],
                texts: [...body.rows].map((row) => [...row.cells].map((cell) => cell.textContent)),
                perHead: document.getElementById('design-per-head-table'),
            };
            window.tableChanges = [];
            new MutationObserver((records) => window.tableChanges.push(...records))
                .observe(body, {childList: true, subtree: true, characterData: true, attributes: true});
        });
        await typeAtEnd(page, id, '0');
        const seen = await page.evaluate(() => {
            const body = document.querySelector('#design-table tbody');
            const {rows, texts, perHead} = window.shownBefore;
            const changed = new Set();
            [...body.rows].forEach((row, r) => [...row.cells].forEach((cell, c) => {
                if (cell.textContent !== texts[r][c]) changed.add(cell);
            }));
            const written = new Set(window.tableChanges.map((record) => {
                const node = record.target.nodeType === Node.TEXT_NODE ? record.target.parentNode : record.target;
                return node.closest('td, th') || node;
            }));
            return {
                sameRows: rows.length === body.rows.length && rows.every((row, r) => row === body.rows[r]),
                changed: changed.size,
                writtenElsewhere: [...written].filter((node) => !changed.has(node)).map((node) => node.nodeName),
                samePerHead: perHead === document.getElementById('design-per-head-table'),
            };
        });
        assert.ok(seen.changed > 0, 'UA 2000 against 200 moves the table\'s flows');
        assert.deepEqual(seen.writtenElsewhere, [], 'nothing but the cells whose figures changed is written');
        assert.ok(seen.sameRows, 'the table keeps its rows');
        assert.ok(seen.samePerHead, 'the per head table stays');
        await page.close();
    });
});
