// The flat left menu: a cell takes the hover colour and shows its status text while the pointer
// is over it, and a click in a folder cell outside its link follows the link.
(function () {
  "use strict";
  function over(event) {
    var cell = event.currentTarget;
    cell.className = "simplehovercolor";
    window.status = cell.getAttribute("data-help") || "";
  }
  function out(event) {
    event.currentTarget.className = "simplebasecolor";
    window.status = "";
  }
  function click(event) {
    if (event.target !== event.currentTarget) return;
    var link = event.currentTarget.querySelector("a");
    if (link) link.click();
  }
  function attach() {
    var cells = document.querySelectorAll("table.flatmenu td[data-help]");
    for (var i = 0; i < cells.length; i++) {
      cells[i].addEventListener("mouseover", over);
      cells[i].addEventListener("mouseout", out);
      if (cells[i].getAttribute("data-click") === "link") cells[i].addEventListener("click", click);
    }
  }
  if (document.readyState === "loading") {
    document.addEventListener("DOMContentLoaded", attach);
  } else {
    attach();
  }
})();
