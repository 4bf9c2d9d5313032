// The browser's user folder: saves (~/.local/share/skivvle) and the settings
// file (~/.config/skivvle) live under HOME in IndexedDB. It is loaded before
// the game starts and written back after each change.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  var home = '/home/web_user';
  // Keys go to the game only while its canvas has the focus.
  ENV.SDL_EMSCRIPTEN_KEYBOARD_ELEMENT = '#canvas';
  ENV.HOME = home;
  FS.mkdirTree(home);
  FS.mount(IDBFS, {}, home);

  // While IndexedDB fills the folder, its own writes are not changes: storing
  // then would drop from IndexedDB the files not loaded yet. After a failed
  // load nothing is stored either, so that saves kept there are not replaced.
  var storing = false;
  var syncing = false, again = false;
  function sync() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function(err) {
      syncing = false;
      if (err) console.error('skivvle: could not store the user files: ' + err);
      if (Module.onUserFilesStored) Module.onUserFilesStored(!err);
      if (again) { again = false; sync(); }
    });
  }
  // One store after the operations of this turn of the event loop.
  var queued = false;
  function changed(path) {
    if (!storing || typeof path !== 'string' || path.indexOf(home + '/') !== 0 || queued) return;
    queued = true;
    setTimeout(function() { queued = false; sync(); }, 0);
  }
  Module.userFilesPending = function() { return syncing || queued; };

  var close = FS.close, rename = FS.rename, unlink = FS.unlink;
  FS.close = function(stream) {
    var written = stream && (stream.flags & 3) !== 0;  // opened for writing
    var result = close.apply(FS, arguments);
    if (written) changed(stream.path);
    return result;
  };
  FS.rename = function(from, to) {
    var result = rename.apply(FS, arguments);
    changed(to);
    return result;
  };
  FS.unlink = function(path) {
    var result = unlink.apply(FS, arguments);
    changed(path.indexOf('/') === 0 ? path : FS.cwd() + '/' + path);
    return result;
  };

  addRunDependency('skivvle-user-files');
  FS.syncfs(true, function(err) {
    if (err) console.error('skivvle: could not load the user files (this visit keeps its saves in memory): ' + err);
    storing = !err;
    removeRunDependency('skivvle-user-files');
  });
});
