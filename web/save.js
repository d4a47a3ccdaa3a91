// The save's folder in the page: a folder in memory that the game's SQLite writes, mirrored into
// IndexedDB by this script (not by IDBFS, whose errors leave its sync busy for good).
//
// Each file is kept in IndexedDB as 4 KB chunks. After a commit the folder is compared with what was
// last stored and only the changed chunks are written, all files in one transaction, so what is stored
// is always the folder as one commit left it. A write goes out 40 ms after a commit and at once when
// the page is hidden or closed. A failed or silent transaction is retried with a growing pause and
// never keeps later writes waiting; the game's warning bar says so meanwhile (cityloomSaveFailing).
//
// One tab plays a save at a time: the tab holds a Web Lock for its life. A second tab waits with
// "Cityloom is open in another tab" and a button that takes the save over; the first tab then writes
// what it holds, stops writing, and says so.
Module.preRun = Module.preRun || [];
(function () {
  var saveDir = '/home/web_user/.local/share/cityloom';
  var dbName = 'cityloom-save';
  var lockName = 'cityloom-save';
  var chunkSize = 4096;
  var debounceMs = 40;
  var stallMs = 10000; // a transaction that neither completes nor fails in this time has failed

  var db = null;       // the IndexedDB database, null while storage is unavailable
  var stored = {};     // path -> Uint8Array as last stored
  var timer = 0, busy = false, again = false, failures = 0, stopped = false;

  Module.cityloomPersisted = 0;  // transactions stored
  Module.cityloomPersistTimes = []; // ms of each, the last thousand
  Module.cityloomStoredBytes = 0; // chunk bytes written since the page started
  Module.cityloomSaveFailing = false;
  Module.cityloomStorage = 'pending'; // 'ok', 'blocked' (nothing kept), 'elsewhere' (another tab saves)

  var T = function (english, hangul) { return Module.cityloomText ? Module.cityloomText(english, hangul) : english; };
  function say(text, action, label) { if (Module.cityloomNotice) Module.cityloomNotice(text, action, label); }

  function files() {
    var out = {};
    (function walk(dir) {
      FS.readdir(dir).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name, st = FS.stat(path);
        if (FS.isDir(st.mode)) walk(path);
        else if (FS.isFile(st.mode)) out[path.slice(saveDir.length + 1)] = FS.readFile(path);
      });
    })(saveDir);
    return out;
  }

  function sameChunk(a, b, from, to) {
    if (!b || b.length < to) return false;
    for (var i = from; i < to; i++) if (a[i] !== b[i]) return false;
    return true;
  }

  // One transaction with every changed chunk; `done(ok)` once it has completed or failed.
  function write(done) {
    var now = files(), tx, finished = false;
    var finish = function (ok, why) {
      if (finished) return;
      finished = true;
      clearTimeout(watch);
      done(ok, why, now);
    };
    var watch = setTimeout(function () { finish(false, 'no answer from IndexedDB'); }, stallMs);
    try {
      tx = db.transaction(['files', 'chunks'], 'readwrite');
      var fileStore = tx.objectStore('files'), chunkStore = tx.objectStore('chunks');
      Object.keys(now).forEach(function (path) {
        var data = now[path], old = stored[path], count = Math.ceil(data.length / chunkSize);
        for (var k = 0; k < count; k++) {
          var from = k * chunkSize, to = Math.min(data.length, from + chunkSize);
          if (old && to - from === Math.min(old.length - from, chunkSize) && sameChunk(data, old, from, to)) continue;
          chunkStore.put(data.slice(from, to), [path, k]);
          Module.cityloomStoredBytes += to - from;
        }
        if (!old || old.length !== data.length) {
          fileStore.put({ size: data.length }, path);
          if (old && old.length > data.length)
            chunkStore.delete(IDBKeyRange.bound([path, count], [path, Infinity]));
        }
      });
      Object.keys(stored).forEach(function (path) {
        if (now[path]) return;
        fileStore.delete(path);
        chunkStore.delete(IDBKeyRange.bound([path, 0], [path, Infinity]));
      });
      tx.oncomplete = function () { finish(true); };
      tx.onabort = function () { finish(false, tx.error ? tx.error.name : 'the transaction was aborted'); };
      tx.onerror = function (e) { e.preventDefault(); };
    } catch (e) {
      try { if (tx) tx.abort(); } catch (ignored) {}
      finish(false, e && e.name ? e.name : String(e));
    }
  }

  function flush() {
    clearTimeout(timer);
    timer = 0;
    if (!db || stopped) return;
    if (busy) { again = true; return; }
    busy = true;
    var started = performance.now();
    write(function (ok, why, now) {
      busy = false;
      if (ok) {
        stored = now;
        Module.cityloomPersisted++;
        Module.cityloomPersistMs = performance.now() - started;
        Module.cityloomPersistTimes.push(Module.cityloomPersistMs);
        if (Module.cityloomPersistTimes.length > 1000) Module.cityloomPersistTimes.shift();
        if (failures) console.info('cityloom: the save is stored again after ' + failures + ' failed writes');
        failures = 0;
        Module.cityloomSaveFailing = false;
        // Those waiting for the save to be stored (a take-over, a restart) hear of it once nothing is left.
        if (again) { again = false; flush(); return; }
        if (Module.cityloomOnStored) Module.cityloomOnStored();
        return;
      }
      // Kept as it was stored: the next write compares with that and carries every change since.
      failures++;
      Module.cityloomSaveFailing = true;
      if (failures === 1) console.error('cityloom: cannot store the save in IndexedDB (' + why + '); retrying');
      again = false;
      timer = setTimeout(flush, Math.min(250 * Math.pow(2, failures - 1), 5000));
    });
  }

  // After every commit of the game's store.
  Module.cityloomPersist = function () {
    if (!timer && !busy) timer = setTimeout(flush, debounceMs);
    else if (busy) again = true;
  };
  Module.cityloomFlush = flush;
  var hidden = function () { if (document.visibilityState === 'hidden' || this === window) flush(); };
  document.addEventListener('visibilitychange', hidden);
  window.addEventListener('pagehide', hidden);

  function openDb(then) {
    var request;
    try {
      request = indexedDB.open(dbName, 1);
    } catch (e) {
      return then(null, e);
    }
    request.onupgradeneeded = function () {
      request.result.createObjectStore('files');
      request.result.createObjectStore('chunks');
    };
    request.onsuccess = function () { then(request.result); };
    request.onerror = function (e) { e.preventDefault(); then(null, request.error); };
    request.onblocked = function () { then(null, new Error('blocked by an older page')); };
  }

  // The stored folder into memory; `then(count)` with the number of files found.
  function load(then) {
    var tx, sizes = {}, chunks = [], keys = [];
    try {
      tx = db.transaction(['files', 'chunks'], 'readonly');
    } catch (e) {
      return then(-1, e);
    }
    var fileStore = tx.objectStore('files');
    fileStore.getAllKeys().onsuccess = function (e) {
      var names = e.target.result;
      fileStore.getAll().onsuccess = function (e2) {
        e2.target.result.forEach(function (meta, i) { sizes[names[i]] = meta.size; });
      };
    };
    var chunkStore = tx.objectStore('chunks');
    chunkStore.getAllKeys().onsuccess = function (e) { keys = e.target.result; };
    chunkStore.getAll().onsuccess = function (e) { chunks = e.target.result; };
    tx.oncomplete = function () {
      var data = {};
      Object.keys(sizes).forEach(function (path) { data[path] = new Uint8Array(sizes[path]); });
      keys.forEach(function (key, i) {
        var file = data[key[0]];
        if (file) file.set(chunks[i].subarray(0, Math.max(0, file.length - key[1] * chunkSize)), key[1] * chunkSize);
      });
      Object.keys(data).forEach(function (path) {
        var full = saveDir + '/' + path;
        FS.mkdirTree(full.slice(0, full.lastIndexOf('/')));
        FS.writeFile(full, data[path]);
      });
      stored = data;
      then(Object.keys(data).length);
    };
    tx.onabort = function () { then(-1, tx.error); };
  }

  // A save the page kept with IDBFS before this script: read once, then stored the new way.
  function fromIdbfs(then) {
    FS.mount(IDBFS, {}, saveDir);
    FS.syncfs(true, function (err) {
      if (err) console.warn('cityloom: no save kept the old way could be read:', err);
      then();
    });
  }

  function askToKeep() {
    if (navigator.storage && navigator.storage.persist)
      navigator.storage.persist().then(function (kept) { Module.cityloomPersistent = kept; }, function () {});
  }

  function start(ready) {
    openDb(function (opened, why) {
      if (!opened) {
        Module.cityloomStorage = 'blocked';
        console.warn('cityloom: no storage for the save:', why && why.name ? why.name : why);
        sticky = T('This browser keeps no site data here: progress will not be kept. Export the save to keep it.',
                   '이 브라우저는 사이트 데이터를 보관하지 않습니다: 진행 상황이 저장되지 않습니다. 저장을 내보내 보관하세요.');
        say(sticky, exportNow, T('Export save', '저장 내보내기'));
        return ready();
      }
      db = opened;
      db.onversionchange = function () { db.close(); db = null; };
      load(function (count, why) {
        if (count < 0) {
          // Never written over: a new save stored now would replace the one that could not be read.
          console.error('cityloom: cannot read the save from IndexedDB:', why);
          db = null;
          Module.cityloomStorage = 'blocked';
          sticky = T('The save could not be read: this session\'s progress will not be kept. Reload the page to try again.',
                     '저장을 읽지 못했습니다: 이번 진행 상황은 저장되지 않습니다. 페이지를 새로 고쳐 다시 시도해 주세요.');
          say(sticky, exportNow, T('Export save', '저장 내보내기'));
          return ready();
        }
        Module.cityloomStorage = 'ok';
        askToKeep();
        if (count !== 0) return ready();
        fromIdbfs(function () { ready(); flush(); });
      });
    });
  }

  // The first tab, told another tab takes over: what it holds is stored, then it stops writing.
  function giveUp(release) {
    var end = function () {
      if (stopped) return;
      stopped = true;
      Module.cityloomStorage = 'elsewhere';
      sticky = T('Cityloom is now open in another tab; this tab no longer saves.',
                 'Cityloom이 다른 탭에서 열렸습니다. 이 탭은 더 이상 저장하지 않습니다.');
      say(sticky);
      if (Module.pauseMainLoop) Module.pauseMainLoop();
      if (release) release();
    };
    if (!db || busy || timer) {
      Module.cityloomOnStored = function () { Module.cityloomOnStored = null; end(); };
      flush();
      setTimeout(end, 3000); // a write that never lands must not keep the other tab waiting
    } else {
      end();
    }
  }

  // The save as a file, from the options window: the export in the format of the desktop's --export
  // as a download; an import from a file picker, checked and stored, after which the page starts again
  // on it (the running game holds the old values).
  var sticky = '';
  var exportNow = function () { Module.cityloomExport(); };
  var flash = function (text) {
    say(text);
    setTimeout(function () {
      if (Module.cityloomStorage === 'blocked') say(sticky, exportNow, T('Export save', '저장 내보내기'));
      else say(sticky);
    }, 6000);
  };
  var call = function (name, path) {
    var p = Module.ccall(name, 'number', ['string'], [path]);
    var text = UTF8ToString(p);
    Module._free(p);
    return text;
  };
  Module.cityloomExport = function () {
    var path = '/tmp/cityloom-export.txt';
    var error = call('cityloom_export', path);
    if (error) return flash(T('The save could not be exported: ', '저장을 내보내지 못했습니다: ') + error);
    var data = FS.readFile(path);
    FS.unlink(path);
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([data], { type: 'text/plain' }));
    link.download = 'cityloom-save-' + new Date().toISOString().slice(0, 10) + '.txt';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  };
  Module.cityloomImport = function () {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.txt,text/plain';
    input.hidden = true;
    document.body.appendChild(input);
    input.onchange = function () {
      var file = input.files[0];
      input.remove();
      if (!file) return;
      if (!db) return flash(T('This browser keeps no site data here, so an imported save cannot be kept.',
                              '이 브라우저는 사이트 데이터를 보관하지 않아 가져온 저장을 보관할 수 없습니다.'));
      file.arrayBuffer().then(function (bytes) {
        var path = '/tmp/cityloom-import.txt';
        FS.writeFile(path, new Uint8Array(bytes));
        if (Module.pauseMainLoop) Module.pauseMainLoop();
        var error = call('cityloom_import', path);
        FS.unlink(path);
        if (error) {
          if (Module.resumeMainLoop) Module.resumeMainLoop();
          return flash(T('Not imported: ' + error + '. The save is unchanged.',
                         '가져오지 않았습니다 (' + error + '). 저장은 그대로입니다.'));
        }
        say(T('The save is imported; the game starts again…', '저장을 가져왔습니다. 게임을 다시 시작합니다…'));
        var again = function () { location.reload(); };
        Module.cityloomOnStored = again;
        flush();
      });
    };
    input.click();
  };

  Module.preRun.push(function () {
    FS.mkdirTree(saveDir);
    addRunDependency('cityloom-save');
    var ready = function () { removeRunDependency('cityloom-save'); };
    if (!navigator.locks) return start(ready);
    var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(lockName) : null;
    var took = false;
    var held = function () {
      if (took) return null; // a steal and a plain request both granted: the first one plays
      took = true;
      return new Promise(function (release) {
        if (channel) channel.onmessage = function (e) { if (e.data === 'take over') giveUp(release); };
        say('');
        start(ready);
      });
    };
    var lost = function (e) { if (e && e.name === 'AbortError' && !stopped) giveUp(null); };
    // A reload of this tab may find its old page still letting go of the lock: it is asked twice.
    var ask = function (tries) {
      return navigator.locks.request(lockName, { ifAvailable: true }, function (lock) {
        if (lock) return held();
        if (tries > 1) return new Promise(function (r) { setTimeout(r, 700); }).then(function () { ask(tries - 1); });
        elsewhere();
      }).catch(lost);
    };
    var elsewhere = function () {
      Module.cityloomStorage = 'elsewhere';
      say(T('Cityloom is open in another tab', 'Cityloom이 다른 탭에서 열려 있습니다'), function takeOver() {
        say(T('Taking the save over…', '저장을 넘겨받는 중…'));
        // The other tab stores what it holds and lets go; one that does not answer loses the lock.
        var late = setTimeout(function () {
          navigator.locks.request(lockName, { steal: true }, held).catch(lost);
        }, 4000);
        if (channel) channel.postMessage('take over');
        navigator.locks.request(lockName, function () {
          clearTimeout(late);
          return held();
        }).catch(lost);
      });
    };
    ask(2);
  });
})();
