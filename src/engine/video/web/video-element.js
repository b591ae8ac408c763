// The splash in the browser (a --js-library of the web build; engine/video/web/VideoDecoder.cpp):
// the page's own <video> element, laid over the game's canvas, plays the file from the preloaded
// content (a Blob of its bytes: no second download, no server path to know). The decoder asks for
// the element's state each frame; the element's end and its errors end the game's video player.
//
// Autoplay: a page that has seen no gesture yet may not start a video with sound, so a refused
// play() is tried again muted; a refusal of that too counts as a failure (the game goes on).
mergeInto(LibraryManager.library, {
  $FareboltVideo__deps: ['$FS'],
  $FareboltVideo: {
    next: 1,
    shown: {},  // id -> {element, url, state, reason}

    place: function(entry) {
      var canvas = Module['canvas'];
      var box = canvas && canvas.getBoundingClientRect ? canvas.getBoundingClientRect() : null;
      var style = entry.element.style;
      if (box && box.width > 0 && box.height > 0) {
        style.left = box.left + 'px';
        style.top = box.top + 'px';
        style.width = box.width + 'px';
        style.height = box.height + 'px';
      } else {
        style.left = style.top = '0';
        style.width = style.height = '100%';
      }
    },

    fail: function(entry, reason) {
      if (entry.state != 'playing') return;
      entry.state = 'failed';
      entry.reason = reason;
    },

    play: function(entry) {
      var started = entry.element.play();
      if (!started || !started.then) return;
      started.catch(function(error) {
        if (error && error.name == 'NotAllowedError' && !entry.element.muted) {
          entry.element.muted = true;
          FareboltVideo.play(entry);
        } else if (!error || error.name != 'AbortError') {
          FareboltVideo.fail(entry, 'the browser refused to play it (' + (error ? error.name : 'no reason') + ')');
        }
      });
    },
  },

  // 0 where there is no page (node) or the file cannot be read; else the element's id.
  farebolt_video_open__deps: ['$FareboltVideo'],
  farebolt_video_open: function(pathPointer) {
    if (typeof document == 'undefined') return 0;
    var path = UTF8ToString(pathPointer);
    var bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      return 0;
    }
    var type = /\.webm$/i.test(path) ? 'video/webm' : 'video/mp4';
    var url = URL.createObjectURL(new Blob([bytes], {type: type}));
    var element = document.createElement('video');
    element.setAttribute('playsinline', '');
    element.playsInline = true;
    element.preload = 'auto';
    element.className = 'farebolt-video';
    element.style.cssText =
        'position:fixed;z-index:10;object-fit:contain;background:#000;pointer-events:none;margin:0;padding:0;border:0';
    var entry = {element: element, url: url, state: 'playing', reason: ''};
    var id = FareboltVideo.next++;
    FareboltVideo.shown[id] = entry;
    entry.resize = function() { FareboltVideo.place(entry); };
    window.addEventListener('resize', entry.resize);
    element.addEventListener('ended', function() {
      if (entry.state == 'playing') entry.state = 'ended';
    });
    element.addEventListener('error', function() {
      var error = element.error;
      FareboltVideo.fail(entry, 'the browser cannot decode it' + (error ? ' (media error ' + error.code +
                                                                           (error.message ? ': ' + error.message : '') + ')' : ''));
    });
    FareboltVideo.place(entry);
    element.src = url;
    document.body.appendChild(element);
    FareboltVideo.play(entry);
    return id;
  },

  // 0 playing, 1 ended, 2 failed.
  farebolt_video_state__deps: ['$FareboltVideo'],
  farebolt_video_state: function(id) {
    var entry = FareboltVideo.shown[id];
    if (!entry) return 1;
    return entry.state == 'playing' ? 0 : entry.state == 'ended' ? 1 : 2;
  },

  // Why the element failed (farebolt_video_state 2), written into the buffer.
  farebolt_video_reason__deps: ['$FareboltVideo'],
  farebolt_video_reason: function(id, buffer, size) {
    var entry = FareboltVideo.shown[id];
    stringToUTF8(entry ? entry.reason : '', buffer, size);
  },

  farebolt_video_rewind__deps: ['$FareboltVideo'],
  farebolt_video_rewind: function(id) {
    var entry = FareboltVideo.shown[id];
    if (!entry || entry.state == 'failed') return;
    entry.state = 'playing';
    entry.element.currentTime = 0;
    FareboltVideo.play(entry);
  },

  farebolt_video_close__deps: ['$FareboltVideo'],
  farebolt_video_close: function(id) {
    var entry = FareboltVideo.shown[id];
    if (!entry) return;
    delete FareboltVideo.shown[id];
    window.removeEventListener('resize', entry.resize);
    entry.element.pause();
    entry.element.removeAttribute('src');
    entry.element.load();
    if (entry.element.parentNode) entry.element.parentNode.removeChild(entry.element);
    URL.revokeObjectURL(entry.url);
  },
});
