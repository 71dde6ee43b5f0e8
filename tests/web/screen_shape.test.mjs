// How the page shows the PC screen: a bell on a screen that did not change paints nothing, the
// screens a run shows are the ones barnvent-render writes, and the screen has the shape the PC's
// monitor gave it, every pixel alike, at any window and any device pixel ratio.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {writeFileSync} from 'node:fs';
import {join} from 'node:path';
import puppeteer from 'puppeteer-core';

import {serveSite} from '../../scripts/serve-site.mjs';
import {browsers, keysOf, openPage, renderScreens, sameScreens, site, work} from './support.mjs';

let server;

before(() => serveSite(site).then((served) => {
    server = served;
}));

after(() => {
    server.server.close();
});

// To the UA prompt, and then far more letters than its line holds: past the 126th every key only
// rings the bell.
const toUaPrompt = '{Enter}{Enter}n{Enter}';
const ringingKeys = 3000;
const ringingScript = `${toUaPrompt}${'x'.repeat(130 + ringingKeys)}`;

// The swine run: the explanation of the pig-count screen dismissed by a q, which the count screen
// then takes as its first answer, so that a person never sees it.
const swineScript = '{Enter}{Enter}n{Enter}1000{Enter}120{Enter}1.5{Enter}n20{Enter}75{Enter}3000{Enter}nbqqq';

for (const {name, options} of browsers) {
    describe(`the screen of the page in ${name}`, () => {
        let browser;
        const faults = [];

        before(async () => {
            browser = await puppeteer.launch({headless: true, ...options});
        });
        after(async () => {
            await browser.close();
        });

        test('a played session of keys that only ring paints a handful of screens, and ends on barnvent-render\'s last one', async () => {
            const expected = renderScreens('ringing', ringingScript);
            const run = await openPage(browser, server, faults);
            await run.settle();
            const before = Number((await run.state()).frames);
            const file = join(work, 'ringing.keys');
            writeFileSync(file, ringingScript);
            await run.play(file);
            await run.settle(keysOf(ringingScript).length);
            const painted = Number((await run.state()).frames) - before;
            // The screens the session waits on, and a progress screen every quarter second at most.
            assert.ok(painted <= 20, `${painted} screens painted for ${ringingKeys} ringing keys`);
            assert.equal(await run.canvasHash(), expected.hashes[expected.hashes.length - 1]);
            await run.page.close();
        });

        test('a swine run typed key by key shows barnvent-render\'s screens, one by one, and no other', async () => {
            const expected = renderScreens('swine', swineScript);
            const run = await openPage(browser, server, faults);
            sameScreens(await run.typeScreens(swineScript), expected.hashes, 'the swine run');
            await run.page.close();
        });

        test('nothing went wrong in the page', () => {
            assert.deepEqual(faults, []);
        });
    });
}
