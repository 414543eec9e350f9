// The page around the show: its state for people and tests (window.scenotron), the
// setup form, the sound's way to Web Audio, and the files kept in the browser's
// storage. The program (scenotron.js) calls scenotronPage; the page calls the
// program's exported functions.
'use strict';

(function () {
  const canvas = document.getElementById('screen');
  const form = document.getElementById('setup');
  const statusLine = document.getElementById('status');
  const messageLine = document.getElementById('message');
  const startAgain = document.getElementById('start-again');

  const statusTexts = {
    form: '',
    loading: 'Loading the disk ...',
    show: '',
    captured: '',
    ended: '',
    cancelled: 'The show was cancelled.',
    failed: 'The show cannot run: the message below or the browser\'s console says why.',
  };

  // What tests and people may read: see the README's web section.
  const scenotron = {
    state: 'loading',
    frame: 0,
    tick: 0,
    pixels: readPixels,
    audio: recordedAudio,
  };
  window.scenotron = scenotron;

  // --- sound -------------------------------------------------------------------
  let context = null;    // the AudioContext, made in the first user gesture when there is one
  let worklet = null;    // the AudioWorkletNode, once its module has loaded
  let opening = 0;       // which opening the loading module belongs to
  let pending = [];      // chunks handed over before the worklet was there
  let played = 0;
  const recorded = [];

  function makeContext(rate) {
    try {
      context = new AudioContext({sampleRate: rate});
    } catch (error) {
      console.error('scenotron: Web Audio cannot be opened at ' + rate + ' Hz: ' + error.message);
      context = null;
    }
    return context;
  }

  // Browsers start sound only after a gesture: the form's OK, or any key or click.
  function resumeInGesture() {
    if (context !== null && context.state === 'suspended') context.resume();
  }
  window.addEventListener('pointerdown', resumeInGesture, true);
  window.addEventListener('keydown', resumeInGesture, true);

  function audioOpen(rate) {
    if (typeof AudioContext === 'undefined' || typeof AudioWorkletNode === 'undefined') return false;
    if (context !== null && context.sampleRate !== rate) {
      context.close();
      context = null;
    }
    if (context === null && makeContext(rate) === null) return false;
    if (!context.audioWorklet) return false;
    audioClose();
    const mine = ++opening;
    context.audioWorklet.addModule('audio_worklet.js').then(() => {
      if (mine !== opening) return;
      worklet = new AudioWorkletNode(context, 'scenotron-feed',
                                     {numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2]});
      worklet.port.onmessage = (event) => { if (mine === opening) played = event.data; };
      worklet.connect(context.destination);
      for (const chunk of pending) worklet.port.postMessage(chunk, [chunk.buffer]);
      pending = [];
    }).catch((error) => console.error('scenotron: the audio worklet cannot be loaded: ' + error));
    return true;
  }

  function audioPush(samples, keep) {
    const chunk = new Float32Array(samples);
    if (keep) recorded.push(chunk.slice());
    if (worklet !== null) {
      worklet.port.postMessage(chunk, [chunk.buffer]);
    } else {
      pending.push(chunk);
    }
  }

  function audioClose() {
    ++opening;
    if (worklet !== null) worklet.disconnect();
    worklet = null;
    pending = [];
    played = 0;
  }

  function recordedAudio() {
    let length = 0;
    for (const chunk of recorded) length += chunk.length;
    const all = new Float32Array(length);
    let at = 0;
    for (const chunk of recorded) {
      all.set(chunk, at);
      at += chunk.length;
    }
    return all;
  }

  // --- the canvas --------------------------------------------------------------
  // The frame on the canvas as RGBA bytes, top row first.
  function readPixels() {
    const gl = canvas.getContext('webgl2');
    if (gl === null) return new Uint8Array(0);
    const width = gl.drawingBufferWidth;
    const height = gl.drawingBufferHeight;
    const readBinding = gl.getParameter(gl.READ_FRAMEBUFFER_BINDING);
    const packBinding = gl.getParameter(gl.PIXEL_PACK_BUFFER_BINDING);
    gl.bindFramebuffer(gl.READ_FRAMEBUFFER, null);
    gl.bindBuffer(gl.PIXEL_PACK_BUFFER, null);
    gl.pixelStorei(gl.PACK_ALIGNMENT, 4);
    gl.pixelStorei(gl.PACK_ROW_LENGTH, 0);
    const bottomUp = new Uint8Array(width * height * 4);
    gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, bottomUp);
    gl.bindFramebuffer(gl.READ_FRAMEBUFFER, readBinding);
    gl.bindBuffer(gl.PIXEL_PACK_BUFFER, packBinding);
    const topDown = new Uint8Array(bottomUp.length);
    const row = width * 4;
    for (let y = 0; y < height; ++y) topDown.set(bottomUp.subarray((height - 1 - y) * row, (height - y) * row), y * row);
    return topDown;
  }

  // Asked for by the form's OK in its gesture, then again when the window opens: one
  // request at a time (a second would find the gesture used up and be refused).
  let fullscreenAsked = false;

  function fullscreen(on) {
    if (on && document.fullscreenElement !== canvas && !fullscreenAsked) {
      fullscreenAsked = true;
      canvas.requestFullscreen()
        .catch((error) => console.warn('scenotron: full screen refused: ' + error.message))
        .finally(() => { fullscreenAsked = false; });
    } else if (!on && document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    }
  }

  // --- state and messages ------------------------------------------------------
  let firstFrameLogged = false;

  function setState(state) {
    scenotron.state = state;
    document.body.dataset.state = state;
    form.hidden = state !== 'form';
    startAgain.hidden = state !== 'ended';
    statusLine.textContent = statusTexts[state] || '';
    if (state === 'form') document.getElementById('setup-ok').focus();
    if (state === 'show' || state === 'loading') canvas.focus();
    if (state === 'ended') startAgain.focus();
    if (state === 'loading') firstFrameLogged = false;
  }

  function framePresented(frames, tick) {
    scenotron.frame = frames;
    scenotron.tick = tick;
    if (!firstFrameLogged) {
      firstFrameLogged = true;
      console.log('scenotron: first frame of the show ' + Math.round(performance.now()) +
                  ' ms after the page began to load');
    }
  }

  function showMessage(caption, text) {
    messageLine.hidden = false;
    messageLine.textContent = caption + ': ' + text;
  }

  // --- the setup form ----------------------------------------------------------
  function fillSelect(select, entries, selected) {
    select.replaceChildren(...entries.map((text) => new Option(text, text)));
    if (selected >= 0 && selected < entries.length) select.selectedIndex = selected;
  }

  let pictureUrl = null;

  function showForm(modes, mode, devices, device, triple, windowed, pictureBytes) {
    fillSelect(document.getElementById('setup-mode'), modes, mode);
    fillSelect(document.getElementById('setup-device'), devices, device);
    document.getElementById('setup-triple').checked = triple;
    document.getElementById('setup-windowed').checked = windowed;
    const picture = document.getElementById('setup-picture');
    if (pictureUrl !== null) URL.revokeObjectURL(pictureUrl);
    pictureUrl = pictureBytes ? URL.createObjectURL(new Blob([pictureBytes], {type: 'image/bmp'})) : null;
    if (pictureUrl !== null) picture.src = pictureUrl; else picture.removeAttribute('src');
  }

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    if (scenotron.state !== 'form') return;
    if (context === null) makeContext(44100);  // in the gesture, so that the sound may start
    resumeInGesture();
    const windowed = document.getElementById('setup-windowed').checked;
    Module._scenotron_setup_ok(document.getElementById('setup-mode').selectedIndex,
                               document.getElementById('setup-device').selectedIndex,
                               document.getElementById('setup-triple').checked ? 1 : 0, windowed ? 1 : 0);
    if (!windowed) fullscreen(true);
  });
  document.getElementById('setup-cancel').addEventListener('click', () => {
    if (scenotron.state === 'form') Module._scenotron_setup_cancel();
  });
  // Enter is OK and Escape is Cancel while the form is up, wherever the focus is in it.
  document.addEventListener('keydown', (event) => {
    if (scenotron.state !== 'form') return;
    if (event.key === 'Enter') {
      event.preventDefault();
      form.requestSubmit();
    } else if (event.key === 'Escape') {
      event.preventDefault();
      Module._scenotron_setup_cancel();
    }
  });
  startAgain.addEventListener('click', () => {
    if (scenotron.state !== 'ended') return;
    messageLine.hidden = true;
    Module._scenotron_start_again();
  });

  // --- files kept in the browser's storage -------------------------------------
  const kept = new Set();
  const storageKey = (path) => 'scenotron:' + path;

  function keepFile(path, fs) {
    kept.add(path);
    let stored = null;
    try {
      stored = window.localStorage.getItem(storageKey(path));
    } catch (error) {
      return;  // no storage for this page: the file lives as long as the page
    }
    if (stored === null) return;
    try {
      const bytes = Uint8Array.from(atob(stored), (c) => c.charCodeAt(0));
      fs.mkdirTree(path.substring(0, path.lastIndexOf('/')) || '/');
      fs.writeFile(path, bytes);
    } catch (error) {
      console.warn('scenotron: the stored ' + path + ' cannot be restored (' + error.message + '); the data folder\'s is used');
    }
  }

  function storeKeptFiles(fs) {
    for (const path of kept) {
      try {
        if (!fs.analyzePath(path).exists) continue;
        let text = '';
        for (const byte of fs.readFile(path)) text += String.fromCharCode(byte);
        window.localStorage.setItem(storageKey(path), btoa(text));
      } catch (error) {
        console.warn('scenotron: ' + path + ' cannot be kept in the browser\'s storage: ' + error.message);
      }
    }
  }

  window.scenotronPage = {
    audioOpen, audioPush, audioClose, audioResume: resumeInGesture, audioPlayed: () => played,
    fullscreen, setState, framePresented, showMessage, showForm, keepFile, storeKeptFiles,
  };

  window.Module = {
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    onAbort: () => setState('failed'),
  };
})();
