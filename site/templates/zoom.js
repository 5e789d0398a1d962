// Zoom buttons for every drawing in a .diagram-box: the box scrolls (pans)
// when the drawing is wider or taller than it.
(function () {
  'use strict';
  Array.prototype.forEach.call(document.querySelectorAll('.diagram-box'), function (box) {
    var picture = box.querySelector('svg');
    if (!picture) return;
    var width = picture.getBoundingClientRect().width || 300;
    var scale = 1;
    var bar = document.createElement('div');
    bar.className = 'zoom-bar';
    [['\u2212', 'Zoom out', 1 / 1.5], ['+', 'Zoom in', 1.5], ['Fit', 'Fit the width', 0]].forEach(function (b) {
      var button = document.createElement('button');
      button.type = 'button';
      button.textContent = b[0];
      button.title = b[1];
      button.addEventListener('click', function () {
        scale = b[2] === 0 ? Math.min(1, box.clientWidth / width) : Math.max(0.2, Math.min(8, scale * b[2]));
        picture.style.width = (width * scale) + 'px';
        picture.style.height = 'auto';
        picture.style.maxWidth = 'none';
      });
      bar.appendChild(button);
    });
    box.parentNode.insertBefore(bar, box);
  });
})();
