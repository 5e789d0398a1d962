// Every script error of the page, shown in its #script-errors element, so
// that a reader (and a headless browser's dump of the page) sees it.
(function () {
  'use strict';
  var pending = [];
  function flush() {
    var list = document.getElementById('script-errors');
    if (!list) return;
    while (pending.length > 0) {
      var line = document.createElement('p');
      line.className = 'script-error';
      line.textContent = pending.shift();
      list.appendChild(line);
    }
  }
  function record(text) {
    pending.push(text);
    flush();
  }
  window.addEventListener('error', function (event) {
    var where = event.filename ? ' (' + event.filename + ':' + event.lineno + ')' : '';
    record('Script error: ' + event.message + where);
  });
  window.addEventListener('unhandledrejection', function (event) {
    record('Script error: ' + event.reason);
  });
  var consoleError = console.error;
  console.error = function () {
    record('Console error: ' + Array.prototype.join.call(arguments, ' '));
    consoleError.apply(console, arguments);
  };
  document.addEventListener('DOMContentLoaded', flush);
})();
