// Renders the mathematics of the page with KaTeX: every span.math holds a
// formula in TeX, rendered in its place. The macros of forms.tex's preamble
// (macros.js) are lent to KaTeX for the commands it does not know itself.
// Without KaTeX the formulas stay as written.
(function () {
  'use strict';
  if (!window.katex) return;
  var macros = {};
  var defined = window.KESTAN_MACROS || {};
  Object.keys(defined).forEach(function (name) {
    try {
      window.katex.renderToString(name + '{x}{x}{x}', { throwOnError: true });
    } catch (unknown) {
      macros[name] = defined[name];
    }
  });
  function render(root) {
    root.querySelectorAll('span.math:not([data-rendered])').forEach(function (span) {
      var tex = span.textContent;
      span.setAttribute('data-tex', tex);
      span.setAttribute('data-rendered', '');
      window.katex.render(tex, span, {
        throwOnError: false,
        displayMode: span.classList.contains('display'),
        macros: macros
      });
    });
  }
  window.kestanRenderTex = render;
  render(document);
})();
