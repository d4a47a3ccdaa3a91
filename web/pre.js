// Runs before the game's main(): the assets' folder, the save's folder on IndexedDB (loaded before
// main starts), the copy back after every commit, and what SDL's browser audio expects to find.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.CITYLOOM_ASSETS = '/assets';
  // ?batch=0: every draw call on its own, as the page benchmark's measure of what batching saves.
  if (new URLSearchParams(location.search).get('batch') === '0') ENV.CITYLOOM_BATCH = '0';
  var saveDir = '/home/web_user/.local/share/cityloom';
  FS.mkdirTree(saveDir);
  FS.mount(IDBFS, {}, saveDir);
  addRunDependency('cityloom-save');
  FS.syncfs(true, function (err) {
    if (err) console.error('cityloom: cannot read the save from IndexedDB:', err);
    removeRunDependency('cityloom-save');
  });
});

// One copy to IndexedDB at a time; a commit during a copy asks for another when it ends. IDBFS writes
// every changed file of the folder in one IndexedDB transaction, so the stored save is always one that
// a commit left.
(function () {
  var busy = false, again = false;
  Module.cityloomPersisted = 0;
  Module.cityloomPersistTimes = []; // ms of each copy, the last thousand
  Module.cityloomPersist = function () {
    if (busy) { again = true; return; }
    busy = true;
    var started = performance.now();
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.error('cityloom: cannot store the save in IndexedDB:', err);
      else {
        Module.cityloomPersisted++;
        Module.cityloomPersistMs = performance.now() - started;
        Module.cityloomPersistTimes.push(Module.cityloomPersistMs);
        if (Module.cityloomPersistTimes.length > 1000) Module.cityloomPersistTimes.shift();
      }
      if (again) { again = false; Module.cityloomPersist(); }
    });
  };
})();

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
