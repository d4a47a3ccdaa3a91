// Runs before the game's main(): the assets' folder and what SDL's browser audio expects to find.
// The save's folder and its copy in IndexedDB are save.js's.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.CITYLOOM_ASSETS = '/assets';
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
