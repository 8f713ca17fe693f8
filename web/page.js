// page.js: the page's side of the game: loading bar, saved files kept in IndexedDB, later fonts
//
// Included in the game's script by emcc (--pre-js), inside its Module scope.

// The loading bar follows the download of the game's data; the wasm and the script are
// counted as the first tenth.
Module.setStatus = (text) => {
  const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
  if (!m) return;
  const percent = Math.floor(10 + 85 * Number(m[1]) / Number(m[2]));
  document.getElementById('fill').style.width = percent + '%';
  document.getElementById('percent').textContent = percent + '%';
};

// The save folder (the sign-in stand-in's account files) lives in IndexedDB: read before main,
// written back when the page is hidden or closed and every few seconds. The game's progress
// itself is in localStorage, durable at once (engine/settings/browser_settings.cpp).
const saveFolder = '/home/web_user/.local/share/marivelle';
let syncing = false;
function storeFolder() {
  if (syncing) return;
  syncing = true;
  FS.syncfs(false, () => { syncing = false; });
}
Module.preRun = (Module.preRun || []).concat(() => {
  // The first load's fonts, cut to the game's own characters (web/subset_fonts.py). No bold
  // face: the engine emboldens the regular one until the later bold arrives.
  ENV.MARIVELLE_FONT_REGULAR = '/fonts/regular.otf';
  ENV.MARIVELLE_FONT_EMOJI = '/fonts/emoji.ttf';
  FS.mkdirTree(saveFolder);
  FS.mount(IDBFS, {}, saveFolder);
  addRunDependency('save-folder');
  FS.syncfs(true, (err) => {
    if (err) console.warn('saved files could not be read', err);
    removeRunDependency('save-folder');
  });
  addEventListener('pagehide', storeFolder);
  document.addEventListener('visibilitychange', () => { if (document.hidden) storeFolder(); });
  setInterval(storeFolder, 5000);
});

// Once the game has drawn: the loading bar goes, and the fonts with GB2312's characters load in
// the background for names players type, the bold face with them.
Module.onGameShown = () => {
  document.getElementById('loading').style.display = 'none';
  Module.shownAt = performance.now();
  Promise.all(['regular', 'bold'].map((face) =>
    fetch('later/' + face + '.otf').then((r) => {
      if (!r.ok) throw new Error(r.status);
      return r.arrayBuffer();
    }).then((data) => FS.writeFile('/fonts/later-' + face + '.otf', new Uint8Array(data)))))
    .then(() => {
      Module.ccall('marivelle_use_fonts', null, ['string', 'string'],
                   ['/fonts/later-regular.otf', '/fonts/later-bold.otf']);
      Module.fullerFonts = true;
    })
    .catch((e) => console.warn('the fuller fonts did not load', e));
};
