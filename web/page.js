// page.js: the page's side of the game: hashed file names, a loading bar over every byte, fonts on demand, the service worker
//
// Included in the game's script by emcc (--pre-js), inside its Module scope. Module.site is
// written into index.html by web/finish_site.py: the hashed name of each file, the sizes of the
// wasm and the data, and the characters the first-load font holds.
(() => {
  const site = Module.site;

  // The loading bar: the wasm, read here as it streams in, and the data, which emcc's loader
  // reports through setStatus, each weighed by its download size.
  const loaded = { wasm: 0, data: 0 };
  function showLoaded() {
    const sizes = site.bytes || {};
    const weight = (name) => (sizes[name] ? sizes[name][1] : 1);
    const total = weight('index.wasm') + weight('index.data');
    const percent = Math.floor(100 * (loaded.wasm * weight('index.wasm') + loaded.data * weight('index.data')) / total);
    document.getElementById('fill').style.width = percent + '%';
    document.getElementById('percent').textContent = percent + '%';
    document.getElementById('loading').setAttribute('aria-valuenow', percent);
  }
  Module.setStatus = (text) => {
    const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (!m) return;
    loaded.data = Math.min(1, Number(m[1]) / Number(m[2]));
    showLoaded();
  };

  // Compiled while it downloads, as emcc does, with its bytes counted on the way.
  Module.instantiateWasm = (imports, receive) => {
    const size = site.bytes && site.bytes['index.wasm'] ? site.bytes['index.wasm'][0] : 0;
    fetch(Module.locateFile('index.wasm'), { credentials: 'same-origin' }).then((response) => {
      let seen = 0;
      const counted = response.body.pipeThrough(new TransformStream({
        transform(chunk, controller) {
          seen += chunk.byteLength;
          if (size) { loaded.wasm = Math.min(1, seen / size); showLoaded(); }
          controller.enqueue(chunk);
        },
      }));
      return WebAssembly.instantiateStreaming(new Response(counted, { headers: { 'Content-Type': 'application/wasm' } }),
                                              imports);
    }).then((result) => receive(result.instance, result.module))
      .catch((e) => console.error('the game could not be loaded', e));
    return {};
  };

  // The fuller fonts (GB2312's characters, and the real bold face) are fetched only once a
  // character the first-load font lacks is typed or comes from the saves, and only once the
  // game runs to take them.
  Module.fonts = (() => {
    const first = new Set(site.firstChars || '');
    let wanted = false, started = false, running = false;
    function load() {
      if (started || !wanted || !running) return;
      started = true;
      Promise.all(['regular', 'bold'].map((face) =>
        fetch(Module.locateFile('later/' + face + '.otf')).then((r) => {
          if (!r.ok) throw new Error(r.status);
          return r.arrayBuffer();
        }).then((data) => FS.writeFile('/fonts/later-' + face + '.otf', new Uint8Array(data)))))
        .then(() => {
          Module.ccall('marivelle_use_fonts', null, ['string', 'string'],
                       ['/fonts/later-regular.otf', '/fonts/later-bold.otf']);
          Module.fullerFonts = true;
        })
        .catch((e) => { started = false; console.warn('the fuller fonts did not load', e); });
    }
    return {
      // Text the game is about to hold: typed, composed or read from the saves.
      need(text) {
        if (wanted || !text) return;
        for (const c of text) {
          if (c > '\x7f' && !first.has(c)) { wanted = true; break; }
        }
        load();
      },
      gameRuns() { running = true; load(); },
    };
  })();

  Module.preRun = (Module.preRun || []).concat(() => {
    // The first load's fonts, cut to the game's own characters (web/subset_fonts.py). No bold
    // face: the engine emboldens the regular one until the later bold arrives.
    ENV.MARIVELLE_FONT_REGULAR = '/fonts/regular.otf';
    ENV.MARIVELLE_FONT_EMOJI = '/fonts/emoji.ttf';
  });

  // Once the game has drawn: the loading bar goes, fonts may come, and the service worker keeps
  // this visit's files for the next, with or without a network.
  Module.onGameShown = () => {
    document.getElementById('loading').style.display = 'none';
    Module.shownAt = performance.now();
    Module.fonts.gameRuns();
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.register('sw.js').catch((e) => console.warn('no offline copy', e));
    }
  };
})();
