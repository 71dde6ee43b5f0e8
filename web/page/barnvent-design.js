// The design view: every input of the program as a field of a form, and the graph redrawn from
// them as they are typed. The program (web/design_calls.cpp) reads the fields' texts by the PC
// screen's rules and hands back the graph as numbers and texts; this script only places them.
'use strict';

(() => {
    const body = document.body;
    const switchButton = document.getElementById('view-switch');
    const view = document.getElementById('design-view');
    const form = document.getElementById('design-form');
    const status = document.getElementById('design-status');
    const news = document.getElementById('design-news');
    const problemsBox = document.getElementById('design-problems');
    const problemList = document.getElementById('design-problem-list');
    const plot = document.getElementById('design-plot');
    const readout = document.getElementById('design-readout');
    const intersectionText = document.getElementById('design-intersection');
    const panel = document.getElementById('design-panel');
    const perHead = document.getElementById('design-per-head');
    const table = document.getElementById('design-table');
    const designFile = document.getElementById('design-file');
    const encoder = new TextEncoder();
    const svgSpace = 'http://www.w3.org/2000/svg';

    // The program's side: one request at a time, answered before the call returns.
    let request = null;
    let answer = null;
    const page = window.Module.barnventPage;
    page.designRequest = () => request;
    page.designAnswer = (text) => {
        answer = text;
    };
    function askProgram(what, fields = {}) {
        // The view's other choices (the units, the design day: barnvent-units.js) go with each.
        const context = page.designContext ? page.designContext() : {};
        request = encoder.encode(JSON.stringify({what, ...context, ...fields}));
        answer = null;
        try {
            window.Module._barnventDesignCall();
        } finally {
            request = null;
        }
        const told = JSON.parse(answer);
        if (told.error) throw new Error(told.error);
        return told;
    }

    // The form, as the program lists its fields; filled once the program has loaded.
    let fields = [];
    let kindField = null;
    const inputs = new Map(); // JSON Pointer -> <input>
    const notes = new Map(); // JSON Pointer -> the field's {error, hint}, looked up once
    let good = null; // the last design that could be drawn: {design, graph}
    let programReady = false;
    let pcGraphNew = false;

    function idOf(key) {
        return `design-field${key.replace(/[^A-Za-z0-9]+/g, '-')}`;
    }
    function element(tag, attributes = {}, text = '') {
        const made = document.createElement(tag);
        for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
        if (text) made.textContent = text;
        return made;
    }
    // What is shown brought in line with `wanted`, nodes built afresh but not yet in the page: only
    // the texts and attributes that differ are changed, so that a key that moves a few numbers
    // costs the browser those numbers' layout and paint rather than the whole panel's and tables'.
    function showAs(shownParent, wanted) {
        const shownNodes = shownParent.childNodes;
        for (let at = 0; at < wanted.length; ++at) {
            const want = wanted[at];
            const have = shownNodes[at];
            if (!have) {
                shownParent.append(want);
            } else if (have.nodeName !== want.nodeName || (want.nodeType === Node.ELEMENT_NODE
                && have.getAttributeNames().join(' ') !== want.getAttributeNames().join(' '))) {
                // Another kind of node, or one with other attributes: the new one as it is made.
                have.replaceWith(want);
            } else if (want.nodeType === Node.TEXT_NODE) {
                if (have.nodeValue !== want.nodeValue) have.nodeValue = want.nodeValue;
            } else {
                for (const {name, value} of want.attributes) {
                    if (have.getAttribute(name) !== value) have.setAttribute(name, value);
                }
                showAs(have, [...want.childNodes]);
            }
        }
        while (shownNodes.length > wanted.length) shownParent.lastChild.remove();
    }
    function showText(shownElement, text) {
        if (shownElement.textContent !== text) shownElement.textContent = text;
    }
    function rangeText(field) {
        const low = field.minExcluded ? 'above' : 'from';
        if (field.min !== null && field.max !== null) return `${low} ${field.min} to ${field.max}`;
        if (field.min !== null) return field.minExcluded ? `above ${field.min}` : `${field.min} or more`;
        if (field.max !== null) return `${field.max} or less`;
        return '';
    }
    function numberField(field) {
        const id = idOf(field.key);
        const box = element('div', {class: 'design-field'});
        if (field.kind) box.dataset.kind = field.kind;
        // Which herd data the field belongs to, or is left out under (barnvent-herd-data.js).
        if (field.herdData) box.dataset.herdData = field.herdData;
        if (field.replacedByCigr) box.dataset.replacedByCigr = 'true';
        const label = element('label', {for: id});
        label.append(element('span', {class: 'field-name'}, field.label));
        const hint = [field.unit, rangeText(field)].filter(Boolean).join(', ');
        const hintText = hint ? element('span', {class: 'field-hint', id: `${id}-hint`}, hint) : null;
        if (hintText) label.append(' ', hintText);
        const error = element('p', {class: 'field-error', id: `${id}-error`});
        notes.set(field.key, {error, hint: hintText});
        error.hidden = true;
        const input = element('input', {type: 'text', inputmode: 'decimal', id, name: field.key,
            autocomplete: 'off', spellcheck: 'false', 'aria-describedby': hint ? `${id}-hint` : ''});
        input.value = field.text;
        input.dataset.key = field.key;
        inputs.set(field.key, input);
        box.append(label, error, input);
        return box;
    }
    function kindChoice(field) {
        const set = element('fieldset', {class: 'design-kind'});
        set.append(element('legend', {}, field.label));
        for (const option of field.options) {
            const id = idOf(`${field.key}-${option.value}`);
            const radio = element('input', {type: 'radio', name: 'design-kind', id, value: option.value});
            radio.checked = option.value === field.text;
            const label = element('label', {for: id}, option.label);
            const line = element('div', {class: 'design-kind-option'});
            line.append(radio, label);
            set.append(line);
        }
        return set;
    }
    function buildForm(list) {
        fields = list.fields;
        kindField = list.kind;
        // The summary's links lead to the fields made here.
        shownProblems = null;
        form.replaceChildren();
        const groups = new Map();
        const groupOf = (name) => {
            if (!groups.has(name)) {
                const set = element('fieldset', {class: 'design-group'});
                set.append(element('legend', {}, name));
                groups.set(name, set);
                form.append(set);
            }
            return groups.get(name);
        };
        for (const field of fields) {
            const group = groupOf(field.group);
            if (kindField && field.group === kindField.group && !group.querySelector('.design-kind')) {
                group.append(kindChoice(kindField));
            }
            group.append(numberField(field));
        }
        showKind();
        view.dispatchEvent(new CustomEvent('barnvent-design-form-built', {detail: list}));
    }
    function chosenKind() {
        const checked = form.querySelector('input[name="design-kind"]:checked');
        return checked ? checked.value : null;
    }
    // Only the chosen kind of animals' fields are asked for, as on the PC screens.
    function showKind() {
        const kind = chosenKind();
        for (const box of form.querySelectorAll('.design-field[data-kind]')) box.hidden = box.dataset.kind !== kind;
    }
    function typedDesign() {
        const values = {};
        const kind = chosenKind();
        for (const field of fields) {
            if (!field.kind || field.kind === kind) values[field.key] = inputs.get(field.key).value;
        }
        return {kind, values};
    }
    function fillForm(texts) {
        if (kindField) {
            for (const radio of form.querySelectorAll('input[name="design-kind"]')) radio.checked = radio.value === texts.kind;
        }
        for (const [key, text] of Object.entries(texts.values)) {
            const input = inputs.get(key);
            if (input) input.value = text;
        }
        showKind();
        view.dispatchEvent(new CustomEvent('barnvent-design-filled', {detail: texts}));
    }

    // A refused value is told at its field, in the summary above the form and, once typing
    // pauses, to a screen reader; the graph keeps the last design that could be drawn.
    const newsDelayMs = 500;
    let newsTimer = null;
    let toldNews = '';
    function tellLater(text) {
        clearTimeout(newsTimer);
        newsTimer = setTimeout(() => {
            if (text === toldNews) return;
            toldNews = text;
            const told = document.createElement('span');
            told.textContent = text;
            news.replaceChildren(told);
        }, newsDelayMs);
    }
    function labelOf(key) {
        const field = fields.find((f) => f.key === key);
        return field ? field.label : key;
    }
    function showProblems(problems) {
        const byField = new Map(problems.map((problem) => [problem.field, problem.reason]));
        for (const [key, input] of inputs) {
            const {error, hint} = notes.get(key);
            const reason = byField.get(key);
            const describedBy = [reason ? error.id : '', hint ? hint.id : ''].filter(Boolean).join(' ');
            if (input.getAttribute('aria-describedby') !== describedBy) input.setAttribute('aria-describedby', describedBy);
            showText(error, reason ? `${labelOf(key)} ${reason}` : '');
            if (error.hidden !== !reason) error.hidden = !reason;
            if (reason) {
                if (input.getAttribute('aria-invalid') !== 'true') input.setAttribute('aria-invalid', 'true');
            } else if (input.hasAttribute('aria-invalid')) {
                input.removeAttribute('aria-invalid');
            }
        }
        // The summary is made again only when what it says has changed.
        const summary = JSON.stringify(problems);
        if (summary !== shownProblems) {
            shownProblems = summary;
            listProblems(problems);
        }
        if (problemsBox.hidden !== (problems.length === 0)) problemsBox.hidden = problems.length === 0;
    }
    let shownProblems = null;
    function listProblems(problems) {
        problemList.replaceChildren(...problems.map((problem) => {
            const item = element('li');
            const input = inputs.get(problem.field);
            const words = `${problem.field ? `${labelOf(problem.field)} ` : ''}${problem.reason}`;
            if (input) {
                const link = element('a', {href: `#${input.id}`}, words);
                link.addEventListener('click', (event) => {
                    event.preventDefault();
                    input.focus();
                });
                item.append(link);
            } else {
                item.textContent = words;
            }
            return item;
        }));
    }

    // The graph: an SVG the size of its box in CSS pixels, so that lines and words stay sharp
    // at any size and any device pixel ratio.
    const margin = {left: 58, right: 14, top: 12, bottom: 46};
    let shownGraph = null;
    let readAt = null; // the row of the table the readout shows
    function svg(tag, attributes = {}, text = '') {
        const made = document.createElementNS(svgSpace, tag);
        for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, String(value));
        if (text) made.textContent = text;
        return made;
    }
    const round = (value) => Math.round(value * 100) / 100;
    // The plot's width as the resize observer last saw it: asked of the layout while the page
    // is being changed, it would cost a layout at every key.
    let plotWidth = null;
    function plotBox() {
        if (plotWidth === null) plotWidth = plot.clientWidth;
        const width = Math.max(200, plotWidth);
        const height = Math.round(Math.min(440, Math.max(220, width * 0.62)));
        return {width, height, left: margin.left, top: margin.top, right: width - margin.right,
            bottom: height - margin.bottom};
    }
    function mapping(axes, box) {
        const x = (t) => round(box.left + ((t - axes.tempMin) / (axes.tempMax - axes.tempMin)) * (box.right - box.left));
        const y = (f) => round(box.bottom - (f / axes.flowMax) * (box.bottom - box.top));
        return {x, y};
    }
    // The graph's table, row by row from its CSV (no field holds a comma): the header first.
    function tableOf(csv) {
        const [header, ...rows] = csv.trimEnd().split('\n').map((row) => row.split(','));
        return {header, rows};
    }
    function drawGraph(graph) {
        shownGraph = graph;
        graph.table = graph.table || tableOf(graph.csv);
        const box = plotBox();
        const {axes} = graph;
        const at = mapping(axes, box);
        const picture = svg('svg', {width: box.width, height: box.height, viewBox: `0 0 ${box.width} ${box.height}`,
            role: 'img', 'aria-labelledby': 'design-graph-title', class: 'design-svg'});
        picture.append(svg('title', {id: 'design-graph-title'},
            `Ventilation graph: ${graph.graphText.join(' ')}. The table below holds its flows.`));
        const grid = svg('g', {class: 'grid'});
        for (const tick of axes.temperatureTicks) {
            const x = at.x(tick.value);
            grid.append(svg('line', {x1: x, y1: box.top, x2: x, y2: box.bottom}));
        }
        for (const tick of axes.flowTicks) {
            const y = at.y(tick.value);
            grid.append(svg('line', {x1: box.left, y1: y, x2: box.right, y2: y}));
        }
        const labels = svg('g', {class: 'tick-labels'});
        for (const tick of axes.temperatureTicks) {
            labels.append(svg('text', {x: at.x(tick.value), y: box.bottom + 16, 'text-anchor': 'middle'}, tick.text));
        }
        for (const tick of axes.flowTicks) {
            labels.append(svg('text', {x: box.left - 6, y: at.y(tick.value) + 4, 'text-anchor': 'end'}, tick.text));
        }
        labels.append(svg('text', {x: (box.left + box.right) / 2, y: box.height - 8, 'text-anchor': 'middle',
            class: 'axis-title'}, axes.temperatureTitle));
        labels.append(svg('text', {x: 0, y: 0, 'text-anchor': 'middle', class: 'axis-title',
            transform: `translate(14 ${(box.top + box.bottom) / 2}) rotate(-90)`}, axes.flowTitle.replace(/\s+/g, ' ')));
        // The lines come as paths on a square of 1000 each way, stretched over the plot; their
        // strokes keep their width. The square clips what lies beyond the plot.
        const lines = svg('g');
        const square = svg('svg', {x: box.left, y: box.top, width: box.right - box.left, height: box.bottom - box.top,
            viewBox: '0 0 1000 1000', preserveAspectRatio: 'none'});
        if (graph.co2 && graph.co2.flow !== null) {
            const y = at.y(graph.co2.flow);
            lines.append(svg('line', {x1: box.left, y1: y, x2: box.right, y2: y, class: 'line line-co2'}));
        }
        for (const [line, kind] of [[graph.moistureLine, 'moisture'], [graph.temperatureLine, 'temperature']]) {
            if (line) square.append(svg('path', {d: line.path, class: `line line-${kind}`, 'vector-effect': 'non-scaling-stroke'}));
        }
        lines.append(square);
        // Each line named where it runs, as the PC's graph names them, so that no line is told
        // from another by its colour alone.
        const nameLine = (line, words, kind) => {
            if (!line) return;
            const [t, f] = line.nameAt;
            labelsOnLines.append(svg('text', {x: at.x(t), y: at.y(f) - 8, 'text-anchor': 'middle',
                class: `line-name line-name-${kind}`}, words));
        };
        const labelsOnLines = svg('g');
        nameLine(graph.moistureLine, 'H2O', 'moisture');
        nameLine(graph.temperatureLine, 'TEMP', 'temperature');
        if (graph.co2 && graph.co2.flow !== null) {
            labelsOnLines.append(svg('text', {x: box.left + 8, y: at.y(graph.co2.flow) - 6, class: 'line-name line-name-co2'},
                `CO2: ${graph.co2.text}`));
        }
        lines.append(labelsOnLines);
        if (graph.intersection) {
            lines.append(svg('circle', {cx: at.x(graph.intersection.outdoorTemp), cy: at.y(graph.intersection.flow),
                r: 5, class: 'intersection-mark'}));
        }
        const frame = svg('rect', {x: box.left, y: box.top, width: box.right - box.left, height: box.bottom - box.top,
            class: 'plot-frame'});
        const guide = svg('line', {class: 'readout-guide', y1: box.top, y2: box.bottom, visibility: 'hidden'});
        picture.append(grid, frame, lines, labels, guide);
        // The drawing is made anew, unlike the tables: patched in place, a key that leaves the graph
        // as it was (1 and then 1.) changed nothing on the page but the field's own text, and
        // Chromium then put off showing that frame until the next key's.
        plot.replaceChildren(picture);
        showReadout();
    }
    function showFigures(graph) {
        showText(intersectionText, graph.intersection
            ? `${graph.intersection.flowText} ${graph.units.flow} at ${graph.intersection.outdoorTempText} ${graph.units.temperature} outdoors`
            : graph.graphText.join(' '));
        intersectionText.dataset.lines = graph.graphText.join('\n');
        const figures = graph.panel.flatMap((figure) => [
            element('dt', {}, `${figure.name} (${figure.unit})`), element('dd', {}, figure.text)]);
        if (graph.co2) figures.push(element('dt', {}, `CO2 flow (${graph.units.flow})`), element('dd', {}, graph.co2.text));
        showAs(panel, figures);
        showPerHead(graph.perHead, graph.units);
        showTable(graph.table || tableOf(graph.csv));
    }
    const perHeadPlaces = {intersection: 'At the intersection', coldest: 'Coldest end of the axis', mildest: 'Mildest end of the axis'};
    function showPerHead(figures, units) {
        if (!figures) {
            showAs(perHead, [element('p', {}, 'Per head figures need a number of animals: the heat of other animals is entered for the herd as a whole.')]);
            return;
        }
        const shown = element('table', {class: 'design-table', id: 'design-per-head-table'});
        shown.append(element('caption', {}, `Flow per head of ${figures.heads} animals, in ${figures.units.join(' and ')}, for each way of control`));
        const head = element('thead');
        const top = element('tr');
        top.append(element('th', {scope: 'col'}, `Outdoors (${units.temperature})`));
        for (const name of ['Temperature', 'Moisture', 'CO2']) {
            top.append(...figures.units.map((unit) => element('th', {scope: 'col'}, `${name} ${unit}`)));
        }
        head.append(top);
        const rows = element('tbody');
        for (const row of figures.rows) {
            const line = element('tr');
            line.dataset.where = row.where;
            line.append(element('th', {scope: 'row'}, `${perHeadPlaces[row.where]}: ${row.outdoorTemp}`));
            for (const flow of [row.temperature, row.moisture, row.co2]) {
                line.append(...figures.units.map((unit, at) => element('td', {}, flow ? flow[at] : '–')));
            }
            rows.append(line);
        }
        shown.append(head, rows);
        showAs(perHead, [shown]);
    }
    const columnNames = {outdoor_C: 'Outdoors (°C)', temperature_m3s: 'Temperature', moisture_m3s: 'Moisture',
        co2_m3s: 'CO2', herd_notice: 'What the graph says of the herd', outdoor_F: 'Outdoors (°F)',
        temperature_cfm: 'Temperature', moisture_cfm: 'Moisture', co2_cfm: 'CO2', herd_data: 'Herd data'};
    function showTable(numbers) {
        const head = element('tr');
        for (const name of numbers.header) head.append(element('th', {scope: 'col', 'data-name': name}, columnNames[name] || name));
        showAs(table.tHead, [head]);
        // The rows are many, and a key changes only their numbers: a row of as many cells as before
        // keeps them, and only the texts that differ are written (without a row made to compare).
        const body = table.tBodies[0];
        const lineOf = (row) => {
            const line = element('tr');
            row.forEach((value, column) => line.append(element(column === 0 ? 'th' : 'td', column === 0 ? {scope: 'row'} : {}, value)));
            return line;
        };
        numbers.rows.forEach((row, at) => {
            const line = body.rows[at];
            if (!line) {
                body.append(lineOf(row));
            } else if (line.cells.length !== row.length) {
                line.replaceWith(lineOf(row));
            } else {
                row.forEach((value, column) => showText(line.cells[column], value));
            }
        });
        while (body.rows.length > numbers.rows.length) body.lastChild.remove();
    }

    // The readout: the table's row nearest the outdoor temperature pointed at.
    function showReadout() {
        const guide = plot.querySelector('.readout-guide');
        if (!shownGraph || readAt === null || !shownGraph.table.rows.length) {
            if (guide) guide.setAttribute('visibility', 'hidden');
            return;
        }
        const rows = shownGraph.table.rows;
        readAt = Math.max(0, Math.min(rows.length - 1, readAt));
        // A table of CIGR's herd data leads with a field that names them; the flows follow the
        // outdoor temperature in either table.
        const first = shownGraph.table.header.findIndex((name) => name.startsWith('outdoor_'));
        const [outdoor, temperature, moisture, co2] = rows[readAt].slice(first);
        const {units} = shownGraph;
        const flow = (value) => (value === '' ? 'none' : `${value} ${units.flow}`);
        readout.textContent = `At ${outdoor} ${units.temperature} outdoors: temperature ${flow(temperature)}, moisture ${flow(moisture)}, CO2 ${flow(co2)}.`;
        const at = mapping(shownGraph.axes, plotBox());
        // The table's rows are a degree C apart from the axis' left end, whatever units they read in.
        const x = at.x(shownGraph.axes.tempMin + readAt);
        guide.setAttribute('x1', x);
        guide.setAttribute('x2', x);
        guide.setAttribute('visibility', 'visible');
    }
    function pointAt(event) {
        if (!shownGraph) return;
        const box = plotBox();
        const bounds = plot.getBoundingClientRect();
        const {tempMin, tempMax} = shownGraph.axes;
        const fraction = (event.clientX - bounds.left - box.left) / (box.right - box.left);
        readAt = Math.round(fraction * (tempMax - tempMin));
        showReadout();
    }
    plot.addEventListener('pointermove', pointAt);
    plot.addEventListener('pointerdown', pointAt);
    plot.addEventListener('keydown', (event) => {
        const steps = {ArrowLeft: -1, ArrowRight: 1, ArrowDown: -1, ArrowUp: 1, PageDown: -5, PageUp: 5};
        if (event.key === 'Home' || event.key === 'End') {
            readAt = event.key === 'Home' ? 0 : Infinity;
        } else if (event.key in steps) {
            readAt = (readAt === null ? 0 : readAt) + steps[event.key];
        } else {
            return;
        }
        event.preventDefault();
        showReadout();
    });

    // Every change of a field draws the graph again, or tells what keeps it from being drawn.
    function newsOf(result) {
        if (result.problems.length) {
            return result.problems.map((problem) => `${problem.field ? `${labelOf(problem.field)} ` : ''}${problem.reason}`).join('. ');
        }
        return `Graph drawn. ${intersectionText.textContent}`;
    }
    function redraw() {
        const result = askProgram('graph', typedDesign());
        showProblems(result.problems);
        if (!result.problems.length) {
            good = result;
            drawGraph(result.graph);
            showFigures(result.graph);
        }
        view.dataset.graphs = String(Number(view.dataset.graphs || 0) + 1);
        tellLater(newsOf(result));
        view.dispatchEvent(new CustomEvent('barnvent-design-drawn', {detail: result}));
        return result;
    }
    form.addEventListener('input', (event) => {
        if (event.target.name === 'design-kind') showKind();
        redraw();
    });
    form.addEventListener('submit', (event) => event.preventDefault());
    new ResizeObserver((entries) => {
        const width = entries[entries.length - 1].contentRect.width;
        if (width === plotWidth) return;
        plotWidth = width;
        if (shownGraph) drawGraph(shownGraph);
    }).observe(plot);

    function setStatus(text, fault) {
        status.textContent = text;
        status.classList.toggle('fault', Boolean(fault));
    }
    // A design read (from a file, or the PC screen's last graph) fills the form; one that cannot
    // be drawn is told and the form keeps its design.
    function openDesign(text, name) {
        const read = askProgram('read', {text, name});
        if (read.message) {
            setStatus(read.message, true);
            return false;
        }
        fillForm(read.texts);
        redraw();
        setStatus(name ? `${name} opened.` : '');
        return true;
    }

    function save(text, type, name) {
        const link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([text], {type}));
        link.download = name;
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    }
    document.getElementById('design-save').addEventListener('click', () => {
        if (good) save(good.design, 'application/json', 'barnvent-design.json');
    });
    document.getElementById('design-save-numbers').addEventListener('click', () => {
        if (good) save(good.graph.csv, 'text/csv', 'barnvent-graph.csv');
    });
    document.getElementById('design-open').addEventListener('click', () => designFile.click());
    const designLimit = 1 << 20;
    designFile.addEventListener('change', async () => {
        const file = designFile.files[0];
        designFile.value = '';
        if (!file) return;
        if (file.size > designLimit) {
            setStatus(`${file.name}: a design file is at most ${designLimit} bytes; this one is ${file.size}.`, true);
            return;
        }
        openDesign(await file.text(), file.name);
    });
    document.getElementById('design-to-pc').addEventListener('click', () => {
        if (!good) return;
        showView(false);
        window.barnventScreen.runDesign(good.design);
    });

    // The switch between the two views, and #design for the design view.
    function showView(design) {
        body.classList.toggle('design-shown', design);
        view.hidden = !design;
        switchButton.textContent = design ? 'PC screen' : 'Design';
        switchButton.setAttribute('aria-expanded', String(design));
        const hash = design ? '#design' : '';
        if (window.location.hash !== hash) history.replaceState(null, '', `${window.location.pathname}${window.location.search}${hash}`);
        if (design) {
            if (programReady && pcGraphNew) takePcGraph();
            if (shownGraph) drawGraph(shownGraph);
        } else {
            window.dispatchEvent(new Event('resize'));
        }
    }
    // A graph the PC screen drew opens in the design view as that design.
    function takePcGraph() {
        pcGraphNew = false;
        const last = askProgram('lastGraph');
        if (last.design) openDesign(last.design, '');
    }
    document.addEventListener('barnvent-graph-drawn', () => {
        pcGraphNew = true;
    });
    switchButton.addEventListener('click', () => {
        const design = view.hidden;
        showView(design);
        if (!design) window.barnventScreen.focus();
    });
    window.addEventListener('hashchange', () => showView(window.location.hash === '#design'));
    document.addEventListener('barnvent-program-ready', () => {
        programReady = true;
        buildForm(askProgram('fields'));
        redraw();
        if (!view.hidden && pcGraphNew) takePcGraph();
        view.dataset.state = 'ready';
    });
    showView(window.location.hash === '#design');

    // What the view's other parts (barnvent-units.js) work with: the program, the form's texts,
    // and the form built again in other units.
    window.barnventDesign = {
        ask: askProgram,
        typed: typedDesign,
        redraw,
        lastGood: () => good,
        rebuild(list, texts) {
            buildForm(list);
            fillForm(texts);
            redraw();
        },
    };
})();
