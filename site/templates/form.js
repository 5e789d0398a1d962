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

  // The neighbourhood: the classes up to two steps from the form's class
  // along the covers, each drawn in the row of the longest way to it from
  // the form's class among the classes drawn (the rows of the classes that
  // imply it above, the others below), so that every arrow points away
  // from the middle; an arrow that spans rows passes each row between in a
  // place of its own.
  var kMaxPerLayer = 24;
  var members = {}, below = {}, above = {};
  data.classes.forEach(function (c, form) { (members[c] = members[c] || []).push(form); });
  for (var e = 0; e < data.covers.length; e += 3) {
    var from = data.covers[e], to = data.covers[e + 1];
    (below[from] = below[from] || []).push(to);
    (above[to] = above[to] || []).push(from);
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

  // One side of the drawing from `start` along `next`: its rows outwards
  // (rows[0] the nearest), each a list of places, { key, c } for class c
  // and { key, arrow } where an arrow passes; and its arrows
  // { from, to, keys }, `keys` the places the arrow passes through from
  // `from`'s row outwards.
  function side(start, next) {
    var near = {}, front = [start];
    near[start] = true;
    for (var step = 1; step <= 2; step++) {
      var reached = [];
      front.forEach(function (c) {
        (next[c] || []).forEach(function (d) { if (!near[d]) { near[d] = true; reached.push(d); } });
      });
      front = reached;
    }
    var classes = Object.keys(near).map(Number), arrows = [], row = {};
    classes.forEach(function (c) {
      (next[c] || []).forEach(function (d) { if (near[d]) arrows.push({ from: c, to: d }); });
    });
    // The longest way: each class a row beyond every class before it.
    row[start] = 0;
    for (var changed = true; changed;) {
      changed = false;
      arrows.forEach(function (a) {
        if (row[a.from] !== undefined && !(row[a.to] > row[a.from])) {
          row[a.to] = row[a.from] + 1;
          changed = true;
        }
      });
    }
    var rows = [];
    function put(r, place) { (rows[r - 1] = rows[r - 1] || []).push(place); }
    classes.forEach(function (c) { if (c !== start) put(row[c], { key: 'c' + c, c: c }); });
    arrows.forEach(function (a, i) {
      a.keys = [];
      for (var r = row[a.from] + 1; r < row[a.to]; r++) {
        a.keys.push('a' + i + '.' + r);
        put(r, { key: a.keys[a.keys.length - 1], arrow: a });
      }
    });
    return { rows: rows, arrows: arrows };
  }
  // The side with only the classes `shown` and the arrows between them.
  function trimmed(part, shown) {
    part.arrows.forEach(function (a) { a.kept = shown[a.from] && shown[a.to]; });
    return {
      rows: part.rows.map(function (places) {
        return places.filter(function (p) { return p.c !== undefined ? shown[p.c] : p.arrow.kept; });
      }),
      arrows: part.arrows.filter(function (a) { return a.kept; })
    };
  }

  // A layered layout: the places of a row ordered by the mean place of
  // their neighbours in the row nearer the middle, so that few arrows
  // cross; each box as wide as its label; rows of more than kMaxPerLayer
  // classes cut short, with the number left out.
  var kCharWidth = 7, kPadding = 14, kGapX = 14, kPassWidth = 2, kRowHeight = 64, kNodeHeight = 26;
  function placeWidth(place) { return place.c === undefined ? kPassWidth : label(place.c).length * kCharWidth + kPadding; }
  function layOut(sideRows, arrows, centre) {
    var inward = {};
    arrows.forEach(function (a) {
      var keys = ['c' + a.from].concat(a.keys, ['c' + a.to]);
      for (var i = 1; i < keys.length; i++) (inward[keys[i]] = inward[keys[i]] || []).push(keys[i - 1]);
    });
    return sideRows.map(function (places) {
      var mean = {};
      places.forEach(function (p) {
        var near = (inward[p.key] || []).filter(function (k) { return centre[k] !== undefined; })
            .map(function (k) { return centre[k]; });
        mean[p.key] = near.length ? near.reduce(function (x, y) { return x + y; }, 0) / near.length : 0;
      });
      places.sort(function (x, y) {
        return mean[x.key] - mean[y.key] || (x.c === undefined) - (y.c === undefined) ||
            (x.c !== undefined ? x.c - y.c : x.key < y.key ? -1 : 1);
      });
      var count = 0;
      var shown = places.filter(function (p) { return p.c === undefined || ++count <= kMaxPerLayer; });
      var more = count - shown.filter(function (p) { return p.c !== undefined; }).length;
      var width = shown.reduce(function (sum, p) { return sum + placeWidth(p) + kGapX; }, 0);
      var x = (kGapX - width) / 2;
      shown.forEach(function (p) { centre[p.key] = x + placeWidth(p) / 2; x += placeWidth(p) + kGapX; });
      return { places: shown, more: more, width: width };
    });
  }

  // The rows of the whole drawing from the top, and the centre of each
  // place from the middle of the drawing.
  function arranged(own, up, down) {
    var centre = {};
    centre['c' + own] = 0;
    var rows = layOut(up.rows, up.arrows, centre).reverse()
        .concat([{ places: [{ key: 'c' + own, c: own }], more: 0, width: placeWidth({ c: own }) + kGapX }],
                layOut(down.rows, down.arrows, centre));
    return { rows: rows, centre: centre };
  }

  function draw(box) {
    var own = data.classes[n];
    var up = side(own, above), down = side(own, below);
    // Laid out twice: first to choose the classes of the rows cut short,
    // then with only those and their arrows.
    var first = arranged(own, up, down).rows, shown = {};
    first.forEach(function (r) { r.places.forEach(function (p) { if (p.c !== undefined) shown[p.c] = true; }); });
    up = trimmed(up, shown);
    down = trimmed(down, shown);
    var layout = arranged(own, up, down), rows = layout.rows, centre = layout.centre;
    rows.forEach(function (r, i) {
      r.more = first[i].more;
      if (r.more > 0) r.width += 160;
    });
    var width = Math.max(100, Math.max.apply(null, rows.map(function (r) { return r.width; })));
    var height = rows.length * kRowHeight + 16, places = {};
    var picture = svg('svg', { width: width, height: height, viewBox: '0 0 ' + width + ' ' + height,
                               role: 'img', 'aria-label': 'The neighbourhood of form ' + n });
    var edges = svg('g', { class: 'edges' }), nodes = svg('g', { class: 'nodes' });
    picture.appendChild(edges);
    picture.appendChild(nodes);
    rows.forEach(function (layer, r) {
      var y = r * kRowHeight + (kRowHeight - kNodeHeight) / 2;
      layer.places.forEach(function (p) {
        places[p.key] = { x: width / 2 + centre[p.key], top: y, bottom: y + kNodeHeight };
        if (p.c === undefined) return;
        var w = placeWidth(p), x = places[p.key].x - w / 2;
        var a = svg('a', { href: p.c + '.html', 'data-class': p.c });
        var title = svg('title', {});
        title.textContent = 'Form' + (members[p.c].length > 1 ? 's ' : ' ') + members[p.c].join(' = ');
        a.appendChild(title);
        a.appendChild(svg('rect', { x: x, y: y, width: w, height: kNodeHeight, rx: 4, class: p.c === own ? 'own' : '' }));
        var text = svg('text', { x: x + w / 2, y: y + kNodeHeight / 2 + 4, 'text-anchor': 'middle' });
        text.textContent = label(p.c);
        a.appendChild(text);
        nodes.appendChild(a);
      });
      if (layer.more > 0) {
        var note = svg('text', { x: width / 2 + layer.width / 2 - 40, y: y + kNodeHeight / 2 + 4,
                                 'text-anchor': 'middle', class: 'more' });
        note.textContent = '+' + layer.more + ' more';
        nodes.appendChild(note);
      }
    });
    // Each arrow from the implying class down to the implied one, through
    // its places in the rows between.
    [[up, true], [down, false]].forEach(function (s) {
      s[0].arrows.forEach(function (a) {
        var keys = ['c' + a.from].concat(a.keys, ['c' + a.to]);
        if (s[1]) keys.reverse();
        var points = [];
        keys.forEach(function (k, i) {
          var at = places[k];
          if (i > 0) points.push(at.x + ',' + at.top);
          if (i < keys.length - 1) points.push(at.x + ',' + at.bottom);
        });
        edges.appendChild(svg('polyline', { points: points.join(' '),
                                            'data-from': s[1] ? a.to : a.from, 'data-to': s[1] ? a.from : a.to }));
      });
    });
    box.appendChild(picture);
    // A drawing wider than its box opens at the form's class.
    box.scrollLeft = (box.scrollWidth - box.clientWidth) / 2;
  }
  draw(document.getElementById('neighbourhood'));
})();
