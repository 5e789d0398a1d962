// The pair view: the status of "form n implies form k" and its shortest
// explanation from the referenced entries of table 1, worked out here from
// the data script so that the site needs no page per pair. The search is
// the same as kestan why's and breaks ties the same way: the fewest steps
// (fixed entries count), then the smallest a, then the smallest b of the
// non-implication a, b, and of shortest chains the one whose forms, in
// chain order, are smallest.
(function () {
  'use strict';
  var data = window.KESTAN_DATA;
  var rows = data.table1;
  var forms = rows.length;

  // Edges a -> b for every "1" off the diagonal, fixed entries included;
  // both lists ascending.
  function directImplications() {
    var successors = [], predecessors = [];
    for (var f = 0; f < forms; f++) { successors.push([]); predecessors.push([]); }
    for (var a = 0; a < forms; a++) {
      var row = rows[a];
      for (var b = row.indexOf('1'); b >= 0; b = row.indexOf('1', b + 1)) {
        if (a === b) continue;
        successors[a].push(b);
        predecessors[b].push(a);
      }
    }
    return { successors: successors, predecessors: predecessors };
  }

  // Steps from `start` to every form along `edges`; -1 where none lead.
  function breadthFirstSteps(edges, start) {
    var steps = new Int32Array(forms).fill(-1);
    var queue = [start];
    steps[start] = 0;
    for (var head = 0; head < queue.length; head++) {
      var form = queue[head];
      var next = edges[form];
      for (var i = 0; i < next.length; i++) {
        if (steps[next[i]] >= 0) continue;
        steps[next[i]] = steps[form] + 1;
        queue.push(next[i]);
      }
    }
    return steps;
  }

  // The chain from `source` to the target of `stepsToTarget`, both ends in:
  // each step takes the smallest successor one step nearer the target.
  function shortestChain(graph, stepsToTarget, source) {
    if (stepsToTarget[source] < 0) return [];
    var chain = [source];
    for (var form = source; stepsToTarget[form] > 0;) {
      var next = graph.successors[form];
      for (var i = 0; i < next.length; i++) {
        if (stepsToTarget[next[i]] === stepsToTarget[form] - 1) { form = next[i]; break; }
      }
      chain.push(form);
    }
    return chain;
  }

  function isFixed(n, k) { return k === 0 || n === 1 || n === k; }

  function stepOf(n, k) {
    var fixed = isFixed(n, k);
    var cited = fixed ? null : data.citations[n + ' ' + k] || null;
    return { n: n, k: k, fixed: fixed, code: fixed ? '1' : rows[n][k], citation: cited };
  }

  function addChain(chain, steps) {
    for (var i = 0; i + 1 < chain.length; i++) steps.push(stepOf(chain[i], chain[i + 1]));
  }

  // The referenced non-implication a, b of `kind` with the fewest steps from
  // a to n, itself, and from k to b; the first in the order of a, then b.
  function nearestNonImplication(toN, fromK, kind) {
    var best = null, bestTotal = Infinity;
    for (var a = 0; a < forms; a++) {
      if (toN[a] < 0 || toN[a] + 1 >= bestTotal) continue;
      var row = rows[a];
      for (var b = row.indexOf(kind); b >= 0; b = row.indexOf(kind, b + 1)) {
        if (fromK[b] < 0) continue;
        var total = toN[a] + 1 + fromK[b];
        if (total < bestTotal) { bestTotal = total; best = { a: a, b: b }; }
      }
    }
    return best;
  }

  function explain(n, k) {
    var code = rows[n][k];
    var steps = [];
    var graph = directImplications();
    if (code === '1' || code === '2') {
      if (n === k) steps.push(stepOf(n, k));
      else addChain(shortestChain(graph, breadthFirstSteps(graph.predecessors, k), n), steps);
    } else if (code >= '3' && code <= '6') {
      var kind = code <= '4' ? '3' : '5';
      var toN = breadthFirstSteps(graph.predecessors, n);
      var choice = nearestNonImplication(toN, breadthFirstSteps(graph.successors, k), kind);
      if (choice) {
        addChain(shortestChain(graph, toN, choice.a), steps);
        steps.push(stepOf(choice.a, choice.b));
        addChain(shortestChain(graph, breadthFirstSteps(graph.predecessors, choice.b), k), steps);
      }
    }
    // A step that both chains take is named once, where it first stands.
    var seen = {};
    steps = steps.filter(function (step) {
      var key = step.n + ' ' + step.k;
      if (seen[key]) return false;
      seen[key] = true;
      return true;
    });
    return { code: code, steps: steps };
  }

  function element(name, attributes, children) {
    var node = document.createElement(name);
    Object.keys(attributes || {}).forEach(function (key) { node.setAttribute(key, attributes[key]); });
    (children || []).forEach(function (child) {
      node.appendChild(typeof child === 'string' ? document.createTextNode(child) : child);
    });
    return node;
  }

  function formLink(form) { return element('a', { href: 'form/' + form + '.html' }, ['form ' + form]); }

  // kestan's sentence for a code, with the two forms as links.
  function sentence(code, n, k) {
    var pieces = data.sentences[code];
    if (!pieces) return ['', 'the entry holds no code', '', '', ''];
    return [pieces[0], formLink(n), pieces[1], formLink(k), pieces[2]];
  }

  // A step in kestan why's words: its statement, then where it comes from.
  function stepItem(step) {
    var attributes = { 'data-n': step.n, 'data-k': step.k, 'data-code': step.fixed ? 'fixed' : step.code };
    var pieces = sentence(step.code, step.n, step.k);
    pieces[4] = pieces[4].replace(/\.$/, '');
    var children = [element('span', { class: 'statement' }, pieces)];
    if (step.fixed) {
      children.push(element('span', { class: 'source' }, [': a fixed entry']));
    } else if (step.citation) {
      attributes['data-line'] = step.citation[0];
      children.push(element('span', { class: 'source' }, [': rfb1.tex:' + step.citation[0] + ': ' + step.citation[1]]));
      step.citation[2].forEach(function (line) { children.push(element('span', { class: 'more' }, [line])); });
      children.push(referenceLinks(step.citation[3]));
    } else if (data.references) {
      children.push(element('span', { class: 'source' }, [': no line of rfb1.tex gives it']));
    }
    return element('li', attributes, children);
  }

  // TeX of forms.tex as the site wrote it: [TeX, HTML made from it].
  function texElement(name, attributes, text) {
    var node = element(name, attributes);
    node.setAttribute('data-tex', text[0]);
    node.innerHTML = text[1];
    return node;
  }

  // "form n: NAME" and the statement, for each of the two forms.
  function formTexts(n, k) {
    var parts = [];
    (n === k ? [n] : [n, k]).forEach(function (form) {
      if (data.names[form]) {
        parts.push(element('p', { class: 'form-name', 'data-form': form },
            [formLink(form), ': ', texElement('span', { class: 'tex' }, data.names[form])]));
      }
      if (data.statements[form]) {
        parts.push(texElement('div', { class: 'form-statement', 'data-form': form }, data.statements[form]));
      }
    });
    return parts;
  }

  // Links to the pages of the references a citation cites.
  function referenceLinks(keys) {
    var children = [];
    keys.forEach(function (key, i) {
      children.push(i === 0 ? ' (see ' : ', ');
      children.push(element('a', { href: 'ref/' + key[1] + '.html' }, [key[0]]));
    });
    if (keys.length > 0) children.push(')');
    return element('span', { class: 'refs' }, children);
  }

  function answer(n, k) {
    var result = explain(n, k);
    document.title = 'Form ' + n + ' and form ' + k;
    var parts = formTexts(n, k).concat([element('p', { id: 'entry' }, ['The entry of table 1 at (' + n + ', ' + k + ') is ' + result.code + '.']),
        element('p', { id: 'status', 'data-code': result.code }, sentence(result.code, n, k))]);
    if (data.stale) {
      parts.push(element('p', { class: 'warning' },
          ['Table 1 holds a referenced entry that no line of rfb1.tex gives: the tables are older ' +
           'than rfb1.tex. Run tabfill to rebuild them, then write the site again.']));
    }
    if (result.code < '1' || result.code > '6') {
      parts.push(element('p', { id: 'summary' }, ['Nothing is known about it.']));
    } else if (result.steps.length === 0) {
      parts.push(element('p', { id: 'summary' }, ['The referenced entries do not explain it.']));
    } else {
      parts.push(element('p', { id: 'summary' }, ['Because:']));
      parts.push(element('ol', { id: 'steps' }, result.steps.map(stepItem)));
    }
    parts.push(element('p', {}, ['The other way round: ',
        element('a', { href: 'pair.html?n=' + k + '&k=' + n }, ['does form ' + k + ' imply form ' + n + '?'])]));
    return parts;
  }

  // What is wrong with the number given for one of the two forms; null
  // when it names a form.
  function numberError(text, which) {
    if (text === null || text.trim() === '') return 'No number is given for the ' + which + ' form.';
    if (!/^\s*\d+\s*$/.test(text)) return '\u201c' + text + '\u201d is not a form number.';
    if (parseInt(text, 10) >= forms) {
      return 'There is no form ' + parseInt(text, 10) + ': the forms go from 0 to ' + (forms - 1) + '.';
    }
    return null;
  }

  var params = new URLSearchParams(window.location.search);
  var box = document.getElementById('answer');
  if (params.get('n') !== null) document.querySelector('.pair-form input[name=n]').value = params.get('n');
  if (params.get('k') !== null) document.querySelector('.pair-form input[name=k]').value = params.get('k');
  var asked = params.get('n') !== null || params.get('k') !== null;
  var errors = [numberError(params.get('n'), 'first'), numberError(params.get('k'), 'second')]
      .filter(function (error) { return error !== null; });
  if (asked && errors.length > 0) {
    box.appendChild(element('p', { id: 'pair-error', class: 'error', role: 'alert' }, [errors.join(' ')]));
  }
  if (errors.length > 0) {
    box.appendChild(element('p', { id: 'ask' },
        ['Type two form numbers above to see whether the first implies the second, and why.']));
  } else {
    answer(parseInt(params.get('n'), 10), parseInt(params.get('k'), 10))
        .forEach(function (part) { box.appendChild(part); });
  }
  box.setAttribute('data-ms', performance.now().toFixed(1));
})();
