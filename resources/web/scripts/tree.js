// The tree left menu: every list item with a non-empty nested list becomes a node the user opens
// and closes with a click beside its link. Which nodes are open is kept for the browser tab, so
// the tree looks the same on the page that a click in it opens.
(function () {
  "use strict";
  var KEY = "sorvani.tree.";
  function nodeKey(item) {
    var link = item.querySelector("a");
    return link ? link.getAttribute("href") : "";
  }
  function load(id) {
    try {
      return JSON.parse(window.sessionStorage.getItem(KEY + id) || "[]");
    } catch (e) {
      return [];
    }
  }
  function save(tree) {
    var open = [];
    var items = tree.querySelectorAll("li.submenu.open");
    for (var i = 0; i < items.length; i++) open.push(nodeKey(items[i]));
    try {
      window.sessionStorage.setItem(KEY + tree.id, JSON.stringify(open));
    } catch (e) {
      // Without storage the tree still works; it starts closed on the next page.
    }
  }
  function toggle(event) {
    var item = event.currentTarget;
    if (event.target.closest("a") || event.target.closest("li") !== item) return;
    event.stopPropagation();
    item.classList.toggle("open");
    save(item.closest("ul.treeview"));
  }
  function createTree(tree) {
    var persist = tree.getAttribute("data-tree") === "persist";
    var open = persist ? load(tree.id) : [];
    var items = tree.querySelectorAll("li");
    for (var i = 0; i < items.length; i++) {
      var sub = items[i].querySelector(":scope > ul");
      if (!sub || !sub.querySelector("li")) continue;
      items[i].classList.add("submenu");
      if (open.indexOf(nodeKey(items[i])) >= 0) items[i].classList.add("open");
      items[i].addEventListener("click", toggle);
    }
    var here = window.location.search;
    var links = tree.querySelectorAll("a");
    for (var j = 0; j < links.length; j++) {
      if (links[j].getAttribute("href") === "default.asp" + here) links[j].classList.add("current");
    }
  }
  function attach() {
    var trees = document.querySelectorAll("ul.treeview[data-tree]");
    for (var i = 0; i < trees.length; i++) createTree(trees[i]);
  }
  if (document.readyState === "loading") {
    document.addEventListener("DOMContentLoaded", attach);
  } else {
    attach();
  }
})();
