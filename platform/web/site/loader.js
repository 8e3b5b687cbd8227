// Little Pie Baker's page: it lays the canvas out at 16:9 with bars, picks the WebAssembly build
// (SIMD where the browser has it), loads the data with a progress bar, passes touches, keys, the back
// gesture and hiding the page to the shell, keeps the saved folder in IndexedDB, and offers the test
// hooks (window.littlepie) that headless-browser tests drive.
//
// The address takes: ?test (fixed 1/60 s steps and the hooks), &seed=N, &size=WxH (the canvas backing
// store; else the drawn size times the pixel ratio, at most 1920 x 1080), &paused (tests: no step
// until steps()), &trace (the trace also on the console), &lang=de (a voice pack), &scene=PlayArea_1
// (a developer start, as --start-scene), &nosimd (the build without SIMD), &nosw (no service worker).
'use strict';

(function () {
  const kMaxWidth = 1920;
  const kMaxHeight = 1080;
  const kSaveFolder = '/save';
  // The smallest module that uses a SIMD instruction (i32.const 0; i8x16.splat).
  const kSimdProbe = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 8, 1, 6, 0,
                                     65, 0, 253, 15, 11]);

  const params = new URLSearchParams(window.location.search);
  const testing = params.has('test');
  // Outside tests the trace keeps the latest lines only, so a long afternoon of baking stays small.
  const kTraceLinesKept = 20000;
  const canvas = document.getElementById('game');
  const loading = document.getElementById('loading');
  const loadingFill = loading.querySelector('.loading-fill');
  const loadingText = loading.querySelector('.loading-text');

  // --- layout: platform/Letterbox.h's rule, in CSS pixels for the page and in pixels for the canvas

  function sixteenByNine(frameWidth, frameHeight) {
    const v = {x: 0, y: 0, width: 0, height: 0};
    if (frameWidth <= 0 || frameHeight <= 0) return v;
    if (frameWidth * 9 > frameHeight * 16) {
      v.height = frameHeight;
      v.width = Math.floor((frameHeight * 16 + 4) / 9);
    } else {
      v.width = frameWidth;
      v.height = Math.floor((frameWidth * 9 + 8) / 16);
    }
    v.width = Math.max(1, Math.min(v.width, frameWidth));
    v.height = Math.max(1, Math.min(v.height, frameHeight));
    v.x = Math.floor((frameWidth - v.width) / 2);
    v.y = Math.floor((frameHeight - v.height) / 2);
    return v;
  }

  function parseSize(text) {
    const m = /^(\d{1,4})x(\d{1,4})$/.exec(text || '');
    if (!m) return null;
    const width = Number(m[1]), height = Number(m[2]);
    return width >= 1 && height >= 1 && width <= 8192 && height <= 8192 ? {width, height} : null;
  }
  const fixedSize = parseSize(params.get('size'));
  if (params.has('size') && !fixedSize) console.warn('littlepie: ignoring size=' + params.get('size') + ' (it is WxH)');

  // Places the canvas and returns the backing store it should have.
  function layout() {
    const frameWidth = Math.max(1, Math.floor(window.innerWidth));
    const frameHeight = Math.max(1, Math.floor(window.innerHeight));
    const view = sixteenByNine(frameWidth, frameHeight);
    canvas.style.left = view.x + 'px';
    canvas.style.top = view.y + 'px';
    canvas.style.width = view.width + 'px';
    canvas.style.height = view.height + 'px';
    if (fixedSize) {
      const game = sixteenByNine(fixedSize.width, fixedSize.height);
      return {width: game.width, height: game.height};
    }
    const ratio = window.devicePixelRatio || 1;
    const backing = sixteenByNine(Math.round(view.width * ratio), Math.round(view.height * ratio));
    if (backing.width > kMaxWidth || backing.height > kMaxHeight) return {width: kMaxWidth, height: kMaxHeight};
    return {width: backing.width, height: backing.height};
  }

  let backing = layout();
  canvas.width = backing.width;
  canvas.height = backing.height;

  // --- the shell, once it runs

  let running = false;
  function shell(name, ...args) {
    const f = running && Module['_littlepie_' + name];
    return f ? f(...args) : undefined;
  }

  function relayout() {
    const next = layout();
    if (next.width === backing.width && next.height === backing.height) return;
    backing = next;
    shell('resize', backing.width, backing.height);
  }
  window.addEventListener('resize', relayout);
  window.addEventListener('orientationchange', relayout);
  // A window moved to a screen of another pixel ratio.
  (function watchRatio() {
    if (!window.matchMedia) return;
    const query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    const changed = () => {
      relayout();
      watchRatio();
    };
    if (query.addEventListener) query.addEventListener('change', changed, {once: true});
  })();

  // --- sound and host pages

  const audio = new window.LittlePieAudio();
  let held = false; // the goodbye card keeps the game waiting
  const pages = new window.LittlePiePages(document.getElementById('pages'), {
    gate: {
      reset: () => shell('gate_reset'),
      question: () => (running ? Module.UTF8ToString(shell('gate_question')) : ''),
      typed: () => (running ? Module.UTF8ToString(shell('gate_typed')) : ''),
      type: (digit) => shell('gate_type', digit),
      erase: () => shell('gate_erase'),
      submit: () => shell('gate_submit'),
      wrong: () => shell('gate_wrong') === 1,
    },
    snapshot: () => {
      try {
        return Module.FS.readFile(kSaveFolder + '/Image_Save.png');
      } catch (e) {
        return null;
      }
    },
  }, (hold) => {
    held = hold;
    updateAway();
  });

  // --- the saved folder (IndexedDB), read before the game starts and written after it saves

  let saving = false, saveAgain = false, saveTimer = 0;
  function saveNow() {
    if (saveTimer) {
      clearTimeout(saveTimer);
      saveTimer = 0;
    }
    if (!mounted) return;
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    Module.FS.syncfs(false, (error) => {
      saving = false;
      if (error) console.warn('littlepie: the saved folder could not be stored (' + error + ')');
      if (saveAgain) {
        saveAgain = false;
        saveNow();
      }
    });
  }
  function saveSoon() {
    if (!saveTimer) saveTimer = setTimeout(saveNow, 200);
  }

  let mounted = false;
  function mountSaveFolder() {
    const FS = Module.FS;
    try {
      FS.mkdir(kSaveFolder);
    } catch (e) {
      // There already.
    }
    const IDBFS = FS.filesystems && FS.filesystems.IDBFS;
    if (!IDBFS || !window.indexedDB) return;
    try {
      FS.mount(IDBFS, {}, kSaveFolder);
    } catch (e) {
      console.warn('littlepie: the saved folder stays in memory (' + e + ')');
      return;
    }
    mounted = true;
    Module.addRunDependency('littlepie-save');
    FS.syncfs(true, (error) => {
      if (error) console.warn('littlepie: the saved folder could not be read (' + error + ')');
      Module.removeRunDependency('littlepie-save');
    });
  }

  // --- loading

  function showProgress(fraction, text) {
    const percent = Math.round(Math.max(0, Math.min(1, fraction)) * 100);
    loadingFill.style.width = percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
    if (text) loadingText.textContent = text;
  }

  function showFailure(text) {
    loading.classList.remove('done');
    loading.classList.add('failed');
    loadingText.textContent = text;
  }

  function setStatus(text) {
    const m = /\((\d+)\/(\d+)\)/.exec(text || '');
    if (m && Number(m[2]) > 0) showProgress(0.05 + 0.9 * Number(m[1]) / Number(m[2]), 'Fetching the ingredients…');
  }

  // --- the test hooks

  const traceLines = [];
  let readyResolve;
  const ready = new Promise((resolve) => (readyResolve = resolve));
  let firstFrameMs = null;
  // What went onto the canvas so far: presents, rectangles and pixels.
  const presented = {frames: 0, rects: 0, pixels: 0};

  function firstFrame() {
    if (firstFrameMs !== null) return;
    firstFrameMs = performance.now();
    if (window.littlepie) window.littlepie.firstFrameMs = firstFrameMs;
    loading.classList.add('done');
    setTimeout(() => (loading.hidden = true), 400);
    readyResolve();
    registerWorker();
  }

  function installHooks() {
    const onlyInTests = (f) => (testing ? f : () => null);
    window.littlepie = {
      ready,
      firstFrameMs,
      build: simd ? 'simd' : 'plain',
      pause: onlyInTests(() => shell('set_stepping', 0)),
      resume: onlyInTests(() => shell('set_stepping', 1)),
      steps: onlyInTests((n) => shell('steps', Math.max(0, n | 0))),
      time: () => shell('time'),
      stepCount: () => shell('step_count'),
      trace: () => traceLines.slice(),
      surfaceSize: () => [shell('surface_width'), shell('surface_height')],
      timeFullRedraws: onlyInTests((n, drawOnly) => shell('time_full_redraws', Math.max(1, n | 0), drawOnly ? 0 : 1)),
      timeSteps: onlyInTests((n) => shell('time_steps', Math.max(1, n | 0))),
      // Resolves on the next animation frame, when the browser has handed over every input event
      // it holds back for frames (Chrome delivers touch and pointer moves that way).
      nextFrame: () => new Promise((resolve) => requestAnimationFrame(() => resolve(shell('step_count')))),
      presented: () => Object.assign({}, presented),
      audio: () => audio.describe(),
      pages: () => pages.page,
    };
  }

  // --- input

  function gesture() {
    audio.unlock();
    armBack();
  }

  function surfacePoint(e) {
    const rect = canvas.getBoundingClientRect();
    const width = shell('surface_width') || canvas.width, height = shell('surface_height') || canvas.height;
    return [(e.clientX - rect.left) * width / Math.max(rect.width, 1),
            (e.clientY - rect.top) * height / Math.max(rect.height, 1)];
  }

  const down = new Set();
  function sendPointer(phase, e) {
    const [x, y] = surfacePoint(e);
    shell('pointer', phase, e.pointerId, x, y);
  }

  canvas.addEventListener('pointerdown', (e) => {
    gesture();
    if (!running || pages.isOpen() || down.has(e.pointerId)) return;
    if (e.pointerType === 'mouse' && e.button !== 0) return;
    e.preventDefault();
    canvas.focus({preventScroll: true});
    // A drag that leaves the canvas still ends here.
    try {
      canvas.setPointerCapture(e.pointerId);
    } catch (error) {
      // The pointer is gone already.
    }
    down.add(e.pointerId);
    sendPointer(0, e);
  });
  canvas.addEventListener('pointermove', (e) => {
    if (!down.has(e.pointerId)) return;
    // Every position the finger passed, not only the last one of the frame.
    const all = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
    for (const one of all.length ? all : [e]) sendPointer(1, one);
  });
  canvas.addEventListener('pointerup', (e) => {
    if (!down.delete(e.pointerId)) return;
    sendPointer(2, e);
  });
  const cancel = (e) => {
    if (!down.delete(e.pointerId)) return;
    shell('pointer', 3, e.pointerId, 0, 0);
  };
  canvas.addEventListener('pointercancel', cancel);
  canvas.addEventListener('lostpointercapture', cancel);
  for (const type of ['contextmenu', 'selectstart', 'dragstart'])
    document.addEventListener(type, (e) => e.preventDefault());
  // Two-finger zoom in browsers that still offer it despite the viewport.
  document.addEventListener('gesturestart', (e) => e.preventDefault());

  const backKeys = new Set(['Escape', 'GoBack', 'BrowserBack']);
  window.addEventListener('keydown', (e) => {
    gesture();
    if (pages.isOpen()) {
      if (pages.key(e)) e.preventDefault();
      return;
    }
    if (backKeys.has(e.key)) {
      e.preventDefault();
      if (!e.repeat) shell('back');
    }
  });

  // The browser's back button or gesture is the device back key too. Browsers skip history entries
  // made without a touch, so the entry that catches it is made on the first one; while the goodbye
  // card shows, back leaves the page as usual.
  let backArmed = false;
  function armBack() {
    if (backArmed || !running) return;
    backArmed = true;
    history.pushState({littlepie: 'back'}, '');
  }
  window.addEventListener('popstate', () => {
    if (!backArmed) return;
    backArmed = false;
    if (pages.page === 'goodbye') return;
    if (pages.isOpen()) pages.back();
    else shell('back');
    armBack();
  });

  // A touch screen held upright shows the 16:9 kitchen as a thin strip: the page asks for the
  // tablet to be turned, and the game waits (silent) until it is.
  const upright = window.matchMedia('(orientation: portrait) and (pointer: coarse)');
  const turn = document.getElementById('turn');
  function isUpright() {
    return !testing && upright.matches;
  }
  function updateTurn() {
    turn.hidden = !isUpright();
    if (running) updateAway();
  }
  if (upright.addEventListener) upright.addEventListener('change', updateTurn);
  else if (upright.addListener) upright.addListener(updateTurn);
  updateTurn();

  // Hidden is the background: the game pauses, and so does the sound.
  let away = false;
  function updateAway() {
    const now = document.hidden || held || isUpright();
    audio.setAway(document.hidden || isUpright());
    if (document.hidden) {
      for (const id of down) shell('pointer', 3, id, 0, 0);
      down.clear();
      saveNow();
    }
    if (now === away) return;
    away = now;
    shell('background', away ? 1 : 0);
  }
  document.addEventListener('visibilitychange', updateAway);
  window.addEventListener('pagehide', saveNow);

  // --- offline: the service worker keeps this build once the game has shown

  function registerWorker() {
    if (!('serviceWorker' in navigator) || params.has('nosw') || window.location.protocol === 'file:') return;
    // The worker keeps the build and the voice pack this page uses, not the others.
    const worker = 'sw.js?build=' + (simd ? 'simd' : 'plain') + '&voice=' + encodeURIComponent(voice);
    setTimeout(() => navigator.serviceWorker.register(worker).catch((e) => {
      console.warn('littlepie: no offline play (' + e + ')');
    }), 1000);
  }

  // --- the voice pack: the address's, else the first of the browser's languages that has one;
  // only that one is fetched

  // "pt-BR" -> "pt"; '' when it is not a language tag.
  function languageCode(tag) {
    const m = /^([A-Za-z]{2,3})(?:[-_]|$)/.exec(tag || '');
    return m ? m[1].toLowerCase() : '';
  }

  function chosenVoice() {
    const voices = window.littlepieVoices || [];
    const asked = params.get('lang');
    if (asked) return voices.includes(asked) ? asked : '';
    if (testing) return '';
    for (const tag of navigator.languages || []) {
      const code = languageCode(tag);
      // English is the game's own voice.
      if (code === 'en') return '';
      if (voices.includes(code)) return code;
    }
    return '';
  }

  // --- start

  if (typeof WebAssembly !== 'object') {
    showFailure('This browser cannot run the game. Please try a newer one.');
    return;
  }
  let simd = false;
  try {
    simd = !params.has('nosimd') && WebAssembly.validate(kSimdProbe);
  } catch (e) {
    simd = false;
  }

  const args = ['--size=' + backing.width + 'x' + backing.height];
  if (testing) args.push('--test');
  if (params.has('trace')) args.push('--trace');
  if (params.has('paused')) args.push('--paused');
  if (params.has('seed')) args.push('--seed=' + params.get('seed'));
  if (params.get('scene')) args.push('--start-scene=' + params.get('scene'));
  // The voice pack is chosen here, once: the shell speaks the one it is given (and says so when an
  // asked-for one is not there).
  const voice = chosenVoice();
  if (params.get('lang')) args.push('--lang=' + params.get('lang'));
  else if (voice) args.push('--lang=' + voice);

  const Module = window.Module = {
    canvas,
    arguments: args,
    // Every file is beside the page, whatever folder the site is served from.
    locateFile: (path) => path,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus,
    preRun: [mountSaveFolder],
    onRuntimeInitialized: () => {
      running = true;
      installHooks();
      showProgress(1, 'Into the kitchen!');
    },
    postRun: [() => {
      // The shell runs. A window resized while it loaded gets its size now, and a tablet held
      // upright keeps it waiting.
      relayout();
      updateTurn();
      if (params.has('paused') && testing) {
        loading.classList.add('done');
        setTimeout(() => (loading.hidden = true), 400);
        readyResolve();
      }
    }],
    onAbort: (what) => showFailure('Oh no, the oven would not start (' + what + '). Please reload the page.'),
    littlepieTrace: (line) => {
      traceLines.push(line);
      if (!testing && traceLines.length > kTraceLinesKept) traceLines.splice(0, kTraceLinesKept / 2);
    },
    littlepiePresented: (rects, pixels) => {
      presented.frames += 1;
      presented.rects += rects;
      presented.pixels += pixels;
      firstFrame();
    },
    littlepieSaved: saveSoon,
    littlepieAudio: audio,
    littlepiePages: pages,
  };

  showProgress(0.02, 'Warming up the oven…');
  // The data first (it registers itself with the module), then the program; in this order.
  const files = ['assets.js'];
  if (voice) files.push('voice-' + voice + '.js');
  files.push(simd ? 'littlepie-simd.js' : 'littlepie.js');
  for (const file of files) {
    const script = document.createElement('script');
    script.src = file;
    script.async = false;
    script.onerror = () => showFailure('The kitchen could not be fetched. Please check the connection and reload.');
    document.body.appendChild(script);
  }
})();
