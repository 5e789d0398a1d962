// The index's search box: as words are typed, only the forms whose words
// include every word typed stay marked, as kestan search finds them, and
// only the classes that hold one of them stay in the list. A form's words
// (its number and the words of its name and statement) stand in its
// link's data-words; the words typed are split the same way: comments,
// TeX's control sequences and braces left out, ASCII letters folded, each
// run of letters and digits a word. Enter on a form number that exists
// opens its page.
(function () {
  'use strict';
  var box = document.getElementById('search');
  var classes = Array.prototype.slice.call(document.querySelectorAll('#forms > li'));
  var links = Array.prototype.slice.call(document.querySelectorAll('#forms a[data-form]'));
  var status = document.getElementById('search-status');
  var wordsOf = links.map(function (link) {
    var words = {};
    link.getAttribute('data-words').split(' ').forEach(function (word) { words[word] = true; });
    return words;
  });

  function splitWords(text) {
    var plain = text.replace(/%[^\n]*/g, ' ').replace(/\\([A-Za-z]+|[^A-Za-z]?)/g, '').replace(/[{}]/g, '');
    var folded = plain.replace(/[A-Z]/g, function (c) { return c.toLowerCase(); });
    return folded.match(/[a-z0-9\u0080-\uffff]+/g) || [];
  }

  function filter() {
    var wanted = splitWords(box.value);
    var shown = 0;
    links.forEach(function (link, i) {
      var match = wanted.length > 0 && wanted.every(function (word) { return wordsOf[i][word] === true; });
      link.classList.toggle('match', match);
      if (match) shown += 1;
    });
    classes.forEach(function (item) {
      item.hidden = wanted.length > 0 && item.querySelector('a.match') === null;
    });
    status.textContent = wanted.length === 0 ? '' :
        shown === 0 ? 'No form has every word of ' + box.value.trim() + '.' :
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
