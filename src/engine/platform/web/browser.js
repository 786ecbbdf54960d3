// The page's side of engine::web::Browser, linked into the browser build with --js-library.
mergeInto(LibraryManager.library, {
  vexlo_browser_mount_storage__deps: ['$FS', '$IDBFS', '$PATH_FS', 'vexlo_browser_storage_ready'],
  vexlo_browser_mount_storage: function (folderPtr) {
    var folder = UTF8ToString(folderPtr);
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
    // One write-back at a time; changes made while one runs get one more after it.
    var state = { running: false, again: false, done: 0 };
    Module['vexloStorage'] = state;
    function writeBack() {
      if (state.running) { state.again = true; return; }
      state.running = true;
      FS.syncfs(false, function (err) {
        state.running = false;
        if (err) console.error('vexlo: storage not kept: ' + err);
        state.done++;
        if (state.again) { state.again = false; writeBack(); }
      });
    }
    var pending = false;
    // After the call that changed the folder, once the frame is over.
    function changed(path) {
      if (typeof path !== 'string' || (path !== folder && path.indexOf(folder + '/') !== 0)) return;
      if (pending) return;
      pending = true;
      setTimeout(function () { pending = false; writeBack(); }, 0);
    }
    state.writeBack = writeBack;
    var close = FS.close;
    FS.close = function (stream) {
      var path = stream.path && PATH_FS.resolve(stream.path), written = (stream.flags & 3) !== 0;
      var result = close.apply(FS, arguments);
      if (written) changed(path);
      return result;
    };
    ['rename', 'unlink', 'rmdir', 'mkdir', 'truncate'].forEach(function (name) {
      var original = FS[name];
      FS[name] = function (path) {
        var result = original.apply(FS, arguments);
        if (typeof path === 'string') changed(PATH_FS.resolve(path));
        if (name === 'rename') changed(PATH_FS.resolve(arguments[1]));
        return result;
      };
    });
    FS.syncfs(true, function (err) {
      if (err) console.error('vexlo: stored projects not read: ' + err);
      _vexlo_browser_storage_ready();
    });
  },

  vexlo_browser_guard_unload__deps: ['vexlo_browser_keep_work'],
  vexlo_browser_guard_unload: function () {
    if (typeof window === 'undefined') return;  // no page (the unit tests under node)
    function writeBack() {
      var storage = Module['vexloStorage'];
      if (storage) storage.writeBack();
    }
    window.addEventListener('beforeunload', function (event) {
      var unsaved = _vexlo_browser_keep_work();
      // Started now: the browser keeps the page while it asks, and IndexedDB finishes the write.
      writeBack();
      if (!unsaved) return;
      event.preventDefault();
      event.returnValue = '';
    });
    // Also when the page goes without asking (a phone's browser closing the tab).
    window.addEventListener('pagehide', writeBack);
  },

  vexlo_browser_download__deps: ['$FS'],
  vexlo_browser_download: function (pathPtr, namePtr) {
    if (typeof document === 'undefined') return 0;  // no page (the unit tests under node)
    var bytes;
    try {
      bytes = FS.readFile(UTF8ToString(pathPtr));
    } catch (e) {
      return 0;
    }
    var url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    var a = document.createElement('a');
    a.href = url;
    a.download = UTF8ToString(namePtr);
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    return 1;
  },

  vexlo_browser_query: function (namePtr) {
    var value = new URLSearchParams(location.search).get(UTF8ToString(namePtr));
    return value === null ? 0 : allocateUTF8(value);
  },

  vexlo_browser_software_gpu: function () {
    if (typeof document === 'undefined') return 0;
    var gl = document.createElement('canvas').getContext('webgl2');
    var info = gl && gl.getExtension('WEBGL_debug_renderer_info');
    var name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : '';
    if (gl && gl.getExtension('WEBGL_lose_context')) gl.getExtension('WEBGL_lose_context').loseContext();
    return /SwiftShader|llvmpipe|softpipe|Software/i.test(name) ? 1 : 0;
  },

  vexlo_browser_is_online: function () {
    return typeof navigator !== 'undefined' && navigator.onLine ? 1 : 0;
  },

  vexlo_browser_open_url: function (urlPtr) {
    if (typeof window === 'undefined') return 0;
    var tab = window.open(UTF8ToString(urlPtr), '_blank');
    // The opened page gets no hold on this one.
    if (tab) tab.opener = null;
    return tab ? 1 : 0;
  },
});
