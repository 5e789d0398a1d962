// The index's search box: as a number is typed, only the forms whose
// numbers begin with it stay marked, and only the classes that hold one of
// them stay in the list. Enter on a form number that exists opens its page.
(function () {
  'use strict';
  var box = document.getElementById('search');
  var classes = Array.prototype.slice.call(document.querySelectorAll('#forms > li'));
  var links = Array.prototype.slice.call(document.querySelectorAll('#forms a[data-form]'));
  var status = document.getElementById('search-status');
  function filter() {
    var typed = box.value.trim();
    var shown = 0;
    links.forEach(function (link) {
      var match = typed !== '' && link.getAttribute('data-form').indexOf(typed) === 0;
      link.classList.toggle('match', match);
      if (match) shown += 1;
    });
    classes.forEach(function (item) {
      item.hidden = typed !== '' && item.querySelector('a.match') === null;
    });
    status.textContent = typed === '' ? '' :
        shown === 0 ? 'No form number begins with ' + typed + '.' :
        shown + (shown === 1 ? ' form' : ' forms') + ' shown.';
  }
  box.addEventListener('input', filter);
  box.addEventListener('keydown', function (event) {
    if (event.key !== 'Enter') return;
    var typed = box.value.trim();
    var exact = links.filter(function (link) { return link.getAttribute('data-form') === typed; });
    if (exact.length === 1) window.location.href = exact[0].href;
  });
  filter();
})();
