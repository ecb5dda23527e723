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
  var refused = false, saving = false, again = false;
  addRunDependency('data folder');
  FS.syncfs(true, function (error) {
    if (error) {
      refused = true;
      ENV.DEEPWAKE_STORAGE_PROBLEM = 'the browser refused its storage (' + (error.message || error) + ')';
    }
    removeRunDependency('data folder');
  });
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
      if (error) console.error('[error] progress not saved in the browser\'s storage: ' + (error.message || error));
      if (again) {
        again = false;
        Module.saveDataFolder();
      }
    });
  };
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
});
