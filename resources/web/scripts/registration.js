// The registration form's checks in the browser: the required fields and the number fields are
// tested before the form is posted (the save tests them again), the Cancel button skips both,
// and a date field gets today's date. The form's own markup asks for these helpers through
// data-jx-today and data-jx-calendar attributes (the page runs no inline handlers).
(function () {
  "use strict";

  var texts = null;
  function text(name) {
    if (!texts) {
      texts = {};
      var block = document.getElementById("JXValidationTexts");
      if (block) {
        try {
          texts = JSON.parse(block.textContent);
        } catch (e) {
          texts = {};
        }
      }
    }
    return texts[name] || "";
  }
  function limit(name) {
    text(name);
    return typeof texts[name] === "number" ? texts[name] : 0;
  }

  // The Cancel button was used: its post is not checked.
  function cancelled() {
    var flag = document.getElementById("JXCancelled");
    return !!(flag && flag.value !== "");
  }

  // An element that the user sees: neither it nor a block around it is hidden.
  function shown(element) {
    var style = window.getComputedStyle(element);
    if (style.display.toUpperCase() === "NONE" || style.visibility.toUpperCase() === "HIDDEN") return false;
    return element.getClientRects().length > 0;
  }

  function empty(element) {
    var type = String(element.type || "").toLowerCase();
    if (type === "text" || type === "textarea") return element.value === "";
    if (type.charAt(0) === "s") return element.selectedIndex === -1;
    return false;
  }

  function checkrequired(which) {
    if (cancelled()) return true;
    var elements = which.elements;
    for (var i = 0; i < elements.length; i++) {
      var element = elements[i];
      var required = element.getAttribute("required");
      if (required === null || required.toUpperCase() !== "TRUE") continue;
      if (!shown(element) || element.disabled) continue;
      if (empty(element)) {
        window.alert(text("required"));
        if (element.focus) element.focus();
        return false;
      }
    }
    return true;
  }

  // Integer (2) and decimal (3) fields must read as a number: a point is a decimal point, a
  // comma is not, and an empty field passes.
  function checkNumeric(which) {
    if (cancelled()) return true;
    var elements = which.elements;
    for (var i = 0; i < elements.length; i++) {
      var element = elements[i];
      var type = element.getAttribute("datatype");
      if (type !== "2" && type !== "3") continue;
      if (isNaN(String(element.value))) {
        window.alert(text("numeric"));
        if (element.focus) element.focus();
        return false;
      }
    }
    return true;
  }

  // The chosen files within the site's limits and of the types it takes (the extension after
  // the last point, as the save reads it), so that a post the server would refuse is not sent
  // (and what was typed stays in the form).
  function checkFiles(which) {
    if (cancelled()) return true;
    var maxFile = limit("maxFileBytes");
    var maxTotal = limit("maxTotalBytes");
    var types = text("fileTypes") ? text("fileTypes").split(" ") : null;
    var total = 0;
    var elements = which.elements;
    for (var i = 0; i < elements.length; i++) {
      var element = elements[i];
      if (String(element.type || "").toLowerCase() !== "file" || element.disabled || !element.files) continue;
      for (var f = 0; f < element.files.length; f++) {
        var file = element.files[f];
        var dot = file.name.lastIndexOf(".");
        var extension = dot >= 0 ? file.name.substring(dot + 1).toLowerCase() : "";
        if (types && (extension === "" || types.indexOf(extension) < 0)) {
          window.alert(text("fileType").replace("%1", file.name));
          if (element.focus) element.focus();
          return false;
        }
        if (maxFile > 0 && file.size > maxFile) {
          window.alert(text("fileTooLarge").replace("%1", file.name));
          if (element.focus) element.focus();
          return false;
        }
        total += file.size;
      }
    }
    if (maxTotal > 0 && total > maxTotal) {
      window.alert(text("totalTooLarge"));
      return false;
    }
    return true;
  }

  function validate(which) {
    if (!checkrequired(which)) return false;
    if (!checkNumeric(which)) return false;
    if (!checkFiles(which)) return false;
    return true;
  }

  // Today's date as day/month/year without leading zeros (3/3/2024).
  function InsertToday(which) {
    var today = new Date();
    var year = today.getFullYear();
    if (year < 1000) year += 1900;
    which.value = today.getDate() + "/" + (today.getMonth() + 1) + "/" + year;
    return true;
  }

  // The field that a helper names (by name, else by id); the element itself for none.
  function target(element, name) {
    if (!name) return element;
    var named = document.getElementsByName(name);
    return named.length ? named[0] : document.getElementById(name);
  }

  function attach() {
    var form = document.getElementById("RegistrationForm");
    if (form) {
      form.addEventListener("submit", function (event) {
        if (!validate(form)) event.preventDefault();
      });
      var buttons = form.querySelectorAll("input[type=submit]");
      for (var i = 0; i < buttons.length; i++) {
        buttons[i].addEventListener("click", function (event) {
          var flag = document.getElementById("JXCancelled");
          if (flag) flag.value = event.currentTarget.name === "JXCancel" ? "1" : "";
        });
      }
    }
    var todays = document.querySelectorAll("[data-jx-today]");
    for (var t = 0; t < todays.length; t++) {
      var on = todays[t].getAttribute("data-jx-event") || "dblclick";
      todays[t].addEventListener(on, function (event) {
        var field = target(event.currentTarget, event.currentTarget.getAttribute("data-jx-today"));
        if (field && !field.disabled && !field.readOnly) InsertToday(field);
      });
    }
    var calendars = document.querySelectorAll("[data-jx-calendar]");
    for (var c = 0; c < calendars.length; c++) {
      calendars[c].addEventListener(calendars[c].getAttribute("data-jx-event") || "click", function (event) {
        var control = event.currentTarget;
        var field = target(control, control.getAttribute("data-jx-calendar"));
        if (field && !field.disabled && !field.readOnly && window.popUpCalendar)
          window.popUpCalendar(control, field, control.getAttribute("data-jx-format") || "dd/mm/yyyy", 0, 0);
      });
    }
  }

  window.validate = validate;
  window.checkrequired = checkrequired;
  window.checkNumeric = checkNumeric;
  window.InsertToday = InsertToday;
  if (document.readyState === "loading") {
    document.addEventListener("DOMContentLoaded", attach);
  } else {
    attach();
  }
})();
