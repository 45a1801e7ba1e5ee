// The top menu bars: the status text of an entry while the pointer is over it. Entries carry
// their text in data-help; no inline handlers, so the page's script policy can stay strict.
(function () {
  "use strict";
  function over(event) {
    var cell = event.currentTarget;
    window.status = cell.getAttribute("data-help") || "";
  }
  function out() {
    window.status = "";
  }
  function attach() {
    var cells = document.querySelectorAll("#tblMenuBar td[data-help]");
    for (var i = 0; i < cells.length; i++) {
      cells[i].addEventListener("mouseover", over);
      cells[i].addEventListener("mouseout", out);
    }
  }
  if (document.readyState === "loading") {
    document.addEventListener("DOMContentLoaded", attach);
  } else {
    attach();
  }
})();
