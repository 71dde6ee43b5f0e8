// What the tests of the design view share: the view opened, its fields found by the names the PC
// screens give them and typed as a person types, the files it saves, and barnvent-render's run,
// graph figures and report of a design.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

import {openPage, render, work} from './support.mjs';

export async function openDesignView(browser, server, faults, viewport) {
    const run = await openPage(browser, server, faults);
    if (viewport) await run.page.setViewport(viewport);
    await run.page.goto(`${server.address}#design`);
    await run.page.waitForSelector('#design-view[data-state="ready"]', {timeout: 20000});
    return run;
}

// The shown field that the PC screens call `label` (of the shown kind of animals and herd data).
export async function fieldId(page, label) {
    const id = await page.evaluate((wanted) => {
        const labels = [...document.querySelectorAll('#design-form .design-field label')]
            .filter((element) => element.offsetParent !== null);
        const found = labels.find((element) => (element.querySelector('.field-name') || element).textContent === wanted);
        return found ? found.htmlFor : null;
    }, label);
    assert.ok(id, `the design view has a field "${label}"`);
    return id;
}

// Types `text` into the field with this id as a person does: its text selected, then key by key.
export async function typeIntoId(page, id, text) {
    await page.focus(`#${id}`);
    await page.evaluate((fieldIdentity) => document.getElementById(fieldIdentity).select(), id);
    await page.keyboard.press('Backspace');
    await page.keyboard.type(text);
}

export async function typeInto(page, label, text) {
    const id = await fieldId(page, label);
    await typeIntoId(page, id, text);
    return id;
}

export async function chooseKind(page, kind) {
    await page.click(`#design-form input[name="design-kind"][value="${kind}"]`);
}

export async function chooseUnits(page, units) {
    await page.click(`#design-units-${units}`);
}

export async function savedText(run, button) {
    await run.page.click(`#${button}`);
    return (await run.saved()).bytes.toString('utf8');
}

// The texts of the fields of the shown kind, by the names the PC screens give them.
export function fieldTexts(page) {
    return page.evaluate(() => Object.fromEntries([...document.querySelectorAll('#design-form .design-field:not([hidden])')]
        .map((box) => [box.querySelector('.field-name').textContent, box.querySelector('input').value])));
}

// barnvent-render's report of a design file's text, in `units`.
export function nativeReport(name, designText, units) {
    const dir = join(work, name);
    mkdirSync(dir, {recursive: true});
    const design = join(dir, 'design.json');
    writeFileSync(design, designText);
    const report = join(dir, `report-${units}.html`);
    execFileSync(render, ['--design', design, '--out', dir, '--report', report, '--units', units]);
    return readFileSync(report, 'utf8');
}

// barnvent-render's run of `keys` (with `keys` null, of `extra` alone, such as --design FILE):
// its directory with graph-N.csv/.png/.json and the text of its last screen.
export function nativeRun(name, keys, extra = []) {
    const dir = join(work, name);
    mkdirSync(dir, {recursive: true});
    const args = ['--graphs', '--text', '--out', dir, ...extra];
    if (keys !== null) {
        const keysFile = join(work, `${name}.keys`);
        writeFileSync(keysFile, keys);
        args.unshift('--keys', keysFile);
    }
    execFileSync(render, args);
    return {dir, text: readFileSync(join(dir, 'screen.txt'), 'utf8')};
}

// What the PC's graph writes: the intersection, the panel's heat and moisture, and the panel's
// rows of the herd data (its name, the herd's production, the notice of the range) in that order.
export function graphFigures(screenText) {
    const rows = screenText.split('\n');
    const words = (row, from, to) => [...rows[row - 1]].slice(from - 1, to).join('').replace(/[\u2800-\u28ff]/g, '').trim();
    const intersection = [];
    for (let row = 3; row <= 6; ++row) {
        const text = words(row, 7, 34);
        if (text) intersection.push(text);
    }
    const panel = [22, 23, 24, 25].map((row) => words(row, 55, 80).split(/\s+/).pop());
    const herdData = [15, 20, 10].map((row) => words(row, 55, 80)).filter(Boolean);
    return {intersection, panel, herdData};
}
