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
    let scale = 1;
    let keysTaken = 0;
    let record = [];
    let graphNumbers = null;
    let sessionLimit = 1000000;
    let cursorAt = null;

    function setStatus(text, fault) {
        status.textContent = text;
        status.classList.toggle('fault', Boolean(fault));
    }

    // The screen scaled by the largest whole number that fits the window: its width, and its
    // height less the room the page's own lines take.
    function fitScreen() {
        const across = Math.floor((document.documentElement.clientWidth - 22) / width);
        const down = Math.floor((window.innerHeight - 200) / height);
        scale = Math.max(1, Math.min(across, down));
        canvas.style.width = `${width * scale}px`;
        canvas.style.height = `${height * scale}px`;
        placeCursor();
    }
    function placeCursor() {
        if (!cursorAt) {
            cursor.hidden = true;
            return;
        }
        // The PC's cursor: the two bottom pixel rows of its cell.
        cursor.hidden = false;
        cursor.style.left = `${(cursorAt.col - 1) * cell * scale}px`;
        cursor.style.top = `${((cursorAt.row - 1) * cell + 6) * scale}px`;
        cursor.style.width = `${cell * scale}px`;
        cursor.style.height = `${2 * scale}px`;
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
    button(buttons.startAgain, () => askBeforeLosingRun('Start again', () => {
        queue({kind: inputKind.startAgain}, true);
        canvas.focus();
    }));
    button(buttons.savePicture, () => canvas.toBlob((png) => save([png], 'image/png', 'barnvent-screen.png'), 'image/png'));
    button(buttons.saveNumbers, () => {
        if (graphNumbers !== null) save([graphNumbers], 'text/csv', 'barnvent-graph.csv');
    });
    function saveSession() {
        if (record.length === 0) {
            setStatus('No keys have been typed in this run yet: there is no session to save.');
            return;
        }
        save([record.join('')], 'text/plain', 'barnvent-session.keys');
    }
    button(buttons.saveSession, saveSession);
    buttons.playSession.addEventListener('click', () => askBeforeLosingRun('Playing a session', () => sessionFile.click()));
    sessionFile.addEventListener('change', async () => {
        const file = sessionFile.files[0];
        sessionFile.value = '';
        canvas.focus();
        if (!file) return;
        // Beyond the limit the script is too long whatever follows; the program says so.
        const bytes = new Uint8Array(await file.slice(0, sessionLimit + 1).arrayBuffer());
        queue({kind: inputKind.playSession, bytes, name: file.name}, true);
    });
    button(buttons.print, printScreen);

    // The browser's print, however it was asked for (Print, Ctrl+P, the browser's menu, PrtSc),
    // prints the screen as it is now: the graph black on white, a text screen as its text.
    const printCopy = document.getElementById('print-copy');
    const printContext = printCopy.getContext('2d', {alpha: false});
    const printText = document.getElementById('print-text');
    let shownText = '';
    let shownGraphics = false;
    // Kept with every screen painted, so that no way of printing can find an earlier screen; the
    // graph is the screen's picture turned over by a difference from white (255 - each shade).
    function buildPrintCopy() {
        printCopy.hidden = !shownGraphics;
        printText.hidden = shownGraphics;
        if (!shownGraphics) {
            printText.textContent = shownText.split('\n').map((row) => row.trimEnd()).join('\n').trimEnd();
            return;
        }
        printText.textContent = '';
        printContext.globalCompositeOperation = 'copy';
        printContext.drawImage(canvas, 0, 0);
        printContext.globalCompositeOperation = 'difference';
        printContext.fillStyle = '#fff';
        printContext.fillRect(0, 0, width, height);
        printContext.globalCompositeOperation = 'source-over';
    }
    function printScreen() {
        buildPrintCopy();
        window.print();
    }
    // Laid out for print the screen is hidden, and a hidden element loses the focus: the screen
    // gets it back once printing is over.
    let typingBeforePrint = false;
    function startPrinting() {
        typingBeforePrint = typingBeforePrint || document.activeElement === canvas;
        buildPrintCopy();
    }
    function endPrinting() {
        if (typingBeforePrint) canvas.focus();
        typingBeforePrint = false;
    }
    window.addEventListener('beforeprint', startPrinting);
    window.addEventListener('afterprint', endPrinting);
    window.matchMedia('print').addEventListener('change', (media) => {
        if (media.matches) startPrinting();
        else endPrinting();
    });
    // The title's "Use <PrtSc> to Obtain a Printed Copy": where the browser passes the key on,
    // it prints. Some systems send only its release, so that is the one heard.
    window.addEventListener('keyup', (event) => {
        if (event.key !== 'PrintScreen') return;
        event.preventDefault();
        printScreen();
    });

    // A run with keys is not lost without a word: leaving the page asks first, and Start again
    // and Play a session say what goes and offer to save the session.
    const leaveRun = document.getElementById('leave-run');
    const leaveRunText = document.getElementById('leave-run-text');
    let leaveRunGoOn = null;
    function runHasKeys() {
        return keysTaken > 0;
    }
    function askBeforeLosingRun(what, goOn) {
        if (!runHasKeys()) {
            goOn();
            return;
        }
        const keys = keysTaken === 1 ? 'the 1 key' : `the ${keysTaken} keys`;
        leaveRunText.textContent = `${what} ends this run: ${keys} it has taken and its screens are lost unless you save the session first.`;
        leaveRunGoOn = goOn;
        leaveRun.showModal();
    }
    for (const answer of leaveRun.querySelectorAll('button')) {
        answer.addEventListener('click', () => leaveRun.close(answer.value));
    }
    leaveRun.addEventListener('close', () => {
        const goOn = leaveRunGoOn;
        leaveRunGoOn = null;
        const answer = leaveRun.returnValue;
        leaveRun.returnValue = '';
        if (answer === 'save') saveSession();
        if ((answer === 'save' || answer === 'discard') && goOn) goOn();
        else canvas.focus();
    });
    window.addEventListener('beforeunload', (event) => {
        if (!runHasKeys()) return;
        event.preventDefault();
        event.returnValue = '';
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
            shownGraphics = graphics;
            buildPrintCopy();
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
        },
        setSessionLimit(bytes) {
            sessionLimit = bytes;
        },
        runStarted() {
            keysTaken = 0;
            record = [];
            graphNumbers = null;
            buttons.saveNumbers.disabled = true;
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
        screenText(rows) {
            shownText = rows;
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
    canvas.focus();
})();
