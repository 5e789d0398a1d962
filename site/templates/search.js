// The index's search box: as a number is typed, only the forms whose
// numbers begin with it stay in the list. Enter on a form number that
// exists opens its page.
(function () {
  'use strict';
  var box = document.getElementById('search');
  var items = Array.prototype.slice.call(document.querySelectorAll('#forms > li'));
  var status = document.getElementById('search-status');
  function filter() {
    var typed = box.value.trim();
    var shown = 0;
    items.forEach(function (item) {
      var match = item.getAttribute('data-form').indexOf(typed) === 0;
      item.hidden = !match;
      if (match) shown += 1;
    });
    status.textContent = typed === '' ? '' :
        shown === 0 ? 'No form number begins with ' + typed + '.' :
        shown + (shown === 1 ? ' form' : ' forms') + ' shown.';
  }
  box.addEventListener('input', filter);
  box.addEventListener('keydown', function (event) {
    if (event.key !== 'Enter') return;
    var typed = box.value.trim();
    var exact = items.filter(function (item) { return item.getAttribute('data-form') === typed; });
    if (exact.length === 1) window.location.href = exact[0].querySelector('a').href;
  });
  filter();
})();
