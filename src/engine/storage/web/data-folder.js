// The browser's data folder (a --js-library of the web build). The page has no disk: the folder is
// emscripten's in-memory file system mounted over IndexedDB (IDBFS), filled from IndexedDB before
// main runs, so the preferences and saves are there for their first read, and copied back to
// IndexedDB after every completed write (engine::SyncDataFolder) so that they survive a reload.
// Under node (farebolt-node: the host's files) nothing is mounted and the copies do nothing.
//
// The folder is Module.fareboltDataFolder ('/data' unless the page sets it); FAREBOLT_DATA_DIR is
// set to it unless the page's environment names one already.
mergeInto(LibraryManager.library, {
  $FareboltDataFolder__deps: ['$FS', '$IDBFS', '$ENV'],
  $FareboltDataFolder__postset: 'addOnPreRun(function() { FareboltDataFolder.mount(); });',
  $FareboltDataFolder: {
    path: null,      // the mounted folder; null where nothing is mounted
    scheduled: false, // a copy waits for the frame to end
    running: false,  // a copy is under way
    again: false,    // a write came in while a copy was running
    loadError: null, // why the load at start-up failed, told to the game before main
    copies: 0,       // copies finished well (the page's tests read it)

    mount: function() {
      if (typeof window === 'undefined') return;  // node: the host's files
      if (typeof indexedDB === 'undefined') {
        FareboltDataFolder.loadError = 'this browser has no IndexedDB: nothing is kept after the page closes';
        addOnPreMain(FareboltDataFolder.reportLoad);
        return;
      }
      var path = Module['fareboltDataFolder'] || '/data';
      try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
      } catch (e) {
        FareboltDataFolder.loadError = 'cannot mount ' + path + ': ' + e;
        addOnPreMain(FareboltDataFolder.reportLoad);
        return;
      }
      FareboltDataFolder.path = path;
      Module['fareboltDataFolderState'] = FareboltDataFolder;  // for the page's tests
      if (!ENV['FAREBOLT_DATA_DIR']) ENV['FAREBOLT_DATA_DIR'] = path;
      addRunDependency('farebolt-data-folder');
      FS.syncfs(true, function(error) {
        if (error) {
          FareboltDataFolder.loadError = FareboltDataFolder.describe(error);
          addOnPreMain(FareboltDataFolder.reportLoad);
        }
        removeRunDependency('farebolt-data-folder');
      });
    },

    describe: function(error) {
      if (!error) return 'unknown error';
      if (error.message) return error.message;
      if (error.name) return error.name;
      if (error.errno !== undefined) return 'file system error ' + error.errno;
      return String(error);
    },

    // Into the game's log (an error line there), not the console directly: the page shows the log.
    report: function(what, reason) {
      var stack = stackSave();
      _farebolt_data_folder_failed(allocateUTF8OnStack(what), allocateUTF8OnStack(reason));
      stackRestore(stack);
    },

    reportLoad: function() { FareboltDataFolder.report('loading from', FareboltDataFolder.loadError); },

    // One copy at a time, started after the frame that wrote (so one frame's writes are one copy).
    schedule: function() {
      if (FareboltDataFolder.path === null) return;
      if (FareboltDataFolder.running) {
        FareboltDataFolder.again = true;
        return;
      }
      if (FareboltDataFolder.scheduled) return;
      FareboltDataFolder.scheduled = true;
      setTimeout(FareboltDataFolder.copy, 0);
    },

    copy: function() {
      FareboltDataFolder.scheduled = false;
      FareboltDataFolder.running = true;
      FS.syncfs(false, function(error) {
        FareboltDataFolder.running = false;
        if (error) {
          FareboltDataFolder.report('saving to', FareboltDataFolder.describe(error));
        } else {
          FareboltDataFolder.copies++;
        }
        if (FareboltDataFolder.again) {
          FareboltDataFolder.again = false;
          FareboltDataFolder.schedule();
        }
      });
    },
  },

  farebolt_data_folder_sync__deps: ['$FareboltDataFolder'],
  farebolt_data_folder_sync: function() {
    FareboltDataFolder.schedule();
  },
});
