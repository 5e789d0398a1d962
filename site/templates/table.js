// Table 1 as a picture: one block of pixels per ordered pair, drawn on the
// canvas from the data script, coloured as the legend says. The block under
// the pointer is named and linked to its pair view; the zoom form (or
// ?rows=A-B&cols=C-D in the address) shows a block of rows and columns,
// counted in places of the order shown: the order of implication (a linear
// extension of it from the data script) or, with ?order=number or the
// switch, the forms' numbers. Zoomed in, the axes name the forms.
(function () {
  'use strict';
  var data = window.KESTAN_DATA;
  var rows = data.table1;
  var last = rows.length - 1;
  var canvas = document.getElementById('table');
  var hover = document.getElementById('hover');
  var view = { rowFrom: 0, rowTo: last, colFrom: 0, colTo: last, block: 1 };
  var kMaxBlock = 24;
  var kAxisBlock = 10;  // blocks at least this large get numbers on the axes
  var byNumber = [], byImplication = data.order;
  for (var f = 0; f <= last; f++) byNumber.push(f);
  var forms = byImplication, place = [];
  function setOrder(order) {
    forms = order;
    forms.forEach(function (form, i) { place[form] = i; });
  }
  setOrder(byImplication);
  // Pixels of the longer side at most: the page's width beside the legend.
  function maxSide() {
    var room = document.documentElement.clientWidth - 40;
    if (room > 900) room -= 280;
    return Math.max(200, Math.min(640, room));
  }

  function rgb(hex) {
    return [parseInt(hex.substr(1, 2), 16), parseInt(hex.substr(3, 2), 16), parseInt(hex.substr(5, 2), 16)];
  }
  var palette = {};
  Object.keys(data.colours).forEach(function (code) { palette[code] = rgb(data.colours[code]); });
  var other = rgb(data.other_colour);

  function clamp(value, low, high) { return Math.min(high, Math.max(low, value)); }

  function draw() {
    var height = view.rowTo - view.rowFrom + 1, width = view.colTo - view.colFrom + 1;
    view.block = clamp(Math.floor(maxSide() / Math.max(height, width)), 1, kMaxBlock);
    var b = view.block;
    canvas.width = width * b;
    canvas.height = height * b;
    var context = canvas.getContext('2d');
    var image = context.createImageData(canvas.width, canvas.height);
    var pixels = image.data;
    for (var r = 0; r < height; r++) {
      var row = rows[forms[view.rowFrom + r]];
      for (var c = 0; c < width; c++) {
        var colour = palette[row[forms[view.colFrom + c]]] || other;
        for (var y = r * b; y < (r + 1) * b; y++) {
          for (var x = c * b, at = (y * canvas.width + x) * 4; x < (c + 1) * b; x++, at += 4) {
            pixels[at] = colour[0]; pixels[at + 1] = colour[1]; pixels[at + 2] = colour[2]; pixels[at + 3] = 255;
          }
        }
      }
    }
    context.putImageData(image, 0, 0);
    drawAxes(height, width, b);
    canvas.setAttribute('aria-label', 'Table 1, rows ' + view.rowFrom + ' to ' + view.rowTo +
        ', columns ' + view.colFrom + ' to ' + view.colTo + ', as coloured blocks');
  }

  // The forms' numbers beside the rows and above the columns, when the
  // blocks are large enough to carry them.
  function drawAxes(height, width, b) {
    var rowAxis = document.getElementById('table-rows'), colAxis = document.getElementById('table-cols');
    var labelled = b >= kAxisBlock, room = 30;
    rowAxis.width = labelled ? room : 0; rowAxis.height = labelled ? height * b : 0;
    colAxis.width = labelled ? width * b : 0; colAxis.height = labelled ? room : 0;
    if (!labelled) return;
    var font = Math.min(11, b - 1) + 'px sans-serif';
    var rc = rowAxis.getContext('2d');
    rc.font = font; rc.textAlign = 'right'; rc.textBaseline = 'middle'; rc.fillStyle = '#1a1a1a';
    for (var r = 0; r < height; r++) rc.fillText(String(forms[view.rowFrom + r]), room - 3, r * b + b / 2);
    var cc = colAxis.getContext('2d');
    cc.font = font; cc.textAlign = 'left'; cc.textBaseline = 'middle'; cc.fillStyle = '#1a1a1a';
    for (var c = 0; c < width; c++) {
      cc.save();
      cc.translate(c * b + b / 2, room - 3);
      cc.rotate(-Math.PI / 2);
      cc.fillText(String(forms[view.colFrom + c]), 0, 0);
      cc.restore();
    }
    rowAxis.setAttribute('data-first', forms[view.rowFrom]);
    colAxis.setAttribute('data-first', forms[view.colFrom]);
  }

  // The pair under a point of the canvas, in page pixels; null off the table.
  function pairAt(x, y) {
    var box = canvas.getBoundingClientRect();
    var c = Math.floor((x - box.left) * canvas.width / box.width / view.block);
    var r = Math.floor((y - box.top) * canvas.height / box.height / view.block);
    if (r < 0 || c < 0 || r > view.rowTo - view.rowFrom || c > view.colTo - view.colFrom) return null;
    return { n: forms[view.rowFrom + r], k: forms[view.colFrom + c] };
  }

  function pairLink(pair) { return 'pair.html?n=' + pair.n + '&k=' + pair.k; }

  canvas.addEventListener('mousemove', function (event) {
    var pair = pairAt(event.clientX, event.clientY);
    hover.textContent = '';
    if (!pair) { hover.innerHTML = '&nbsp;'; return; }
    var code = rows[pair.n][pair.k];
    hover.appendChild(document.createTextNode('Row ' + pair.n + ', column ' + pair.k + ': code ' + code +
        ' (' + (data.code_names[code] || 'not a code') + '). '));
    var link = document.createElement('a');
    link.href = pairLink(pair);
    link.textContent = 'Why does form ' + pair.n + (code === '1' || code === '2' ? ' imply' : ' not imply') +
        ' form ' + pair.k + '?';
    if (code === '0' || code === '7') link.textContent = 'Form ' + pair.n + ' and form ' + pair.k;
    hover.appendChild(link);
  });
  canvas.addEventListener('click', function (event) {
    var pair = pairAt(event.clientX, event.clientY);
    if (pair) window.location.href = pairLink(pair);
  });

  function field(id) { return document.getElementById(id); }
  function readNumber(id, fallback) {
    var value = parseInt(field(id).value, 10);
    return isNaN(value) ? fallback : clamp(value, 0, last);
  }
  function show(rowFrom, rowTo, colFrom, colTo) {
    view.rowFrom = Math.min(rowFrom, rowTo); view.rowTo = Math.max(rowFrom, rowTo);
    view.colFrom = Math.min(colFrom, colTo); view.colTo = Math.max(colFrom, colTo);
    field('row-from').value = view.rowFrom; field('row-to').value = view.rowTo;
    field('col-from').value = view.colFrom; field('col-to').value = view.colTo;
    draw();
  }
  document.getElementById('zoom').addEventListener('submit', function (event) {
    event.preventDefault();
    show(readNumber('row-from', 0), readNumber('row-to', last), readNumber('col-from', 0), readNumber('col-to', last));
  });
  document.getElementById('zoom-reset').addEventListener('click', function () { show(0, last, 0, last); });

  // The code whose colour the canvas shows at row n, column k of the table,
  // read back from its pixels; null when the pair is not in view.
  window.codeShownAt = function (n, k) {
    var pn = place[n], pk = place[k];
    if (pn < view.rowFrom || pn > view.rowTo || pk < view.colFrom || pk > view.colTo) return null;
    var b = view.block;
    var x = (pk - view.colFrom) * b + Math.floor(b / 2), y = (pn - view.rowFrom) * b + Math.floor(b / 2);
    var pixel = canvas.getContext('2d').getImageData(x, y, 1, 1).data;
    var codes = Object.keys(palette).filter(function (code) {
      var colour = palette[code];
      return colour[0] === pixel[0] && colour[1] === pixel[1] && colour[2] === pixel[2];
    });
    return codes.length === 1 ? codes[0] : '?';
  };

  function range(text) {
    var match = /^(\d+)-(\d+)$/.exec(text || '');
    return match ? [clamp(parseInt(match[1], 10), 0, last), clamp(parseInt(match[2], 10), 0, last)] : [0, last];
  }
  // The forms in the order shown, for whoever reads the page (and its tests).
  window.formsShown = function () { return forms.slice(); };

  var params = new URLSearchParams(window.location.search);
  var numbered = params.get('order') === 'number';
  document.getElementById(numbered ? 'order-number' : 'order-implication').checked = true;
  if (numbered) setOrder(byNumber);
  Array.prototype.forEach.call(document.querySelectorAll('input[name=order]'), function (input) {
    input.addEventListener('change', function () {
      setOrder(input.value === 'number' ? byNumber : byImplication);
      draw();
    });
  });
  var shownRows = range(params.get('rows')), shownCols = range(params.get('cols'));
  show(shownRows[0], shownRows[1], shownCols[0], shownCols[1]);
})();
