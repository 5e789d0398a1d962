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
  // A layered layout: the form's class in the middle row, each step up or
  // down a row of its own (rows left empty are left out); the classes of a
  // row two steps away ordered by the mean place of their neighbours one
  // step away, so that few arrows cross; each box as wide as its label.
  var kCharWidth = 7, kPadding = 14, kGapX = 14, kRowHeight = 64, kNodeHeight = 26;
  function boxWidth(c) { return label(c).length * kCharWidth + kPadding; }
  function orderByNeighbours(layer, inner, next) {
    var place = {};
    inner.forEach(function (c, i) { place[c] = i; });
    var mean = {};
    layer.forEach(function (c) {
      var near = [];
      Object.keys(place).forEach(function (d) {
        if ((next[Number(d)] || []).indexOf(c) >= 0) near.push(place[d]);
      });
      mean[c] = near.length ? near.reduce(function (x, y) { return x + y; }, 0) / near.length : 0;
    });
    return layer.slice().sort(function (x, y) { return mean[x] - mean[y] || x - y; });
  }
  function draw(box) {
    var own = data.classes[n];
    var layers = { 0: [own] };
    layersFrom(own, above, -1, layers);
    layersFrom(own, below, 1, layers);
    layers[-2] = orderByNeighbours(layers[-2], layers[-1].slice(0, kMaxPerLayer), above);
    layers[2] = orderByNeighbours(layers[2], layers[1].slice(0, kMaxPerLayer), below);
    var shown = [], widest = 0;
    for (var step = -2; step <= 2; step++) {
      if (layers[step].length === 0) continue;
      var layer = layers[step].slice(0, kMaxPerLayer);
      var more = layers[step].length - layer.length;
      var width = layer.reduce(function (sum, c) { return sum + boxWidth(c) + kGapX; }, 0) +
          (more > 0 ? 80 : 0);
      shown.push({ classes: layer, more: more, width: width });
      widest = Math.max(widest, width);
    }
    var width = Math.max(widest, 100), height = shown.length * kRowHeight + 16, places = {};
    var picture = svg('svg', { width: width, height: height, viewBox: '0 0 ' + width + ' ' + height,
                               role: 'img', 'aria-label': 'The neighbourhood of form ' + n });
    var edges = svg('g', { class: 'edges' }), nodes = svg('g', { class: 'nodes' });
    picture.appendChild(edges);
    picture.appendChild(nodes);
    shown.forEach(function (layer, row) {
      var x = (width - layer.width) / 2 + kGapX / 2, y = row * kRowHeight + (kRowHeight - kNodeHeight) / 2;
      layer.classes.forEach(function (c) {
        places[c] = { x: x, y: y, width: boxWidth(c) };
        x += boxWidth(c) + kGapX;
      });
      if (layer.more > 0) {
        var note = svg('text', { x: x + 36, y: y + kNodeHeight / 2 + 4, 'text-anchor': 'middle', class: 'more' });
        note.textContent = '+' + layer.more + ' more';
        nodes.appendChild(note);
      }
    });
    Object.keys(places).forEach(function (key) {
      var c = Number(key), at = places[c];
      (below[c] || []).forEach(function (d) {
        if (!places[d]) return;
        if (places[d].y === at.y) {
          // Two classes of one row: an arc under it, clear of the boxes.
          var x1 = at.x + at.width / 2, x2 = places[d].x + places[d].width / 2, y = at.y + kNodeHeight;
          edges.appendChild(svg('path', { d: 'M' + x1 + ' ' + y + ' Q' + (x1 + x2) / 2 + ' ' + (y + 26) + ' ' + x2 + ' ' + y,
                                          'data-from': c, 'data-to': d }));
          return;
        }
        edges.appendChild(svg('line', { x1: at.x + at.width / 2, y1: at.y + kNodeHeight,
                                        x2: places[d].x + places[d].width / 2, y2: places[d].y,
                                        'data-from': c, 'data-to': d }));
      });
      var a = svg('a', { href: c + '.html', 'data-class': c });
      var title = svg('title', {});
      title.textContent = 'Form' + (members[c].length > 1 ? 's ' : ' ') + members[c].join(' = ');
      a.appendChild(title);
      a.appendChild(svg('rect', { x: at.x, y: at.y, width: at.width, height: kNodeHeight, rx: 4,
                                  class: c === own ? 'own' : '' }));
      var text = svg('text', { x: at.x + at.width / 2, y: at.y + kNodeHeight / 2 + 4, 'text-anchor': 'middle' });
      text.textContent = label(c);
      a.appendChild(text);
      nodes.appendChild(a);
    });
    box.appendChild(picture);
  }
  draw(document.getElementById('neighbourhood'));
})();
