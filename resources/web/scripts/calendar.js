// The pop-up calendar of the registration forms, in the six languages of the viewer (the
// script tag's data-language): popUpCalendar(control, field, format, x, y) opens a month under
// the control, and the day chosen is written into the field in the format ("dd/mm/yyyy",
// "d/m/yyyy", "mm/dd/yy" ...). calpopup(address) opens an address in the calendar window.
(function () {
  "use strict";

  var languages = {
    da: { months: ["januar", "februar", "marts", "april", "maj", "juni", "juli", "august", "september", "oktober",
                   "november", "december"],
          days: ["ma", "ti", "on", "to", "fr", "lø", "sø"], monday: true, today: "I dag", close: "Luk",
          previous: "Forrige måned", next: "Næste måned" },
    en: { months: ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
                   "November", "December"],
          days: ["Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"], monday: false, today: "Today", close: "Close",
          previous: "Previous month", next: "Next month" },
    et: { months: ["jaanuar", "veebruar", "märts", "aprill", "mai", "juuni", "juuli", "august", "september", "oktoober",
                   "november", "detsember"],
          days: ["E", "T", "K", "N", "R", "L", "P"], monday: true, today: "Täna", close: "Sulge",
          previous: "Eelmine kuu", next: "Järgmine kuu" },
    fr: { months: ["janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre", "octobre",
                   "novembre", "décembre"],
          days: ["lu", "ma", "me", "je", "ve", "sa", "di"], monday: true, today: "Aujourd'hui", close: "Fermer",
          previous: "Mois précédent", next: "Mois suivant" },
    de: { months: ["Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober",
                   "November", "Dezember"],
          days: ["Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"], monday: true, today: "Heute", close: "Schließen",
          previous: "Voriger Monat", next: "Nächster Monat" },
    es: { months: ["enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "octubre",
                   "noviembre", "diciembre"],
          days: ["lu", "ma", "mi", "ju", "vi", "sá", "do"], monday: true, today: "Hoy", close: "Cerrar",
          previous: "Mes anterior", next: "Mes siguiente" }
  };
  var script = document.currentScript;
  var code = script ? script.getAttribute("data-language") : "";
  var words = languages[code] || languages.en;

  var open = null;  // the calendar shown: { box, field, format, month }

  function pad(n) { return n < 10 ? "0" + n : String(n); }

  // The date in the format: dd and d the day, mm and m the month, yyyy and yy the year.
  function formatted(date, format) {
    return format.replace(/yyyy|yy|dd|d|mm|m/gi, function (part) {
      switch (part.toLowerCase()) {
        case "yyyy": return String(date.getFullYear());
        case "yy": return pad(date.getFullYear() % 100);
        case "dd": return pad(date.getDate());
        case "d": return String(date.getDate());
        case "mm": return pad(date.getMonth() + 1);
        default: return String(date.getMonth() + 1);
      }
    });
  }

  // The date the field holds in the format, or nothing.
  function parsed(value, format) {
    var order = [];
    var pattern = format.replace(/[.*+?^${}()|[\]\\]/g, "\\$&").replace(/yyyy|yy|dd|d|mm|m/gi, function (part) {
      order.push(part.toLowerCase().charAt(0));
      return part.length === 4 ? "(\\d{4})" : "(\\d{1,2})";
    });
    var m = new RegExp("^\\s*" + pattern + "\\s*$").exec(value || "");
    if (!m) return null;
    var day = 1, month = 0, year = new Date().getFullYear();
    for (var i = 0; i < order.length; i++) {
      var n = parseInt(m[i + 1], 10);
      if (order[i] === "d") day = n;
      else if (order[i] === "m") month = n - 1;
      else year = n < 100 ? 2000 + n : n;
    }
    var date = new Date(year, month, day);
    return date.getMonth() === month && date.getDate() === day ? date : null;
  }

  function close() {
    if (!open) return;
    open.box.parentNode.removeChild(open.box);
    open = null;
    document.removeEventListener("mousedown", outside, true);
    document.removeEventListener("keydown", escape, true);
  }

  function outside(event) {
    if (open && !open.box.contains(event.target)) close();
  }

  function escape(event) {
    if (event.key === "Escape") close();
  }

  function element(tag, className, content) {
    var e = document.createElement(tag);
    if (className) e.className = className;
    if (content !== undefined) e.textContent = content;
    return e;
  }

  function choose(date) {
    var field = open.field;
    field.value = formatted(date, open.format);
    field.dispatchEvent(new Event("change", { bubbles: true }));
    close();
    if (field.focus) field.focus();
  }

  function draw() {
    var box = open.box;
    while (box.firstChild) box.removeChild(box.firstChild);
    var first = new Date(open.month.getFullYear(), open.month.getMonth(), 1);
    var head = element("div", "jxcalendar-head");
    var previous = element("button", "jxcalendar-step", "\u2039");
    previous.type = "button";
    previous.title = words.previous;
    previous.addEventListener("click", function () {
      open.month = new Date(first.getFullYear(), first.getMonth() - 1, 1);
      draw();
    });
    var next = element("button", "jxcalendar-step", "\u203a");
    next.type = "button";
    next.title = words.next;
    next.addEventListener("click", function () {
      open.month = new Date(first.getFullYear(), first.getMonth() + 1, 1);
      draw();
    });
    head.appendChild(previous);
    head.appendChild(element("span", "jxcalendar-month", words.months[first.getMonth()] + " " + first.getFullYear()));
    head.appendChild(next);
    box.appendChild(head);

    var table = element("table", "jxcalendar-days");
    var row = element("tr");
    for (var d = 0; d < 7; d++) row.appendChild(element("th", "", words.days[d]));
    table.appendChild(row);
    // The column of the first day: weeks begin on Monday, or on Sunday in English.
    var offset = words.monday ? (first.getDay() + 6) % 7 : first.getDay();
    var days = new Date(first.getFullYear(), first.getMonth() + 1, 0).getDate();
    var today = new Date();
    var chosen = parsed(open.field.value, open.format);
    row = element("tr");
    for (var blank = 0; blank < offset; blank++) row.appendChild(element("td"));
    for (var day = 1; day <= days; day++) {
      if (row.childNodes.length === 7) {
        table.appendChild(row);
        row = element("tr");
      }
      var cell = element("td");
      var date = new Date(first.getFullYear(), first.getMonth(), day);
      var button = element("button", "jxcalendar-day", String(day));
      button.type = "button";
      button.setAttribute("data-date", formatted(date, "yyyy-mm-dd"));
      if (date.toDateString() === today.toDateString()) button.className += " jxcalendar-today";
      if (chosen && date.toDateString() === chosen.toDateString()) button.className += " jxcalendar-chosen";
      button.addEventListener("click", (function (value) {
        return function () { choose(value); };
      })(date));
      cell.appendChild(button);
      row.appendChild(cell);
    }
    table.appendChild(row);
    box.appendChild(table);

    var foot = element("div", "jxcalendar-foot");
    var todayButton = element("button", "jxcalendar-action", words.today);
    todayButton.type = "button";
    todayButton.addEventListener("click", function () { choose(new Date()); });
    var closeButton = element("button", "jxcalendar-action", words.close);
    closeButton.type = "button";
    closeButton.addEventListener("click", close);
    foot.appendChild(todayButton);
    foot.appendChild(closeButton);
    box.appendChild(foot);
  }

  function popUpCalendar(control, field, format, x, y) {
    if (!field) return;
    close();
    var box = element("div", "jxcalendar");
    box.setAttribute("role", "dialog");
    var rect = control.getBoundingClientRect();
    box.style.left = Math.round(rect.left + window.scrollX + (x || 0)) + "px";
    box.style.top = Math.round(rect.bottom + window.scrollY + 2 + (y || 0)) + "px";
    var shownDate = parsed(field.value, format || "dd/mm/yyyy") || new Date();
    open = { box: box, field: field, format: format || "dd/mm/yyyy",
             month: new Date(shownDate.getFullYear(), shownDate.getMonth(), 1) };
    draw();
    document.body.appendChild(box);
    document.addEventListener("mousedown", outside, true);
    document.addEventListener("keydown", escape, true);
  }

  function calpopup(address) {
    return window.open(address, "calendar", "height=250,width=250,scrollbars=no");
  }

  window.popUpCalendar = popUpCalendar;
  window.calpopup = calpopup;
})();
