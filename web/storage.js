// storage.js: the saved game in IndexedDB, read once before the game starts, each commit one durable transaction
//
// Included in the game's script by emcc (--pre-js), inside its Module scope. One object store
// holds the settings store's record ('prefs:' + its name, the JSON text the engine writes) and
// every file of the save folder ('file:' + its name: the sign-in stand-in's account). Each
// write is its own readwrite transaction with strict durability, so the browser has flushed it
// to disk when it completes; transactions on one store land in the order they were made.
// The game starts only once this tab holds the game (one_tab.js) and the saves are read.
Module.saves = (() => {
  const folder = '/home/web_user/.local/share/marivelle';
  // A commit still not landed after this long counts as a failing store: the game says so.
  const stalledMs = 4000;
  const records = new Map();
  const started = [];  // start times of the transactions not yet complete, oldest first
  let db = null;
  let failed = false;
  let stopped = false;
  let settled = [];  // callbacks waiting for every transaction to complete

  function openDatabase() {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open('marivelle', 1);
      request.onupgradeneeded = () => request.result.createObjectStore('saves');
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  function readAll() {
    return new Promise((resolve, reject) => {
      const store = db.transaction('saves', 'readonly').objectStore('saves');
      const request = store.openCursor();
      request.onsuccess = () => {
        const cursor = request.result;
        if (!cursor) return resolve();
        records.set(cursor.key, cursor.value);
        cursor.continue();
      };
      request.onerror = () => reject(request.error);
    });
  }

  function landed(ok, error) {
    started.shift();
    failed = !ok;
    if (!ok) console.warn('the game could not be saved', error);
    if (started.length === 0) { const waiting = settled; settled = []; waiting.forEach((f) => f()); }
  }

  // One transaction for one record; false when the page cannot store anything.
  function put(key, value) {
    if (stopped) return true;  // another tab plays: this one's state is no longer the game's
    if (!db) return false;
    let tx;
    try {
      tx = db.transaction('saves', 'readwrite', { durability: 'strict' });
      const store = tx.objectStore('saves');
      if (value === undefined) store.delete(key);
      else store.put(value, key);
    } catch (e) {
      failed = true;
      console.warn('the game could not be saved', e);
      return false;
    }
    started.push(performance.now());
    tx.oncomplete = () => landed(true);
    tx.onabort = () => landed(false, tx.error);
    return true;
  }

  // The save folder's files go to IndexedDB when they are closed after writing, renamed into
  // place or removed, at once: a sign-in is kept as soon as the stand-in has written it.
  function inFolder(path) { return typeof path === 'string' && path.startsWith(folder + '/'); }
  function storeFile(path) {
    const name = path.slice(folder.length + 1);
    if (name.includes('/') || name.endsWith('.log')) return;  // the log stays in the tab
    let bytes;
    try { bytes = FS.readFile(path); } catch (e) { return put('file:' + name, undefined); }
    put('file:' + name, bytes);
  }
  function watchFolder() {
    const close = FS.close, rename = FS.rename, unlink = FS.unlink;
    FS.close = function (stream) {
      const wrote = (stream.flags & 3) !== 0 && inFolder(stream.path);
      const result = close.apply(this, arguments);
      if (wrote) storeFile(stream.path);
      return result;
    };
    FS.rename = function (from, to) {
      const result = rename.apply(this, arguments);
      if (inFolder(from)) storeFile(from);
      if (inFolder(to)) storeFile(to);
      return result;
    };
    FS.unlink = function (path) {
      const result = unlink.apply(this, arguments);
      if (inFolder(path)) storeFile(path);
      return result;
    };
  }

  function restoreFolder() {
    FS.mkdirTree(folder);
    records.forEach((value, key) => {
      if (key.startsWith('file:')) FS.writeFile(folder + '/' + key.slice(5), value);
    });
  }

  // Saves from before IndexedDB kept them: the settings were one localStorage item.
  function adoptLocalStorage() {
    try {
      const old = localStorage.getItem('marivelle.prefs');
      if (old !== null && !records.has('prefs:marivelle.prefs')) records.set('prefs:marivelle.prefs', old);
    } catch (e) { /* storage turned off */ }
  }

  Module.preRun = (Module.preRun || []).concat(() => {
    addRunDependency('saves');
    Module.oneTab.playing
      .then(() => openDatabase())
      .then((opened) => { db = opened; return readAll(); })
      .catch((e) => { failed = true; console.warn('the saved game could not be read', e); })
      .then(() => {
        // Another tab took the game over before this one started: it never starts here.
        if (stopped) return;
        adoptLocalStorage();
        for (const value of records.values()) if (typeof value === 'string') Module.fonts.need(value);
        restoreFolder();
        watchFolder();
        removeRunDependency('saves');
      });
  });

  return {
    read: (name) => records.get('prefs:' + name),
    write: (name, text) => put('prefs:' + name, text),
    failing: () => failed || (started.length > 0 && performance.now() - started[0] > stalledMs),
    // Resolves once every transaction made so far has completed; no write is taken after.
    stop: () => new Promise((resolve) => {
      stopped = true;
      if (started.length === 0) resolve();
      else settled.push(resolve);
    }),
  };
})();
