// Our page around the game: the loading bar, the full-screen button, keyboard
// focus on the canvas, and the frame times the game reports.
(function() {
  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');
  var fill = document.getElementById('progress-fill');

  function show(text, failed) {
    status.textContent = text;
    document.body.classList.add('loading');
    if (failed) document.body.classList.add('failed');
  }

  // The last frames' costs in milliseconds, as the game measured them.
  var frames = new Float64Array(240), count = 0;
  var stats = {
    frames: 0,
    reset: function() { count = 0; },
    // Average over the frames since the last reset (at most the last 240).
    average: function() {
      var n = Math.min(count, frames.length), sum = 0;
      for (var i = 0; i < n; ++i) sum += frames[i];
      return n ? sum / n : NaN;
    },
    sampled: function() { return Math.min(count, frames.length); },
  };
  window.skivvleFrames = stats;

  window.Module = {
    canvas: canvas,
    print: function(text) { console.log(text); },
    printErr: function(text) { console.error(text); },
    // The packed content's download: "Downloading data... (loaded/total)".
    setStatus: function(text) {
      if (!text) return;
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
      if (m) {
        fill.style.width = (100 * Number(m[1]) / Math.max(1, Number(m[2]))).toFixed(1) + '%';
        status.textContent = 'Loading Skivvle\u2026 ' + Math.round(Number(m[1]) / 1048576) + ' of ' +
                             Math.round(Number(m[2]) / 1048576) + ' MB';
      }
    },
    onGameFrame: function(ms) {
      if (stats.frames++ === 0) {
        document.body.classList.remove('loading');
        canvas.focus();
      }
      frames[count++ % frames.length] = ms;
    },
    onGameEnd: function() { show('The game has ended. Reload the page to play again.'); },
    onAbort: function(what) { show('Skivvle stopped: ' + what, true); },
  };
  window.addEventListener('error', function(e) { if (e.message) show('Skivvle stopped: ' + e.message, true); });

  // Keys reach the game while the canvas has the focus.
  canvas.addEventListener('mousedown', function() { canvas.focus(); });
  window.addEventListener('load', function() { canvas.focus(); });

  document.getElementById('fullscreen').addEventListener('click', function() {
    var page = document.documentElement;
    if (document.fullscreenElement) document.exitFullscreen();
    else if (page.requestFullscreen) page.requestFullscreen().catch(function() {});
    canvas.focus();
  });
})();
