// Starts the game on this page: checks for WebGL 2, downloads the module with a progress bar,
// mounts the save folder on IndexedDB, and hands the canvas to the game. Exposes window.drivein
// for the page's own checks (the browser test).
'use strict';

(function () {
  // Where the game keeps its saves: its data folder under the module's HOME.
  const SAVE_DIR = '/home/web_user/.local/share/drivein';

  const loading = document.getElementById('loading');
  const fill = loading.querySelector('.fill');
  const bar = loading.querySelector('.bar');
  const status = loading.querySelector('.status');
  const canvas = document.getElementById('canvas');

  function showMessage(text) {
    const message = document.getElementById('message');
    message.querySelector('.text').textContent = text;
    message.hidden = false;
    loading.hidden = true;
  }

  function setProgress(fraction, text) {
    const percent = Math.round(Math.max(0, Math.min(1, fraction)) * 100);
    fill.style.width = percent + '%';
    bar.setAttribute('aria-valuenow', String(percent));
    if (text) status.textContent = text;
  }

  function hasWebGl2() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (error) {
      return false;
    }
  }

  // Downloads a file, reporting the share of its bytes received (the module's own loader would
  // tell nothing until the whole of it is in).
  async function download(name, onProgress) {
    const response = await fetch(name);
    if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
    const expected = Number(response.headers.get('Content-Length')) || 0;
    const reader = response.body.getReader();
    const chunks = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      received += value.length;
      if (expected > 0) onProgress(received / expected);
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes.buffer;
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error(src + ' could not be loaded'));
      document.body.appendChild(script);
    });
  }

  // Saves written by earlier visits come back from IndexedDB before the game opens its store.
  function mountSaves(module) {
    const fs = module.FS;
    fs.mkdirTree(SAVE_DIR);
    fs.mount(fs.filesystems.IDBFS, {}, SAVE_DIR);
    module.addRunDependency('saves');
    fs.syncfs(true, (error) => {
      if (error) console.error('drivein: the saves could not be read from IndexedDB', error);
      module.removeRunDependency('saves');
    });
  }

  let saved = null;
  function nextSave() {
    if (!saved) {
      saved = new Promise((resolve) => { window.Module.onSaved = () => { saved = null; resolve(); }; });
    }
    return saved;
  }

  // The page's own hooks: the game's state as the module reports it, and the paths a phone
  // takes when the page is hidden and shown.
  window.drivein = {
    // Milliseconds since navigation: the downloads done, main started, the first frame run
    // (which takes input).
    downloadedAt: null,
    startedAt: null,
    interactiveAt: null,
    ready: null,
    state() {
      const module = window.Module;
      return JSON.parse(module.UTF8ToString(module._drivein_web_state()));
    },
    hide() {
      const done = nextSave();
      window.Module._drivein_web_hidden(1);
      return done;
    },
    show() {
      window.Module._drivein_web_hidden(0);
    },
  };

  async function start() {
    if (!hasWebGl2()) {
      showMessage('Starlight Drive-In needs WebGL 2, which this browser does not offer. ' +
                  'Try a recent Chrome, Firefox or Safari, and check that hardware ' +
                  'acceleration is turned on.');
      return;
    }
    const wasm = await download('drivein.wasm', (fraction) => {
      setProgress(fraction * 0.9, 'Loading… ' + Math.round(fraction * 100) + '%');
    });
    window.drivein.downloadedAt = performance.now();
    setProgress(0.9, 'Opening the gates…');
    let firstFrame;
    window.drivein.ready = new Promise((resolve) => { firstFrame = resolve; });
    window.Module = {
      canvas,
      arguments: [],
      wasmBinary: wasm,
      preRun: [() => mountSaves(window.Module)],
      onRuntimeInitialized() {
        window.drivein.startedAt = performance.now();
      },
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onFirstFrame() {
        window.drivein.interactiveAt = performance.now();
        setProgress(1);
        loading.classList.add('done');
        firstFrame();
      },
      onQuit() {
        showMessage('The drive-in is closed for tonight. Reload the page to play again.');
      },
      onAbort(reason) {
        showMessage('Something went wrong and the game stopped (' + reason + '). ' +
                    'Reload the page to try again.');
      },
    };
    await loadScript('drivein.js');
  }

  start().catch((error) => {
    console.error(error);
    showMessage('The game could not be loaded: ' + error.message + '. Reload the page to try again.');
  });
})();
