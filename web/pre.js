// Runs before the game's main(): the assets' folder and what SDL's browser audio expects to find.
// The save's folder and its copy in IndexedDB are save.js's.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.CITYLOOM_ASSETS = '/assets';
  // Keys reach the game while its canvas has the focus (a tap or Tab gives it), so Tab still moves
  // through the page instead of being swallowed by SDL everywhere.
  ENV.SDL_EMSCRIPTEN_KEYBOARD_ELEMENT = '#canvas';
  if (sessionStorage.getItem('cityloom-renderer') === 'software') ENV.CITYLOOM_RENDERER = 'software';
  // ?batch=0: every draw call on its own, as the page benchmark's measure of what batching saves.
  if (new URLSearchParams(location.search).get('batch') === '0') ENV.CITYLOOM_BATCH = '0';
});

// The canvas keeps what was drawn on it from one frame to the next (WebGL clears it after each frame
// otherwise): an idle board whose picture changes in a few places is drawn again only there, which a
// browser drawing WebGL in software pays for by the pixel. The game asks whether the context does.
(function () {
  var canvas = Module.canvas, getContext = canvas.getContext;
  canvas.getContext = function (type, attributes) {
    if (/webgl/.test(type)) attributes = Object.assign({}, attributes, { preserveDrawingBuffer: true });
    return getContext.call(canvas, type, attributes);
  };
})();

// Idle, the game asks to be called on a timer at its idle rate instead of on every animation frame
// (WindowApp's BrowserHost). Anything the player does brings the animation frames back at once, before
// the game's own handlers see it, so the game answers it in the next frame as it would at full rate.
(function () {
  var wake = function () {
    var loop = typeof Browser === 'object' ? Browser.mainLoop : null;
    if (!loop || !loop.scheduler || loop.timingMode !== 0) return; // paused, or on animation frames
    _emscripten_set_main_loop_timing(1, 1);
    // Started again: the timer's call due later is dropped, the next animation frame calls the game.
    Module.pauseMainLoop();
    Module.resumeMainLoop();
  };
  ['pointerdown', 'pointermove', 'pointerup', 'mousedown', 'mousemove', 'mouseup', 'touchstart', 'touchmove',
   'touchend', 'wheel', 'keydown', 'keyup', 'resize', 'focus', 'visibilitychange'].forEach(function (e) {
    window.addEventListener(e, wake, { capture: true, passive: true });
  });
})();

// A lost WebGL context takes every texture with it: the save is stored and the page starts again on
// SDL's software renderer (for the rest of this tab's session), so the board shows again.
Module.canvas.addEventListener('webglcontextlost', function (e) {
  e.preventDefault();
  if (Module.cityloomNotice)
    Module.cityloomNotice(Module.cityloomText('The graphics were reset; the game starts again…',
                                              '그래픽이 초기화되어 게임을 다시 시작합니다…'));
  if (Module.pauseMainLoop) Module.pauseMainLoop();
  var done = false;
  var again = function () {
    if (done) return;
    done = true;
    try { sessionStorage.setItem('cityloom-renderer', 'software'); } catch (ignored) {}
    location.reload();
  };
  if (Module.cityloomFlush) {
    Module.cityloomOnStored = again;
    Module.cityloomFlush();
  }
  setTimeout(again, 2000); // a write that does not land must not keep the board away
});

// SDL's browser audio asks for these, which this Emscripten only defines for its own SDL port: a
// suspended audio context resumes on the first touch or key, and C callbacks are called by pointer.
var autoResumeAudioContext = function (ctx) {
  var resume = function () {
    if (ctx && ctx.state === 'suspended') ctx.resume();
    if (!ctx || ctx.state === 'running') {
      ['keydown', 'mousedown', 'touchstart'].forEach(function (e) { document.removeEventListener(e, resume); });
    }
  };
  ['keydown', 'mousedown', 'touchstart'].forEach(function (e) { document.addEventListener(e, resume); });
};
var dynCall = function (sig, ptr, args) {
  var f = wasmTable.get(ptr);
  return args && args.length ? f.apply(null, args) : f();
};
