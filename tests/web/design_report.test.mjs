// The design view's printed report in headless Chromium and Firefox ESR: Print report and the
// browser's own print of the design view print barnvent-render's report of the design shown, in
// the units chosen, on one page of A4 or Letter.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync, spawnSync} from 'node:child_process';
import {readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

import {serveSite} from '../../scripts/serve-site.mjs';
import {chooseKind, chooseUnits, nativeReport, openDesignView, savedText, typeInto} from './design_fields.mjs';
import {decodePng} from './png.mjs';
import {eachBrowser, site, work} from './support.mjs';

// pdftotext and pdftoppm (poppler-utils) read the printed pages back.
const poppler = spawnSync('pdftotext', ['-v']).status === 0;

// The herd, the units and the paper of each print; the UA value makes each a design of its own.
const prints = [
    {kind: 'dairy', units: 'si', paper: 'A4', ua: '1100'},
    {kind: 'swine', units: 'us', paper: 'Letter', ua: '1300'},
    {kind: 'layers', units: 'si', paper: 'Letter', ua: '900'},
    {kind: 'others', units: 'us', paper: 'A4', ua: '1000'},
];
// The printer's margins: the page asks for none of its own.
const margin = {top: '11mm', right: '11mm', bottom: '11mm', left: '11mm'};

// A printed PDF read back: its pages, its words in order, and its first page as grey pixels.
function readPrint(pdf, name) {
    const file = join(work, `${name}.pdf`);
    writeFileSync(file, pdf);
    const info = execFileSync('pdfinfo', [file], {encoding: 'utf8'});
    const words = execFileSync('pdftotext', [file, '-'], {encoding: 'utf8'}).split(/\s+/).filter(Boolean);
    execFileSync('pdftoppm', ['-r', '50', '-gray', '-png', '-singlefile', file, join(work, name)]);
    return {pages: Number(info.match(/^Pages:\s+(\d+)/m)[1]), words, picture: decodePng(readFileSync(join(work, `${name}.png`)))};
}

// barnvent-render's report as the same browser prints it, alone, on the same paper.
async function nativePrint(browser, html, paper, name) {
    const page = await browser.newPage();
    await page.setContent(html, {waitUntil: 'load'});
    const pdf = await page.pdf({format: paper, margin});
    await page.close();
    return readPrint(pdf, name);
}

// The blocks of 10x10 pixels (5 mm at 50 dots an inch) whose mean lightness differs between two
// pictures of one size by more than a tenth: what is printed where, whatever a font's smoothing.
const block = 10;
function differentBlocks(one, other) {
    assert.deepEqual([one.width, one.height], [other.width, other.height]);
    const mean = (picture, bx, by) => {
        let sum = 0;
        let count = 0;
        for (let y = by; y < Math.min(by + block, picture.height); ++y) {
            for (let x = bx; x < Math.min(bx + block, picture.width); ++x, ++count) sum += picture.rgb[(y * picture.width + x) * 3];
        }
        return sum / count;
    };
    let different = 0;
    let blocks = 0;
    for (let y = 0; y < one.height; y += block) {
        for (let x = 0; x < one.width; x += block, ++blocks) if (Math.abs(mean(one, x, y) - mean(other, x, y)) > 25.5) different += 1;
    }
    return {different, blocks};
}

let server;
before(() => serveSite(site).then((served) => {
    server = served;
}));
after(() => server.server.close());

eachBrowser("the design view's printed report", ({name, faults, browser: launched}) => {
    let browser;
    before(() => {
        browser = launched();
    });
    after(() => assert.deepEqual(faults, []));

    test('Print report prints barnvent-render\'s report of the design shown, in its units, on one page of A4 or Letter', {skip: !poppler}, async () => {
        const run = await openDesignView(browser, server, faults);
        const {page} = run;
        for (const {kind, units, paper, ua} of prints) {
            const what = `${kind} in ${units} on ${paper}`;
            await chooseUnits(page, 'si');
            await chooseKind(page, kind);
            await typeInto(page, 'UA value', ua);
            await chooseUnits(page, units);
            const prints = await page.evaluate(() => window.barnventPrints);
            await page.click('#design-print');
            assert.equal(await page.evaluate(() => window.barnventPrints), prints + 1, `${what}: the print dialog is asked for`);
            // The report in the frame is of this design at once, not a moment after typing.
            const framed = await page.evaluate(() => document.getElementById('design-report').contentDocument.documentElement.outerHTML);
            const design = await savedText(run, 'design-save');
            assert.equal(JSON.parse(design).building.UA_W_per_K, Number(ua), `${what}: the UA typed is the design's`);
            const html = nativeReport(`report-${name}-${kind}`, design, units);
            assert.ok(framed.includes(units === 'si' ? 'SI units' : 'US customary units'), `${what}: the report's units`);
            // The UA typed, in the report's units as barnvent-render writes it from the saved design.
            const uaRow = /<tr><th>UA value<\/th><td class="n">([^<]*)<\/td>/.exec(html);
            assert.ok(uaRow, `${what}: barnvent-render's report has the UA`);
            assert.ok(framed.includes(uaRow[0]), `${what}: the UA typed`);
            // Its styles are taken under the page's policy, which names them by their hash.
            assert.ok(await page.evaluate(() => document.getElementById('design-report').contentDocument.querySelector('style').sheet?.cssRules.length > 0),
                `${what}: the report's styles`);

            const printed = readPrint(await page.pdf({format: paper, margin}), `printed-${name}-${kind}`);
            const alone = await nativePrint(browser, html, paper, `alone-${name}-${kind}`);
            assert.equal(printed.pages, 1, `${what}: one page`);
            assert.equal(alone.pages, 1, `${what}: the report alone is one page too`);
            // pdftotext may take the columns of a page in another order: the words are compared
            // as a whole, their places by the pixels.
            assert.deepEqual(printed.words.toSorted(), alone.words.toSorted(), `${what}: the printed words are the report's`);
            // The graph and all is printed where the report printed alone has it.
            const {different, blocks} = differentBlocks(printed.picture, alone.picture);
            assert.ok(different <= blocks / 100, `${what}: ${different} of ${blocks} blocks of the page differ`);
        }
    });

    test('the browser\'s own print of the design view prints the report of the design as it is now, without Print report', {skip: !poppler}, async () => {
        const run = await openDesignView(browser, server, faults);
        const {page} = run;
        await chooseKind(page, 'dairy');
        await typeInto(page, 'UA value', '1100');
        await new Promise((resolve) => setTimeout(resolve, 1000));
        // Typed and printed at once, before the view's own moment after typing.
        await typeInto(page, 'UA value', '1750');
        const printed = readPrint(await page.pdf({format: 'A4', margin}), `own-print-${name}`);
        const html = nativeReport(`own-print-${name}`, await savedText(run, 'design-save'), 'si');
        assert.ok(html.includes('>1750<'), 'the report of the UA as it is now');
        const alone = await nativePrint(browser, html, 'A4', `own-print-alone-${name}`);
        assert.equal(printed.pages, 1);
        assert.deepEqual(printed.words.toSorted(), alone.words.toSorted(), 'the report of the design as it is now, and nothing else of the page');
        // The PC screen's print is as it was: with the PC screen shown, no report.
        await page.click('#view-switch');
        const pcPrint = readPrint(await page.pdf({format: 'A4', margin}), `pc-print-${name}`);
        assert.doesNotMatch(pcPrint.words.join(' '), /Ventilation design/);
    });
});
