// open.html: every unknown pair of classes from wanted.js, 100 to a page,
// only those of one form's class when asked, in kestan open's order or by
// either count (most first, kestan open's order among equal counts).
(function () {
  'use strict';
  var kPerPage = 100;
  var pairs = window.KESTAN_WANTED.pairs;
  var classes = window.KESTAN_DATA.classes;
  var total = pairs.length / 4;
  var asked = new Uint8Array(total);
  window.KESTAN_WANTED.asked.forEach(function (rank) { asked[rank] = 1; });
  var field = function (id) { return document.getElementById(id); };
  var view = { ranks: null, page: 0 };

  // The ranks (from 0) of the pairs shown, in the order chosen.
  function chosenRanks() {
    var text = field('wanted-form').value.trim();
    var form = /^\d+$/.test(text) ? Number(text) : null;
    var name = form !== null && form < classes.length ? classes[form] : null;
    var ranks = [];
    for (var r = 0; r < total; r++) {
      if (name === null || pairs[4 * r] === name || pairs[4 * r + 1] === name) ranks.push(r);
    }
    var sort = field('wanted-sort').value;
    if (sort !== 'rank') {
      var at = sort === 'if_implies' ? 2 : 3;
      ranks.sort(function (a, b) { return pairs[4 * b + at] - pairs[4 * a + at] || a - b; });
    }
    var status = form !== null && name === null ? 'There is no form ' + form + '.' :
        name === null ? '' : ranks.length + ' pairs with the class of form ' + form + '.';
    return { ranks: ranks, status: status };
  }

  function cell(row, content) {
    var td = document.createElement('td');
    if (typeof content === 'string') td.textContent = content; else td.appendChild(content);
    row.appendChild(td);
  }
  function link(href, text) {
    var a = document.createElement('a');
    a.href = href;
    a.textContent = text;
    return a;
  }

  function show() {
    var pages = Math.max(1, Math.ceil(view.ranks.length / kPerPage));
    view.page = Math.min(Math.max(view.page, 0), pages - 1);
    field('page-number').value = view.page + 1;
    field('page-number').max = pages;
    field('page-count').textContent = pages;
    var body = document.createDocumentFragment();
    var first = view.page * kPerPage;
    view.ranks.slice(first, first + kPerPage).forEach(function (r) {
      var x = pairs[4 * r], y = pairs[4 * r + 1];
      var row = document.createElement('tr');
      row.setAttribute('data-n', x);
      row.setAttribute('data-k', y);
      cell(row, String(r + 1));
      cell(row, link('form/' + x + '.html', String(x)));
      cell(row, link('form/' + y + '.html', String(y)));
      cell(row, String(pairs[4 * r + 2]));
      cell(row, String(pairs[4 * r + 3]));
      cell(row, asked[r] ? 'yes' : 'no');
      cell(row, link('pair.html?n=' + x + '&k=' + y, x + '\u2192' + y));
      body.appendChild(row);
    });
    var rows = field('wanted-rows');
    rows.textContent = '';
    rows.appendChild(body);
  }

  function choose() {
    var chosen = chosenRanks();
    view.ranks = chosen.ranks;
    view.page = 0;
    field('wanted-status').textContent = chosen.status;
    show();
  }
  field('wanted-form').addEventListener('input', choose);
  field('wanted-sort').addEventListener('change', choose);
  field('wanted-controls').addEventListener('submit', function (event) { event.preventDefault(); });
  field('page-number').addEventListener('change', function () {
    view.page = Number(field('page-number').value) - 1;
    show();
  });
  [['page-first', function () { return 0; }], ['page-previous', function () { return view.page - 1; }],
   ['page-next', function () { return view.page + 1; }], ['page-last', function () { return Infinity; }]]
      .forEach(function (b) {
        field(b[0]).addEventListener('click', function () { view.page = b[1](); show(); });
      });
  choose();
})();
