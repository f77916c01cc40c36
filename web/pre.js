// The page's side of the program, run before it starts: the saved state's folder in the browser's
// persistent storage, the page's visibility, the device pixel ratio's cap and the hook a test reads.

// The saved state lives in /data, kept in IndexedDB. The page's query may add the program's own options
// for a look or a measurement: ?autoplay lets the bot play, ?seed=N repeats a game, ?debug shows the fps.
Module['arguments'] = Module['arguments'] || (function () {
  var args = ['--data-dir', '/data'];
  var query = new URLSearchParams(typeof location !== 'undefined' ? location.search : '');
  if (query.has('autoplay')) args.push('--autoplay');
  if (query.has('debug')) args.push('--debug');
  if (/^[0-9]+$/.test(query.get('seed') || '')) args.push('--seed', query.get('seed'));
  return args;
})();

// Dense screens draw at twice their CSS size at most: sharp text, and a third of the pixels of 3x.
(function () {
  var cap = 2;
  if (typeof window !== 'undefined' && window.devicePixelRatio > cap) window.devicePixelRatio = cap;
})();

Module['checkpointStorage'] = 'loading';
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  try {
    if (typeof indexedDB === 'undefined') throw new Error('no IndexedDB');
    FS.mount(IDBFS, {}, '/data');
  } catch (e) {
    Module['checkpointStorage'] = 'refused';
    console.warn('Saved state: no persistent storage (' + e.message + '); playing from memory');
    return;
  }
  addRunDependency('checkpoint-storage');
  FS.syncfs(true, function (err) {
    // A load that fails never writes back: an earlier save the browser still holds is left as it was.
    Module['checkpointStorage'] = err ? 'refused' : 'persistent';
    if (err) console.warn('Saved state: the browser refused its storage (' + err + '); playing from memory');
    removeRunDependency('checkpoint-storage');
  });
  // Asks the browser not to evict the save under storage pressure; the game plays the same either way.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
});

// Copies what the store committed to IndexedDB: every second, and at once when the page is hidden.
(function () {
  var inFlight = false;
  var again = false;
  Module['checkpointPersist'] = function () {
    if (Module['checkpointStorage'] !== 'persistent') return;
    if (inFlight) {
      again = true;
      return;
    }
    inFlight = true;
    FS.syncfs(false, function (err) {
      inFlight = false;
      if (err) {
        Module['checkpointStorage'] = 'refused';
        console.warn('Saved state: the browser refused to keep it (' + err + '); playing from memory');
      } else if (again) {
        again = false;
        Module['checkpointPersist']();
      }
    });
  };
  Module['postRun'] = Module['postRun'] || [];
  Module['postRun'].push(function () {
    setInterval(Module['checkpointPersist'], 1000);
  });

  function hidden(isHidden) {
    if (Module['calledRun']) Module['_checkpoint_web_hidden'](isHidden ? 1 : 0);
  }
  document.addEventListener('visibilitychange', function () {
    hidden(document.visibilityState === 'hidden');
  });
  window.addEventListener('pagehide', function () {
    hidden(true);
  });
  window.addEventListener('pageshow', function (e) {
    if (e.persisted) hidden(false);
  });
})();

// What the game shows, for tests and the benchmark: frames, money, tutorialStep, scene, paused, storage.
// memory: the bytes of the game's heap.
window['checkpointState'] = function () {
  if (!Module['calledRun']) return null;
  var state = JSON.parse(UTF8ToString(Module['_checkpoint_web_state']()));
  state.memory = HEAP8.length;
  return state;
};
