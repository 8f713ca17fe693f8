// one_tab.js: one tab plays the game at a time; another tab says so and can take the game over
//
// Included in the game's script by emcc (--pre-js), inside its Module scope. The tab that
// plays holds a Web Lock for as long as it plays. A tab that finds the lock held shows the
// notice in shell.html (#elsewhere) instead of starting; its button asks the playing tab,
// over a BroadcastChannel, to stop: that tab lets its last saves land, stops its frames,
// shows the notice in turn and lets the lock go, and the asking tab then reads the saves and
// starts. Two tabs never play on one save, so a purchase in one is never undone by the other.
Module.oneTab = (() => {
  const lockName = 'marivelle-game';
  const takeOver = 'marivelle.takeOver';  // set across the reload of a stopped tab taking the game back
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('marivelle') : null;
  const notice = document.getElementById('elsewhere');
  let startPlaying;
  const playing = new Promise((resolve) => { startPlaying = resolve; });
  let release = null;  // ends the lock held while this tab plays
  let stoppedHere = false;

  function showNotice(shown) {
    if (notice) notice.hidden = !shown;
  }

  // Holds the lock until this tab stops; waits for it unless `now` only tries.
  function takeLock(now) {
    return new Promise((granted) => {
      navigator.locks.request(lockName, now ? { ifAvailable: true } : {}, (lock) => {
        granted(!!lock);
        if (!lock) return undefined;
        return new Promise((done) => { release = done; });
      });
    });
  }

  function play() {
    showNotice(false);
    startPlaying();
  }

  function askToPlayHere() {
    if (stoppedHere) {
      // This tab's game stopped with its state behind the saves: start afresh from them.
      sessionStorage.setItem(takeOver, '1');
      location.reload();
      return;
    }
    channel.postMessage('stop');
    takeLock(false).then(play);
  }

  // Another tab asks for the game: the last saves land, then the frames and the lock stop.
  function stopHere() {
    if (!release || stoppedHere) return;
    stoppedHere = true;
    Module.saves.stop().then(() => {
      if (Module.pauseMainLoop) Module.pauseMainLoop();
      if (Module.onStopped) Module.onStopped();
      showNotice(true);
      release();
      release = null;
    });
  }

  if (!navigator.locks || !channel) {
    play();  // a browser without Web Locks plays as before
  } else {
    channel.onmessage = (e) => { if (e.data === 'stop') stopHere(); };
    const button = document.getElementById('play-here');
    if (button) button.addEventListener('click', askToPlayHere);
    takeLock(true).then((got) => {
      const asked = sessionStorage.getItem(takeOver) !== null;
      sessionStorage.removeItem(takeOver);
      if (got) return play();
      if (asked) return askToPlayHere();
      if (Module.onElsewhere) Module.onElsewhere();
      showNotice(true);
    });
  }
  return { playing };
})();
