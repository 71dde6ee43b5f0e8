// The design view's units (SI or US customary) and the heat a cold day needs. Every conversion is
// the program's (web/typed_units.cpp, units/units.cpp): this script only says which units the
// texts are in, keeps the texts a designer typed, and shows what the program answers.
'use strict';

(() => {
    const view = document.getElementById('design-view');
    const unitChoice = document.getElementById('design-units');
    const dayTemp = document.getElementById('design-day-temp');
    const dayHint = document.getElementById('design-day-temp-hint');
    const dayError = document.getElementById('design-day-temp-error');
    const dayHeat = document.getElementById('design-day-heat');
    const panelHeading = document.getElementById('design-panel-heading');
    const tableCaption = document.querySelector('#design-table caption');
    const page = window.Module.barnventPage;

    function chosenUnits() {
        const checked = unitChoice.querySelector('input[name="design-units"]:checked');
        return checked ? checked.value : 'si';
    }
    let units = chosenUnits();
    // A converted value is shown rounded; while its text stays as shown, the SI value behind it
    // (which the program handed back with it) is what the design holds: {key: {shown, si}}.
    let rounded = {};
    function keptValues() {
        const kept = {};
        for (const input of document.querySelectorAll('#design-form input[data-key]')) {
            const behind = rounded[input.dataset.key];
            if (behind && behind.shown === input.value) kept[input.dataset.key] = behind.si;
        }
        return kept;
    }
    // Every request says which units its texts are in and its answer is to be in.
    page.designContext = () => ({units, designOutdoorTemp: dayTemp.value, kept: keptValues()});

    // The texts as typed before the last switch of units, and what the switch showed in their
    // place: switching back, a text nobody has touched since comes back exactly as it was typed.
    let typedBefore = null;
    function switchUnits(to) {
        const design = window.barnventDesign;
        if (to === units || !design) return;
        // Every field's text, also those of the kinds of animals not chosen now.
        const typed = {kind: design.typed().kind, values: {}};
        for (const input of document.querySelectorAll('#design-form input[data-key]')) typed.values[input.dataset.key] = input.value;
        const shown = design.ask('convert', {values: typed.values, designOutdoorTemp: dayTemp.value, from: units, to});
        const texts = {kind: typed.kind, values: {...shown.values}};
        const nowRounded = {};
        for (const [key, si] of Object.entries(shown.kept)) nowRounded[key] = {shown: shown.values[key], si};
        let temp = shown.designOutdoorTemp;
        if (typedBefore && typedBefore.units === to) {
            for (const [key, text] of Object.entries(typedBefore.shown.values)) {
                if (typed.values[key] === text && key in typedBefore.values) {
                    texts.values[key] = typedBefore.values[key];
                    if (typedBefore.rounded[key]) nowRounded[key] = typedBefore.rounded[key];
                    else delete nowRounded[key];
                }
            }
            if (dayTemp.value === typedBefore.shown.designOutdoorTemp) temp = typedBefore.designOutdoorTemp;
        }
        typedBefore = {units, values: typed.values, designOutdoorTemp: dayTemp.value, shown, rounded};
        rounded = nowRounded;
        units = to;
        dayTemp.value = temp;
        design.rebuild(design.ask('fields'), texts);
    }
    unitChoice.addEventListener('change', () => switchUnits(chosenUnits()));
    // A design opened (from a file, or the PC screen's graph) is a fresh start: its converted
    // values shown rounded, each with the SI value behind it.
    view.addEventListener('barnvent-design-filled', (event) => {
        if (!event.detail.kept) return;
        typedBefore = null;
        rounded = {};
        for (const [key, si] of Object.entries(event.detail.kept)) rounded[key] = {shown: event.detail.values[key], si};
    });
    dayTemp.addEventListener('input', () => {
        if (window.barnventDesign) window.barnventDesign.redraw();
    });

    // What the program answered for the design drawn: the heat a cold day needs and the units
    // the headings name.
    function showDesignDay(day, temperatureUnit) {
        dayHint.textContent = `${temperatureUnit}; left empty, the coldest end of the graph's axis`;
        if (day.problem) {
            dayError.textContent = `The design outdoor temperature ${day.problem}`;
            dayError.hidden = false;
            dayTemp.setAttribute('aria-invalid', 'true');
            dayTemp.setAttribute('aria-describedby', `${dayError.id} ${dayHint.id}`);
        } else {
            dayError.hidden = true;
            dayError.textContent = '';
            dayTemp.removeAttribute('aria-invalid');
            dayTemp.setAttribute('aria-describedby', dayHint.id);
        }
        const where = `At ${day.outdoorTempText} outdoors${day.atColdestEnd ? ' (the coldest end of the graph\'s axis)' : ''}`;
        let words;
        if (!day.hasFigure) {
            words = 'no figure: the lines have no flow there, or the heat is beyond reckoning.';
        } else if (!day.heatNeeded) {
            words = 'none: the moisture line lies at or below the temperature line there.';
        } else {
            const [first, second] = day.heatNeeded;
            words = `${first} (${second}) beyond the supplemental heat entered, to warm the moisture line's air to T(IN).`;
        }
        dayHeat.textContent = `${where}, heat needed: ${words}`;
    }
    function showDrawn(result) {
        if (!result || result.problems.length) return;
        const {graph, designDay} = result;
        showDesignDay(designDay, graph.units.temperature);
        const heat = graph.panel[0].unit;
        const moisture = graph.panel[graph.panel.length - 1].unit;
        panelHeading.textContent = `Heat (${heat}) and moisture (${moisture}) at T(IN)`;
        tableCaption.textContent = `Air flow (${graph.units.flow}) that holds each setpoint, by outdoor temperature (${graph.units.temperature}); a negative temperature flow means the barn needs heat.`;
    }
    view.addEventListener('barnvent-design-drawn', (event) => showDrawn(event.detail));
    // The program may have drawn the first design before this script ran.
    if (window.barnventDesign) showDrawn(window.barnventDesign.lastGood());
})();
