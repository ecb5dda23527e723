// The data folder of the web build lives in the browser's storage (IndexedDB):
// loaded into /data before the game starts, and saved again after each write
// the game reports (Module.saveDataFolder). A browser that refuses the storage
// leaves the folder in memory: the game is told (DEEPWAKE_STORAGE_PROBLEM) and
// shows the player its "progress will not be saved" notice.
Module.dataFolder = '/data';
Module.preRun = (Module.preRun || []).concat(function () {
  FS.mkdir(Module.dataFolder);
  try {
    FS.mount(IDBFS, {}, Module.dataFolder);
  } catch (error) {
    ENV.DEEPWAKE_STORAGE_PROBLEM = 'the browser refused its storage (' + error + ')';
    return;
  }
  var refused = false, saving = false, again = false, retrying = false;
  addRunDependency('data folder');
  FS.syncfs(true, function (error) {
    if (error) {
      refused = true;
      ENV.DEEPWAKE_STORAGE_PROBLEM = 'the browser refused its storage (' + (error.message || error) + ')';
    }
    removeRunDependency('data folder');
  });
  var whenSaved = [];
  // Saves that come while one is on its way wait for it and go as one.
  Module.saveDataFolder = function () {
    if (refused) return;
    if (saving) {
      again = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      // A file the store removes while it is being copied (its journal, as it closes) fails the copy: the
      // next one lists the folder afresh. Only a second failure in a row is the browser's storage failing.
      if (error && !retrying) {
        retrying = again = true;
      } else {
        if (error) console.error('[error] progress not saved in the browser\'s storage: ' + (error.message || error));
        retrying = false;
      }
      if (again) {
        again = false;
        Module.saveDataFolder();
      } else {
        whenSaved.splice(0).forEach(function (done) { done(); });
      }
    });
  };
  // Settles once every save asked for so far is in the browser's storage (a save takes a few
  // milliseconds: a tab closed in between keeps the one before).
  Module.dataFolderSaved = function () {
    return new Promise(function (done) {
      if (saving) whenSaved.push(done); else done();
    });
  };
  // The store folds its journal into the file as the program exits: that is saved too.
  var pageOnExit = Module.onExit;
  Module.onExit = function (code) {
    Module.saveDataFolder();
    if (pageOnExit) pageOnExit(code);
  };
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
});
