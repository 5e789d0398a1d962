// A form page: the full lists of what table 1 says about the form, each
// form a link to its page and each pair to the pair view, built here from
// the data script so that the page itself stays small; and the drawing of
// the classes up to two steps above and below the form's class.
(function () {
  'use strict';
  var data = window.KESTAN_DATA;
  var rows = data.table1;
  var forms = rows.length;
  var n = Number(document.getElementById('form-head').getAttribute('data-form'));
  var svgNs = 'http://www.w3.org/2000/svg';

  function implies(c) { return c === '1' || c === '2'; }
  function notZf(c) { return c === '3' || c === '4'; }
  function notZf0(c) { return c === '5' || c === '6'; }
  function unknown(c) { return c === '0' || c === '7'; }

  // Each list as kestan form gives it: which pairs it holds, and which way
  // its "why" links lead.
  var lists = {
    equivalent: { holds: function (o, i) { return implies(o) && implies(i); }, way: 'out' },
    implies: { holds: function (o) { return implies(o); }, way: 'out' },
    implied_by: { holds: function (o, i) { return implies(i); }, way: 'in' },
    not_implies_zf: { holds: function (o) { return notZf(o); }, way: 'out' },
    not_implies_zf0: { holds: function (o) { return notZf0(o); }, way: 'out' },
    not_implied_by_zf: { holds: function (o, i) { return notZf(i); }, way: 'in' },
    not_implied_by_zf0: { holds: function (o, i) { return notZf0(i); }, way: 'in' },
    open: { holds: function (o, i) { return o === '7' || i === '7'; }, way: 'both', counts: function (c) { return c === '7'; } },
    unknown: { holds: function (o, i) { return unknown(o) || unknown(i); }, way: 'both', counts: unknown }
  };

  function link(href, text) {
    var a = document.createElement('a');
    a.href = href;
    a.textContent = text;
    return a;
  }
  function pairLink(from, to, named) {
    return link('../pair.html?n=' + from + '&k=' + to, named ? from + '\u2192' + to : 'why');
  }

  function fill(ul) {
    var list = lists[ul.getAttribute('data-list')];
    if (!list) return;
    var items = document.createDocumentFragment();
    for (var k = 0; k < forms; k++) {
      if (k === n) continue;
      var out = rows[n][k], into = rows[k][n];
      if (!list.holds(out, into)) continue;
      var li = document.createElement('li');
      li.appendChild(link(k + '.html', String(k)));
      var whys = [];
      if (list.way === 'out') whys.push(pairLink(n, k, false));
      if (list.way === 'in') whys.push(pairLink(k, n, false));
      if (list.way === 'both') {
        if (list.counts(out)) whys.push(pairLink(n, k, true));
        if (list.counts(into)) whys.push(pairLink(k, n, true));
      }
      whys.forEach(function (why) { li.appendChild(document.createTextNode(' ')); li.appendChild(why); });
      items.appendChild(li);
    }
    ul.appendChild(items);
  }
  Array.prototype.forEach.call(document.querySelectorAll('main ul[data-list]'), fill);

  // The neighbourhood: classes by their steps from the form's class along
  // the covers, up (classes that imply it) as negative layers.
  var kMaxPerLayer = 24;
  var members = {}, below = {}, above = {};
  data.classes.forEach(function (c, form) { (members[c] = members[c] || []).push(form); });
  for (var e = 0; e < data.covers.length; e += 3) {
    var from = data.covers[e], to = data.covers[e + 1];
    (below[from] = below[from] || []).push(to);
    (above[to] = above[to] || []).push(from);
  }
  function layersFrom(start, next, sign, layers) {
    var seen = {};
    seen[start] = true;
    var front = [start];
    for (var step = 1; step <= 2; step++) {
      var layer = [];
      front.forEach(function (c) {
        (next[c] || []).forEach(function (d) { if (!seen[d]) { seen[d] = true; layer.push(d); } });
      });
      layer.sort(function (a, b) { return a - b; });
      layers[sign * step] = layer;
      front = layer;
    }
  }
  function label(c) {
    var list = members[c];
    return list.slice(0, 3).join(' = ') + (list.length > 3 ? ' = \u2026' : '');
  }
  function svg(name, attributes) {
    var node = document.createElementNS(svgNs, name);
    Object.keys(attributes).forEach(function (key) { node.setAttribute(key, attributes[key]); });
    return node;
  }
  function draw(box) {
    var own = data.classes[n];
    var layers = { 0: [own] };
    layersFrom(own, above, -1, layers);
    layersFrom(own, below, 1, layers);
    var places = {}, boxWidth = 64, gapX = 12, rowHeight = 64, nodeHeight = 26, widest = 0;
    var shown = [];
    for (var step = -2; step <= 2; step++) {
      var layer = layers[step].slice(0, kMaxPerLayer);
      var more = layers[step].length - layer.length;
      shown.push({ step: step, classes: layer, more: more });
      widest = Math.max(widest, (layer.length + (more > 0 ? 1 : 0)) * (boxWidth + gapX));
    }
    var width = Math.max(widest, boxWidth + gapX), height = shown.length * rowHeight;
    var picture = svg('svg', { width: width, height: height, viewBox: '0 0 ' + width + ' ' + height,
                               role: 'img', 'aria-label': 'The neighbourhood of form ' + n });
    var edges = svg('g', { class: 'edges' }), nodes = svg('g', { class: 'nodes' });
    picture.appendChild(edges);
    picture.appendChild(nodes);
    shown.forEach(function (layer, row) {
      var count = layer.classes.length + (layer.more > 0 ? 1 : 0);
      var left = (width - count * (boxWidth + gapX)) / 2 + gapX / 2;
      layer.classes.forEach(function (c, i) {
        places[c] = { x: left + i * (boxWidth + gapX), y: row * rowHeight + (rowHeight - nodeHeight) / 2 };
      });
      if (layer.more > 0) {
        var note = svg('text', { x: left + layer.classes.length * (boxWidth + gapX) + boxWidth / 2,
                                 y: row * rowHeight + rowHeight / 2 + 4, 'text-anchor': 'middle', class: 'more' });
        note.textContent = '+' + layer.more + ' more';
        nodes.appendChild(note);
      }
    });
    Object.keys(places).forEach(function (key) {
      var c = Number(key), at = places[c];
      (below[c] || []).forEach(function (d) {
        if (!places[d]) return;
        edges.appendChild(svg('line', { x1: at.x + boxWidth / 2, y1: at.y + nodeHeight,
                                        x2: places[d].x + boxWidth / 2, y2: places[d].y, 'data-from': c, 'data-to': d }));
      });
      var a = svg('a', { href: c + '.html', 'data-class': c });
      var title = svg('title', {});
      title.textContent = 'Form' + (members[c].length > 1 ? 's ' : ' ') + members[c].join(' = ');
      a.appendChild(title);
      a.appendChild(svg('rect', { x: at.x, y: at.y, width: boxWidth, height: nodeHeight, rx: 4,
                                  class: c === own ? 'own' : '' }));
      var text = svg('text', { x: at.x + boxWidth / 2, y: at.y + nodeHeight / 2 + 4, 'text-anchor': 'middle' });
      text.textContent = label(c);
      a.appendChild(text);
      nodes.appendChild(a);
    });
    box.appendChild(picture);
  }
  draw(document.getElementById('neighbourhood'));
})();
