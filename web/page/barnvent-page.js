// The page around barnvent's canvas: keys and buttons go into a queue that the program takes
// from when it wants a key; the program paints the canvas and tells the page what it did.
'use strict';

(() => {
    const width = 640;
    const height = 200;
    const cell = 8;
    const canvas = document.getElementById('screen');
    const context = canvas.getContext('2d', {alpha: false});
    const frame = document.getElementById('frame');
    const cursor = document.getElementById('cursor');
    const focusNote = document.getElementById('focus');
    const status = document.getElementById('status');
    const sessionFile = document.getElementById('session-file');
    const buttons = {
        breakKey: document.getElementById('break'),
        startAgain: document.getElementById('start-again'),
        savePicture: document.getElementById('save-picture'),
        saveNumbers: document.getElementById('save-numbers'),
        saveSession: document.getElementById('save-session'),
        playSession: document.getElementById('play-session'),
        print: document.getElementById('print'),
    };

    // What the user did, taken by the program in order; a Break goes to the front.
    const inputKind = {key: 1, startAgain: 2, playSession: 3};
    const inputs = [];
    let wakeProgram = null;
    const encoder = new TextEncoder();

    function queue(input, first) {
        if (first) inputs.unshift(input);
        else inputs.push(input);
        if (wakeProgram) {
            const wake = wakeProgram;
            wakeProgram = null;
            wake();
        }
    }
    function queueKey(text, first) {
        queue({kind: inputKind.key, bytes: encoder.encode(text)}, first);
    }

    // What the run has shown and taken so far.
    let keysTaken = 0;
    let record = [];
    let graphNumbers = null;
    let lastGraph = null;
    let sessionLimit = 1000000;
    let cursorAt = null;

    function setStatus(text, fault) {
        status.textContent = text;
        status.classList.toggle('fault', Boolean(fault));
    }

    // The screen the shape a PC's monitor gave it: the VGA card showed each of the 640x200 lines
    // twice (640x400), so each pixel is twice as tall as it is wide. It is drawn as large as the
    // window holds with the buttons and the program's state line still in view, in device pixels:
    // by a whole number where that fills nearly all the room, otherwise each device pixel shares
    // out the PC pixels it covers (showShared), so that every pixel of the PC looks the same at
    // any zoom and any device pixel ratio. The canvas #screen keeps the program's own pixels (Save
    // picture, the print copy) and the focus; #screen-view shows them.
    const view = document.getElementById('screen-view');
    const viewContext = view.getContext('2d', {alpha: false});
    const pixelHeight = 2;
    const wholeScaleFill = 0.9;
    let scaleX = 1;
    let scaleY = pixelHeight;
    function roomForScreen() {
        const style = getComputedStyle(document.body);
        const frameStyle = getComputedStyle(frame);
        const borders = (side) => parseFloat(frameStyle[`border${side}Width`]) || 0;
        const across = document.documentElement.clientWidth - parseFloat(style.marginLeft) - parseFloat(style.marginRight)
            - borders('Left') - borders('Right');
        const box = frame.getBoundingClientRect();
        const above = box.top + window.scrollY;
        const below = Math.max(0, status.getBoundingClientRect().bottom - box.bottom);
        const down = window.innerHeight - above - below - borders('Top') - borders('Bottom') - 4;
        return {across: Math.max(across, 64), down: Math.max(down, 40)};
    }
    function fitScreen() {
        const ratio = window.devicePixelRatio || 1;
        const room = roomForScreen();
        const allowed = Math.floor(Math.min(room.across, (room.down * width) / (height * pixelHeight)) * ratio);
        const whole = Math.floor(allowed / width);
        const useWhole = whole >= 1 && whole * width >= wholeScaleFill * allowed;
        const deviceWidth = useWhole ? whole * width : Math.max(allowed, 64);
        const deviceHeight = useWhole ? whole * height * pixelHeight : Math.round((deviceWidth * height * pixelHeight) / width);
        view.dataset.scaling = useWhole ? 'whole' : 'shared';
        if (view.width !== deviceWidth || view.height !== deviceHeight) {
            view.width = deviceWidth;
            view.height = deviceHeight;
        }
        const cssWidth = `${deviceWidth / ratio}px`;
        const cssHeight = `${deviceHeight / ratio}px`;
        for (const element of [canvas, view]) {
            element.style.width = cssWidth;
            element.style.height = cssHeight;
        }
        scaleX = deviceWidth / ratio / width;
        scaleY = deviceHeight / ratio / height;
        showScreen();
        placeCursor();
    }
    function showScreen() {
        if (view.dataset.scaling === 'whole') {
            viewContext.imageSmoothingEnabled = false;
            viewContext.drawImage(canvas, 0, 0, view.width, view.height);
        } else {
            showShared();
        }
    }
    // Between whole scales each device pixel takes the mean of the PC pixels it covers, by their
    // share of it: what sharp-bilinear (a whole-number scale, then one smooth step) tends to as its
    // whole scale grows. Sharp-bilinear itself through the canvas's smoothing still gave one-pixel
    // lines from 1.4 to 1.7 device pixels of light at 1.54 device pixels a PC pixel, and the
    // browsers' smoothing alone drops or doubles them; shared out, a line gives the same light
    // wherever it lies.
    // `shares` of one axis: for each device pixel the first PC pixel it covers, the next one, and
    // the share of the next one; a device pixel wider than a PC pixel (a phone held upright)
    // covers more, listed whole in `many`.
    let sharedAxes = null;
    function sharesOf(from, to) {
        const step = from / to;
        const first = new Int32Array(to);
        const next = new Float32Array(to);
        const many = [];
        for (let j = 0; j < to; ++j) {
            const low = j * step;
            const high = Math.min(from, (j + 1) * step);
            const parts = [];
            for (let i = Math.floor(low); i < Math.ceil(high); ++i) {
                parts.push([i, (Math.min(high, i + 1) - Math.max(low, i)) / step]);
            }
            first[j] = parts[0][0];
            next[j] = parts.length > 1 ? parts[1][1] : 0;
            many.push(parts.length > 2 ? parts : null);
        }
        return {first, next, many};
    }
    function blend(into, at, from, a, b, share, many, stride) {
        if (many) {
            for (let c = 0; c < 3; ++c) {
                let sum = 0;
                for (const [i, part] of many) sum += from[i * stride + c] * part;
                into[at + c] = sum;
            }
        } else if (share === 0) {
            into[at] = from[a];
            into[at + 1] = from[a + 1];
            into[at + 2] = from[a + 2];
        } else {
            const keep = 1 - share;
            into[at] = from[a] * keep + from[b] * share;
            into[at + 1] = from[a + 1] * keep + from[b + 1] * share;
            into[at + 2] = from[a + 2] * keep + from[b + 2] * share;
        }
    }
    function showShared() {
        const across = view.width;
        const down = view.height;
        if (!sharedAxes || sharedAxes.across.first.length !== across || sharedAxes.down.first.length !== down) {
            sharedAxes = {across: sharesOf(width, across), down: sharesOf(height, down),
                rows: new Uint8ClampedArray(across * height * 4), shown: viewContext.createImageData(across, down)};
        }
        const {rows, shown} = sharedAxes;
        const source = context.getImageData(0, 0, width, height).data;
        // Across first, on the PC's 200 rows; then down, where most device rows copy one row whole.
        const {first, next, many} = sharedAxes.across;
        for (let y = 0; y < height; ++y) {
            const rowAt = y * width * 4;
            for (let x = 0; x < across; ++x) {
                const a = rowAt + first[x] * 4;
                const list = many[x] && many[x].map(([i, part]) => [y * width + i, part]);
                blend(rows, (y * across + x) * 4, source, a, a + 4, next[x], list, 4);
                rows[(y * across + x) * 4 + 3] = 255;
            }
        }
        const rowLength = across * 4;
        const shares = sharedAxes.down;
        for (let y = 0; y < down; ++y) {
            const a = shares.first[y] * rowLength;
            const share = shares.next[y];
            const into = y * rowLength;
            if (shares.many[y]) {
                for (let x = 0; x < rowLength; x += 4) {
                    const list = shares.many[y].map(([i, part]) => [i * across + x / 4, part]);
                    blend(shown.data, into + x, rows, 0, 0, 0, list, 4);
                    shown.data[into + x + 3] = 255;
                }
            } else if (share === 0) {
                shown.data.set(rows.subarray(a, a + rowLength), into);
            } else {
                const keep = 1 - share;
                const b = a + rowLength;
                for (let x = 0; x < rowLength; ++x) shown.data[into + x] = rows[a + x] * keep + rows[b + x] * share;
            }
        }
        viewContext.putImageData(shown, 0, 0);
    }
    // A device pixel ratio that changes (zoom, a window moved to another monitor) refits the screen.
    function watchPixelRatio() {
        const ratio = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
        ratio.addEventListener('change', () => {
            fitScreen();
            watchPixelRatio();
        }, {once: true});
    }
    function placeCursor() {
        if (!cursorAt) {
            cursor.hidden = true;
            return;
        }
        // The PC's cursor: the two bottom pixel rows of its cell.
        cursor.hidden = false;
        cursor.style.left = `${(cursorAt.col - 1) * cell * scaleX}px`;
        cursor.style.top = `${((cursorAt.row - 1) * cell + 6) * scaleY}px`;
        cursor.style.width = `${cell * scaleX}px`;
        cursor.style.height = `${2 * scaleY}px`;
    }

    // The bell: a short tone and a flash of the frame.
    let audio = null;
    function ring() {
        frame.classList.add('bell');
        setTimeout(() => frame.classList.remove('bell'), 150);
        if (!audio && window.AudioContext) audio = new AudioContext();
        if (!audio || audio.state !== 'running') return;
        const tone = audio.createOscillator();
        const loudness = audio.createGain();
        tone.frequency.value = 800;
        loudness.gain.value = 0.08;
        tone.connect(loudness).connect(audio.destination);
        tone.start();
        tone.stop(audio.currentTime + 0.12);
    }

    function save(parts, type, name) {
        const link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob(parts, {type}));
        link.download = name;
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    }

    // The keys of the PC keyboard that have names, as a key script writes them.
    const namedKeys = {
        Enter: 'Enter', Backspace: 'Bksp', Escape: 'Esc', Tab: 'Tab',
        ArrowUp: 'Up', ArrowDown: 'Down', ArrowLeft: 'Left', ArrowRight: 'Right',
        Home: 'Home', End: 'End', PageUp: 'PgUp', PageDown: 'PgDn', Insert: 'Ins', Delete: 'Del',
    };
    for (let n = 1; n <= 12; ++n) namedKeys[`F${n}`] = `F${n}`;

    function scriptTextOf(event) {
        if (event.key === 'Cancel' || (event.ctrlKey && !event.altKey && (event.key === 'c' || event.key === 'C'))) {
            return '{Break}';
        }
        if (namedKeys[event.key]) return `{${namedKeys[event.key]}}`;
        // One character, typed without Ctrl or the Meta key (AltGr gives Ctrl and Alt together).
        const typed = [...event.key].length === 1 && !event.metaKey && (!event.ctrlKey || event.altKey);
        if (!typed) return null;
        return event.key === '{' ? '{{}' : event.key;
    }

    canvas.addEventListener('keydown', (event) => {
        if (event.isComposing) return;
        const text = scriptTextOf(event);
        if (text === null) return;
        event.preventDefault();
        if (!audio && window.AudioContext) audio = new AudioContext();
        queueKey(text, text === '{Break}');
    });
    canvas.addEventListener('focus', () => {
        frame.classList.add('focused');
        focusNote.classList.remove('lost');
        focusNote.textContent = 'The keyboard types into the screen.';
    });
    canvas.addEventListener('blur', () => {
        frame.classList.remove('focused');
        focusNote.classList.add('lost');
        focusNote.textContent = 'The keyboard is elsewhere: click the screen to type into it.';
    });
    canvas.addEventListener('mousedown', () => canvas.focus());

    function button(element, action) {
        element.addEventListener('click', () => {
            action();
            canvas.focus();
        });
    }
    button(buttons.breakKey, () => queueKey('{Break}', true));
    button(buttons.startAgain, () => queue({kind: inputKind.startAgain}, true));
    button(buttons.savePicture, () => canvas.toBlob((png) => save([png], 'image/png', 'barnvent-screen.png'), 'image/png'));
    button(buttons.saveNumbers, () => {
        if (graphNumbers !== null) save([graphNumbers], 'text/csv', 'barnvent-graph.csv');
    });
    button(buttons.saveSession, () => save([record.join('')], 'text/plain', 'barnvent-session.keys'));
    buttons.playSession.addEventListener('click', () => sessionFile.click());
    sessionFile.addEventListener('change', async () => {
        const file = sessionFile.files[0];
        sessionFile.value = '';
        canvas.focus();
        if (!file) return;
        // Beyond the limit the script is too long whatever follows; the program says so.
        const bytes = new Uint8Array(await file.slice(0, sessionLimit + 1).arrayBuffer());
        queue({kind: inputKind.playSession, bytes, name: file.name}, true);
    });
    button(buttons.print, () => {
        if (!lastGraph) return;
        // The printed copy: the graph black on white.
        const copy = document.getElementById('print-copy');
        const picture = new ImageData(width, height);
        for (let i = 0; i < picture.data.length; i += 4) {
            const shade = 255 - lastGraph[i];
            picture.data[i] = picture.data[i + 1] = picture.data[i + 2] = shade;
            picture.data[i + 3] = 255;
        }
        copy.getContext('2d').putImageData(picture, 0, 0);
        window.print();
    });

    const endings = {
        0: 'The program has ended. Start again runs it afresh from the title.',
        1: 'The program ended: the graph cannot be shown here.',
        255: 'The program was ended by Break. Start again runs it afresh from the title.',
    };

    // The calls of the program (web/page_calls.cpp).
    const page = {
        paint(rgba, graphics, col, row, shown) {
            const picture = new ImageData(width, height);
            picture.data.set(rgba);
            context.putImageData(picture, 0, 0);
            showScreen();
            if (graphics) lastGraph = picture.data;
            cursorAt = shown ? {col, row} : null;
            placeCursor();
            canvas.dataset.frames = String(Number(canvas.dataset.frames || 0) + 1);
        },
        takeInput() {
            return inputs.shift();
        },
        inputArrives() {
            if (inputs.length) return Promise.resolve();
            return new Promise((resolve) => {
                wakeProgram = resolve;
            });
        },
        // A turn for the page's own events and painting in the middle of a long session.
        nextTurn() {
            return new Promise((resolve) => {
                setTimeout(resolve, 0);
            });
        },
        ring,
        keyTaken(text) {
            record.push(text);
            canvas.dataset.keysTaken = String(++keysTaken);
        },
        graphDrawn(csv) {
            graphNumbers = csv;
            buttons.saveNumbers.disabled = false;
            buttons.print.disabled = false;
        },
        setSessionLimit(bytes) {
            sessionLimit = bytes;
        },
        runStarted() {
            keysTaken = 0;
            record = [];
            graphNumbers = null;
            lastGraph = null;
            buttons.saveNumbers.disabled = true;
            buttons.print.disabled = true;
            canvas.dataset.keysTaken = '0';
            canvas.dataset.state = 'running';
            setStatus('');
        },
        waitingForKey(waiting) {
            canvas.dataset.state = waiting ? 'waiting' : 'running';
        },
        programEnded(code) {
            canvas.dataset.state = 'ended';
            canvas.dataset.exitCode = String(code);
            cursorAt = null;
            placeCursor();
            setStatus(endings[code] || `The program ended (${code}).`);
        },
        showMessage(text) {
            setStatus(text, true);
        },
    };

    window.Module = {
        barnventPage: page,
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        onAbort: (what) => setStatus(`The program stopped: ${what}`, true),
    };
    window.addEventListener('resize', fitScreen);
    fitScreen();
    watchPixelRatio();
    canvas.focus();
})();
