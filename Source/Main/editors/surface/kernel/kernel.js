// The kernel of the HTML edit surface. It runs in a world of its own beside the page (the
// page's own scripts never run), edits the body in place and talks to the program over the web
// channel: requests come in one at a time, in order; after each one, and after every selection
// change or edit of the user, it sends the state that the program answers its questions from.
// What Chromium's editing lacks is here: the table commands, absolute positioning, the selection
// of a control as a whole, atomic field spans and inert form controls. Helper attributes and
// elements of the kernel (data-sv-...) never leave it: every HTML handed out is stripped.
(function () {
  'use strict';

  const HELPER_PREFIX = 'data-sv-';
  const SELECTED = 'data-sv-sel';
  const GLYPH = 'data-sv-glyph';

  // The published command numbers and states the program speaks.
  const C = {
    BOLD: 5000, COPY: 5002, CUT: 5003, DELETE: 5004, DELETECELLS: 5005, DELETECOLS: 5006,
    DELETEROWS: 5007, FINDTEXT: 5008, FONT: 5009, GETBLOCKFMT: 5011, GETBLOCKFMTNAMES: 5012,
    GETFONTNAME: 5013, GETFONTSIZE: 5014, HYPERLINK: 5016, INDENT: 5018, INSERTCELL: 5019,
    INSERTCOL: 5020, INSERTROW: 5021, INSERTTABLE: 5022, ITALIC: 5023, JUSTIFYCENTER: 5024,
    JUSTIFYLEFT: 5025, JUSTIFYRIGHT: 5026, MAKE_ABSOLUTE: 5028, MERGECELLS: 5029,
    ORDERLIST: 5030, OUTDENT: 5031, PASTE: 5032, SELECTALL: 5035, SEND_TO_BACK: 5040,
    SETBACKCOLOR: 5042, SETBLOCKFMT: 5043, SETFONTNAME: 5044, SETFONTSIZE: 5045,
    SETFORECOLOR: 5046, SPLITCELL: 5047, UNDERLINE: 5048, UNORDERLIST: 5051,
  };
  const DISABLED = 1, ENABLED = 3, LATCHED = 7, NINCHED = 11;

  // Block formats by the names the program lists, and back.
  const BLOCK_TAGS = {
    'Normal': 'p', 'Formatted': 'pre', 'Address': 'address', 'Heading 1': 'h1', 'Heading 2': 'h2',
    'Heading 3': 'h3', 'Heading 4': 'h4', 'Heading 5': 'h5', 'Heading 6': 'h6',
    'Numbered list': 'ol', 'Bulleted list': 'ul', 'Directory list': 'dir', 'Menu list': 'menu',
    'Definition term': 'dt', 'Definition': 'dd', 'Paragraph': 'p',
  };
  const BLOCK_NAMES = {
    P: 'Normal', DIV: 'Normal', PRE: 'Formatted', ADDRESS: 'Address', H1: 'Heading 1',
    H2: 'Heading 2', H3: 'Heading 3', H4: 'Heading 4', H5: 'Heading 5', H6: 'Heading 6',
    DT: 'Definition term', DD: 'Definition',
  };
  const LIST_NAMES = { OL: 'Numbered list', UL: 'Bulleted list', DIR: 'Directory list', MENU: 'Menu list' };
  // The HTML font sizes 1 to 7 in pixels, as the browser draws them.
  const SIZE_PIXELS = [10, 13, 16, 18, 24, 32, 48];

  // Elements a click selects whole, and the form controls among them.
  const CONTROL_TAGS = new Set(['INPUT', 'SELECT', 'TEXTAREA', 'BUTTON', 'IMG']);
  const FORM_TAGS = new Set(['INPUT', 'SELECT', 'TEXTAREA', 'BUTTON']);
  const POSITIONABLE_TAGS = new Set(['TABLE', 'DIV', 'IMG', 'INPUT', 'SELECT', 'TEXTAREA', 'BUTTON', 'FIELDSET']);
  const BLOCK_LEVEL = new Set(['P', 'DIV', 'TABLE', 'UL', 'OL', 'DL', 'DIR', 'MENU', 'H1', 'H2', 'H3',
    'H4', 'H5', 'H6', 'PRE', 'BLOCKQUOTE', 'ADDRESS', 'HR', 'FORM', 'FIELDSET', 'CENTER']);
  const SPLITTABLE = new Set(['P', 'H1', 'H2', 'H3', 'H4', 'H5', 'H6', 'PRE', 'ADDRESS']);
  // How many text nodes of a selection its state is read from.
  const STATE_TEXT_LIMIT = 2000;

  let host = null;
  let control = null;         // the element of a control selection
  let atomic = false;         // field spans are selected as a whole
  let details = false;
  let lastSeq = 0;
  let statePending = false, changePending = false;
  let docHead = '', docBodyAttributes = '';
  let handles = new WeakMap(), byHandle = new Map(), nextHandle = 1;

  const body = () => document.body;
  const inBody = (node) => !!node && (node === body() || body().contains(node));

  // --- handles -------------------------------------------------------------------------------

  function handleOf(el) {
    let h = handles.get(el);
    if (!h) {
      h = nextHandle++;
      handles.set(el, h);
      byHandle.set(h, new WeakRef(el));
    }
    return h;
  }
  function elementOf(h) {
    const ref = byHandle.get(h);
    const el = ref && ref.deref();
    return el && inBody(el) ? el : null;
  }

  // --- HTML handed out -----------------------------------------------------------------------

  function stripHelpers(root) {
    root.querySelectorAll('[' + GLYPH + ']').forEach((n) => n.remove());
    const marked = root.querySelectorAll('[' + SELECTED + ']');
    marked.forEach((el) => el.removeAttribute(SELECTED));
    if (root.nodeType === 1) root.removeAttribute(SELECTED);
  }
  // Attributes of our own prefix that a document brings are dropped as it comes in, so that
  // nothing can pose as a helper and be stripped or styled as one.
  function dropForeignHelpers(root) {
    const all = root.querySelectorAll('*');
    for (const el of all) {
      for (const a of Array.from(el.attributes)) {
        if (a.name.startsWith(HELPER_PREFIX)) el.removeAttribute(a.name);
      }
    }
  }
  function bodyHtml() {
    if (!body().querySelector('[' + SELECTED + '],[' + GLYPH + ']')) return body().innerHTML;
    const copy = body().cloneNode(true);
    stripHelpers(copy);
    return copy.innerHTML;
  }
  // An element's attributes as the serialiser writes them: ' name="value"' each.
  function attributesText(el) {
    let s = '';
    for (const a of el.attributes) {
      if (a.name.startsWith(HELPER_PREFIX) || a.name === 'contenteditable') continue;
      s += ' ' + a.name + '="' + a.value.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/\u00a0/g, '&nbsp;') + '"';
    }
    return s;
  }

  // --- selection -----------------------------------------------------------------------------

  function currentRange() {
    const s = getSelection();
    if (!s.rangeCount) return null;
    const r = s.getRangeAt(0);
    return inBody(r.commonAncestorContainer) ? r : null;
  }
  function setRange(r) {
    const s = getSelection();
    s.removeAllRanges();
    s.addRange(r);
  }
  function caretAt(node, offset) {
    const r = document.createRange();
    r.setStart(node, offset);
    r.collapse(true);
    setRange(r);
  }
  function caretIn(el, atEnd) {
    const r = document.createRange();
    r.selectNodeContents(el);
    r.collapse(!atEnd);
    setRange(r);
  }
  function indexIn(node) {
    return Array.prototype.indexOf.call(node.parentNode.childNodes, node);
  }
  function isAtomic(el) {
    return (el.getAttribute('atomicselection') || '').toLowerCase() === 'true';
  }
  // The element a click on the node selects whole: an atomic field around it (the outermost),
  // else the control or picture it is.
  function controlTarget(node) {
    let found = null;
    for (let el = node && (node.nodeType === 1 ? node : node.parentElement); el && el !== body(); el = el.parentElement) {
      if (atomic && isAtomic(el)) found = el;
      else if (!found && CONTROL_TAGS.has(el.tagName)) found = el;
    }
    return found && inBody(found) ? found : null;
  }
  function inFormControl(node) {
    for (let el = node && (node.nodeType === 1 ? node : node.parentElement); el && el !== body(); el = el.parentElement) {
      if (FORM_TAGS.has(el.tagName)) return el;
    }
    return null;
  }
  function selectControl(el) {
    clearControl();
    control = el;
    el.setAttribute(SELECTED, '');
    const r = document.createRange();
    r.selectNode(el);
    setRange(r);
  }
  function clearControl() {
    if (control) control.removeAttribute(SELECTED);
    control = null;
  }
  function controlStillSelected() {
    if (!control || !inBody(control)) return false;
    const r = currentRange();
    if (!r) return false;
    const parent = control.parentNode, i = indexIn(control);
    return r.startContainer === parent && r.endContainer === parent && r.startOffset === i && r.endOffset === i + 1;
  }
  function caretBeside(el, before) {
    const parent = el.parentNode, i = indexIn(el);
    clearControl();
    caretAt(parent, before ? i : i + 1);
  }

  // --- reading the selection's state ---------------------------------------------------------

  function lastDescendant(node) {
    while (node.lastChild) node = node.lastChild;
    return node;
  }
  // The text nodes of a range that hold selected, visible characters (at most `limit`).
  function textNodesIn(r, limit) {
    const out = [];
    const walker = document.createTreeWalker(body(), NodeFilter.SHOW_TEXT);
    let start = r.startContainer;
    if (start.nodeType === 3) {
      if (r.startOffset < start.length && start.data.trim()) out.push(start);
      if (start === r.endContainer) return out.slice(0, r.endOffset > r.startOffset ? 1 : 0);
    } else if (r.startOffset > 0 && start.childNodes[r.startOffset - 1]) {
      start = lastDescendant(start.childNodes[r.startOffset - 1]);
    }
    walker.currentNode = start;
    for (let n = walker.nextNode(); n && out.length < limit; n = walker.nextNode()) {
      if (r.comparePoint(n, 0) > 0) break;
      if (n === r.endContainer && r.endOffset === 0) break;
      if (n.data.trim()) out.push(n);
    }
    return out;
  }
  // The element that holds the start of a range. A boundary between an element's children is
  // read as the place the caret shows: down into the child there, to the element of its text.
  function startElement(r) {
    let n = r.startContainer, o = r.startOffset;
    while (n.nodeType === 1 && n.childNodes.length && !CONTROL_TAGS.has(n.tagName)) {
      const atEnd = o >= n.childNodes.length;
      const child = n.childNodes[atEnd ? n.childNodes.length - 1 : o];
      if (child.nodeType !== 1 || CONTROL_TAGS.has(child.tagName) || child.tagName === 'BR' || control === child) break;
      if (atEnd) { n = child; o = child.childNodes.length; } else { n = child; o = 0; }
    }
    return n.nodeType === 1 ? n : n.parentElement;
  }
  // The elements whose style the selection shows: the text nodes' parents, or the caret's.
  function styledElements(r) {
    if (!r) return [];
    if (r.collapsed) return [startElement(r)];
    const nodes = textNodesIn(r, STATE_TEXT_LIMIT);
    if (!nodes.length) return [startElement(r)];
    const seen = new Set();
    for (const n of nodes) seen.add(n.parentElement);
    return Array.from(seen);
  }
  // On, off or mixed over the elements, by a test of each.
  function triState(elements, test) {
    let on = 0;
    for (const el of elements) if (test(el)) on++;
    if (!elements.length || on === 0) return ENABLED;
    return on === elements.length ? LATCHED : NINCHED;
  }
  function underlined(el) {
    for (let e = el; e && e !== document.documentElement; e = e.parentElement) {
      if (getComputedStyle(e).textDecorationLine.includes('underline')) return true;
    }
    return false;
  }
  function alignOf(el) {
    const a = getComputedStyle(el).textAlign;
    if (a === 'center' || a === '-webkit-center') return 'center';
    if (a === 'right' || a === '-webkit-right' || a === 'end') return 'right';
    if (a === 'justify') return 'justify';
    return 'left';
  }
  function nearestList(el) {
    for (let e = el; e && e !== body(); e = e.parentElement) {
      if (LIST_NAMES[e.tagName]) return e;
      if (e.tagName === 'TD' || e.tagName === 'TH') return null;
    }
    return null;
  }
  function fontNameOf(el) {
    const family = getComputedStyle(el).fontFamily.split(',')[0].trim();
    return family.replace(/^["']|["']$/g, '');
  }
  function fontSizeOf(el) {
    const px = parseFloat(getComputedStyle(el).fontSize);
    let best = 0;
    for (let i = 1; i < SIZE_PIXELS.length; i++) {
      if (Math.abs(SIZE_PIXELS[i] - px) < Math.abs(SIZE_PIXELS[best] - px)) best = i;
    }
    return best + 1;
  }
  function blockNameOf(el) {
    for (let e = el; e && e !== body(); e = e.parentElement) {
      if (e.tagName === 'LI') {
        const list = nearestList(e);
        return list ? LIST_NAMES[list.tagName] : 'Normal';
      }
      if (BLOCK_NAMES[e.tagName]) return BLOCK_NAMES[e.tagName];
      if (e.tagName === 'TD' || e.tagName === 'TH') break;
    }
    return 'Normal';
  }
  // One value when every element gives the same, else the empty value (mixed).
  function common(elements, read, empty) {
    let value;
    for (const el of elements) {
      const v = read(el);
      if (value === undefined) value = v;
      else if (v !== value) return { value: empty, mixed: true };
    }
    return { value: value === undefined ? empty : value, mixed: false };
  }

  function cellOf(node) {
    for (let n = node; n && n !== body(); n = n.parentNode) {
      if (n.nodeType === 1 && (n.tagName === 'TD' || n.tagName === 'TH')) return n;
    }
    return null;
  }
  function anchorCell() {
    if (control) return cellOf(control.parentNode);
    const r = currentRange();
    return r ? cellOf(startElement(r)) : null;
  }
  function positionable() {
    if (control) return control;
    const r = currentRange();
    if (!r) return null;
    for (let el = startElement(r); el && el !== body(); el = el.parentElement) {
      if (el.style.position === 'absolute' || POSITIONABLE_TAGS.has(el.tagName)) return el;
    }
    return null;
  }

  // The element at the selection, as the program names it: the control of a control selection,
  // else the element that holds the start of the selection.
  function selectedElement(r) {
    if (control) return control;
    return r ? startElement(r) : body();
  }
  function describe(el) {
    const attrs = [];
    if (el !== document.documentElement) {
      for (const a of el.attributes) {
        if (a.name.startsWith(HELPER_PREFIX)) continue;
        if (el === body() && a.name === 'contenteditable') continue;
        attrs.push([a.name, a.value]);
      }
    }
    const d = { h: handleOf(el), tag: el.tagName, attrs: attrs };
    // What the properties dialogs read besides the attributes: the size a picture is shown at,
    // the option a list starts on and the text a text area starts with.
    if (el.tagName === 'IMG') { d.width = el.width; d.height = el.height; }
    if (el.tagName === 'SELECT') d.selectedIndex = el.selectedIndex;
    if (el.tagName === 'TEXTAREA') d.text = el.defaultValue;
    return d;
  }

  function state() {
    if (control && !controlStillSelected()) clearControl();
    const r = currentRange();
    const kind = control ? 'Control' : (!r || r.collapsed ? 'None' : 'Text');
    const chain = [];
    for (let el = selectedElement(r); el; el = el.parentElement) chain.push(describe(el));

    const editable = !!r;
    const text = editable && !control;
    const elements = text ? styledElements(r) : [];
    const s = {};
    const set = (id, v) => { s[id] = v; };
    const onText = (v) => (text ? v : DISABLED);

    const collapsedState = (name) => (document.queryCommandState(name) ? LATCHED : ENABLED);
    const weight = (el) => parseInt(getComputedStyle(el).fontWeight, 10) >= 600;
    const slanted = (el) => getComputedStyle(el).fontStyle !== 'normal';
    if (text && r.collapsed) {
      set(C.BOLD, collapsedState('bold'));
      set(C.ITALIC, collapsedState('italic'));
      set(C.UNDERLINE, collapsedState('underline'));
    } else {
      set(C.BOLD, onText(triState(elements, weight)));
      set(C.ITALIC, onText(triState(elements, slanted)));
      set(C.UNDERLINE, onText(triState(elements, underlined)));
    }
    set(C.JUSTIFYLEFT, onText(triState(elements, (el) => alignOf(el) === 'left')));
    set(C.JUSTIFYCENTER, onText(triState(elements, (el) => alignOf(el) === 'center')));
    set(C.JUSTIFYRIGHT, onText(triState(elements, (el) => alignOf(el) === 'right')));
    set(C.ORDERLIST, onText(triState(elements, (el) => { const l = nearestList(el); return !!l && l.tagName === 'OL'; })));
    set(C.UNORDERLIST, onText(triState(elements, (el) => { const l = nearestList(el); return !!l && l.tagName !== 'OL'; })));
    for (const id of [C.INDENT, C.OUTDENT, C.SETFORECOLOR, C.SETBACKCOLOR, C.SETBLOCKFMT, C.SETFONTNAME,
      C.SETFONTSIZE, C.FONT, C.INSERTTABLE]) set(id, onText(ENABLED));
    set(C.HYPERLINK, text || (control && control.tagName === 'IMG') ? ENABLED : DISABLED);
    const some = editable && (control || !r.collapsed);
    set(C.COPY, some ? ENABLED : DISABLED);
    set(C.CUT, some ? ENABLED : DISABLED);
    set(C.DELETE, editable ? ENABLED : DISABLED);
    set(C.PASTE, editable ? ENABLED : DISABLED);
    set(C.SELECTALL, ENABLED);
    set(C.FINDTEXT, ENABLED);
    set(C.GETBLOCKFMTNAMES, ENABLED);

    const name = common(elements, fontNameOf, '');
    const size = common(elements, fontSizeOf, 0);
    const block = common(elements, blockNameOf, '');
    set(C.GETFONTNAME, text ? (name.mixed ? NINCHED : ENABLED) : DISABLED);
    set(C.GETFONTSIZE, text ? (size.mixed ? NINCHED : ENABLED) : DISABLED);
    set(C.GETBLOCKFMT, text ? (block.mixed ? NINCHED : ENABLED) : DISABLED);

    const cell = editable ? anchorCell() : null;
    const inTable = !!cell;
    for (const id of [C.INSERTROW, C.INSERTCOL, C.INSERTCELL, C.DELETEROWS, C.DELETECOLS, C.DELETECELLS, C.SPLITCELL]) {
      set(id, inTable ? ENABLED : DISABLED);
    }
    set(C.MERGECELLS, inTable && mergeRegion() ? ENABLED : DISABLED);

    const p = editable ? positionable() : null;
    const absolute = !!p && p.style.position === 'absolute';
    set(C.MAKE_ABSOLUTE, p ? (absolute ? LATCHED : ENABLED) : DISABLED);
    set(C.SEND_TO_BACK, absolute ? ENABLED : DISABLED);

    let link = '';
    for (let el = selectedElement(r); el && el !== body(); el = el.parentElement) {
      if (el.tagName === 'A' && el.hasAttribute('href')) { link = el.getAttribute('href'); break; }
    }
    return {
      seq: lastSeq, kind: kind, chain: chain, inTable: inTable, status: s,
      fontName: name.value, fontSize: size.value, blockFormat: block.value,
      text: text && !r.collapsed ? r.toString().slice(0, 2000) : '', link: link,
    };
  }

  function pushState() {
    statePending = false;
    host.state(JSON.stringify(state()));
  }
  // Several changes in one task give one state.
  function stateSoon() {
    if (statePending) return;
    statePending = true;
    Promise.resolve().then(pushState);
  }
  function pushBody(seq) {
    host.body(bodyHtml(), docHead, docBodyAttributes, seq);
  }

  // --- inserting HTML ------------------------------------------------------------------------

  function hasBlock(fragment) {
    for (const n of fragment.childNodes) if (n.nodeType === 1 && BLOCK_LEVEL.has(n.tagName)) return true;
    return false;
  }
  function emptyBlock(el) {
    return !el.textContent.trim() && !el.querySelector('img,input,select,textarea,table,button,hr,iframe,object,embed');
  }
  // A paragraph that holds the point is split there, so that blocks go between its halves.
  function splitAt(r) {
    let block = null;
    for (let el = r.startContainer.nodeType === 1 ? r.startContainer : r.startContainer.parentElement;
      el && el !== body(); el = el.parentElement) {
      if (SPLITTABLE.has(el.tagName)) { block = el; break; }
      if (el.tagName === 'TD' || el.tagName === 'TH' || el.tagName === 'LI') break;
    }
    if (!block) return r;
    const tail = document.createRange();
    tail.setStart(r.startContainer, r.startOffset);
    tail.setEnd(block, block.childNodes.length);
    const rest = block.cloneNode(false);
    rest.removeAttribute('id');
    rest.appendChild(tail.extractContents());
    block.after(rest);
    const between = document.createRange();
    between.setStartAfter(block);
    between.collapse(true);
    if (emptyBlock(rest)) rest.remove();
    if (emptyBlock(block)) {
      between.setStartBefore(block);
      between.collapse(true);
      block.remove();
    }
    return between;
  }
  function insertNodes(fragment) {
    clearControl();
    let r = currentRange();
    if (!r) {
      r = document.createRange();
      r.selectNodeContents(body());
      r.collapse(false);
    }
    r.deleteContents();
    dropForeignHelpers(fragment);
    if (hasBlock(fragment)) r = splitAt(r);
    const last = fragment.lastChild;
    r.insertNode(fragment);
    if (last && last.parentNode) {
      const after = document.createRange();
      after.setStartAfter(last);
      after.collapse(true);
      setRange(after);
    }
  }
  function fragmentOf(html) {
    const r = document.createRange();
    r.selectNodeContents(body());
    return r.createContextualFragment(html);
  }
  function escapeText(text) {
    return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
  }
  // What the clipboard's HTML holds between the browsers' fragment marks, without its frame.
  function clipboardFragment(html) {
    const start = html.indexOf('<!--StartFragment-->'), end = html.indexOf('<!--EndFragment-->');
    if (start >= 0 && end > start) return html.slice(start + 20, end);
    return new DOMParser().parseFromString(html, 'text/html').body.innerHTML;
  }

  // --- details -------------------------------------------------------------------------------

  function refreshGlyphs() {
    body().querySelectorAll('[' + GLYPH + ']').forEach((n) => n.remove());
    if (!details) return;
    const glyph = (text) => {
      const g = document.createElement('span');
      g.setAttribute(GLYPH, '');
      g.textContent = text;
      return g;
    };
    body().querySelectorAll('br').forEach((br) => br.before(glyph('\u21b5')));
    body().querySelectorAll('input[type="hidden" i]').forEach((input) => {
      input.before(glyph('hidden ' + (input.getAttribute('name') || input.id || '')));
    });
  }

  // --- tables --------------------------------------------------------------------------------

  // The table laid out on a grid: which cell covers each row and column.
  function gridOf(table) {
    const rows = Array.from(table.rows);
    const g = rows.map(() => []);
    const pos = new Map();
    rows.forEach((tr, r) => {
      let c = 0;
      for (const cell of tr.cells) {
        while (g[r][c]) c++;
        const rs = cell.rowSpan > 0 ? Math.min(cell.rowSpan, rows.length - r) : rows.length - r;
        const cs = Math.max(1, cell.colSpan);
        for (let i = 0; i < rs; i++) for (let j = 0; j < cs; j++) g[r + i][c + j] = cell;
        pos.set(cell, { r: r, c: c, rs: rs, cs: cs });
        c += cs;
      }
    });
    const width = g.reduce((w, row) => Math.max(w, row.length), 0);
    return { table: table, rows: rows, g: g, pos: pos, width: width };
  }
  function tableOf(cell) {
    return cell.closest('table');
  }
  // The cells of the anchor's table that the selection covers, the anchor first: the rectangle
  // from the cell of its start to the cell of its end, as a drag across a table selects.
  function selectedCells() {
    const cell = anchorCell();
    if (!cell) return null;
    const grid = gridOf(tableOf(cell));
    const r = currentRange();
    const cells = [cell];
    if (!r || r.collapsed || control) return { grid: grid, cells: cells };
    let end = cellOf(r.endContainer);
    if (end && r.endOffset === 0 && end !== cell) end = null;
    if (!end || !grid.pos.has(end) || end === cell) return { grid: grid, cells: cells };
    const a = grid.pos.get(cell), b = grid.pos.get(end);
    const top = Math.min(a.r, b.r), left = Math.min(a.c, b.c);
    const bottom = Math.max(a.r + a.rs, b.r + b.rs) - 1, right = Math.max(a.c + a.cs, b.c + b.cs) - 1;
    for (const [other, p] of grid.pos) {
      if (other === cell) continue;
      if (p.r <= bottom && p.r + p.rs - 1 >= top && p.c <= right && p.c + p.cs - 1 >= left) cells.push(other);
    }
    return { grid: grid, cells: cells };
  }
  function newCell(like) {
    const td = document.createElement(like && like.tagName === 'TH' ? 'th' : 'td');
    td.appendChild(document.createElement('br'));
    return td;
  }
  // The cell of row r that a new cell starting at column c goes before (null: at the end).
  function cellFrom(grid, r, c) {
    for (const cell of grid.rows[r].cells) if (grid.pos.get(cell).c >= c) return cell;
    return null;
  }
  function dropEmptyTable(table) {
    if (!table.rows.length || !Array.from(table.rows).some((tr) => tr.cells.length)) {
      const after = document.createRange();
      after.setStartBefore(table);
      after.collapse(true);
      table.remove();
      setRange(after);
      return true;
    }
    return false;
  }

  // A new row above the row of the selection.
  function insertRow() {
    const sel = selectedCells();
    if (!sel) return;
    const { grid, cells } = sel;
    const at = grid.pos.get(cells[0]).r;
    const tr = document.createElement('tr');
    const widened = new Set();
    for (let c = 0; c < grid.width; c++) {
      const cell = grid.g[at][c];
      if (!cell) { tr.appendChild(newCell()); continue; }
      const p = grid.pos.get(cell);
      if (p.r < at) {
        if (!widened.has(cell)) { cell.rowSpan = p.rs + 1; widened.add(cell); }
        c = p.c + p.cs - 1;
      } else {
        const td = newCell(cell);
        if (p.cs > 1) td.colSpan = p.cs;
        tr.appendChild(td);
        c = p.c + p.cs - 1;
      }
    }
    grid.rows[at].before(tr);
  }
  // A new column left of the column of the selection.
  function insertCol() {
    const sel = selectedCells();
    if (!sel) return;
    const { grid, cells } = sel;
    const at = grid.pos.get(cells[0]).c;
    const widened = new Set();
    grid.rows.forEach((tr, r) => {
      const cell = grid.g[r][at];
      if (cell) {
        const p = grid.pos.get(cell);
        if (p.c < at) {
          if (!widened.has(cell)) { cell.colSpan = p.cs + 1; widened.add(cell); }
          return;
        }
        if (p.r < r) {
          tr.insertBefore(newCell(cell), cellFrom(grid, r, at));
          return;
        }
        tr.insertBefore(newCell(cell), cell);
        return;
      }
      tr.appendChild(newCell());
    });
  }
  // A new cell left of the cell of the selection.
  function insertCell() {
    const sel = selectedCells();
    if (!sel) return;
    const cell = sel.cells[0];
    cell.before(newCell(cell));
  }
  // The rows (or the columns) that the cells cover, and how many of a cell's lie among them.
  function linesOf(grid, cells, rows) {
    const lines = new Set();
    for (const cell of cells) {
      const p = grid.pos.get(cell);
      for (let i = 0; i < (rows ? p.rs : p.cs); i++) lines.add((rows ? p.r : p.c) + i);
    }
    return lines;
  }
  function overlap(p, lines, rows) {
    let n = 0;
    for (let i = 0; i < (rows ? p.rs : p.cs); i++) if (lines.has((rows ? p.r : p.c) + i)) n++;
    return n;
  }
  function deleteRows() {
    const sel = selectedCells();
    if (!sel) return;
    const { grid, cells } = sel;
    const doomed = linesOf(grid, cells, true);
    // Cells that span into a row that goes shrink; those that start there and reach further
    // move down to the first row that stays.
    for (const [cell, p] of grid.pos) {
      const gone = overlap(p, doomed, true);
      if (!gone || gone === p.rs) continue;
      if (doomed.has(p.r)) {
        let to = p.r;
        while (doomed.has(to)) to++;
        grid.rows[to].insertBefore(cell, cellFrom(grid, to, p.c));
      }
      cell.rowSpan = p.rs - gone;
    }
    const table = grid.table;
    const kept = grid.rows.filter((tr, r) => !doomed.has(r));
    const below = kept.find((tr) => grid.rows.indexOf(tr) > Math.min(...doomed));
    const next = below || kept[kept.length - 1];
    for (const r of doomed) grid.rows[r].remove();
    if (dropEmptyTable(table)) return;
    if (next && next.cells.length) caretIn(next.cells[0]);
  }
  function deleteCols() {
    const sel = selectedCells();
    if (!sel) return;
    const { grid, cells } = sel;
    const doomed = linesOf(grid, cells, false);
    for (const [cell, p] of grid.pos) {
      const gone = overlap(p, doomed, false);
      if (!gone) continue;
      if (gone === p.cs) cell.remove();
      else cell.colSpan = p.cs - gone;
    }
    const table = grid.table;
    for (const tr of grid.rows) if (!tr.cells.length) tr.remove();
    if (dropEmptyTable(table)) return;
    caretIn(table.rows[0].cells[0]);
  }
  function deleteCells() {
    const sel = selectedCells();
    if (!sel) return;
    const table = sel.grid.table;
    const row = sel.cells[0].parentElement;
    for (const cell of sel.cells) cell.remove();
    for (const tr of Array.from(table.rows)) if (!tr.cells.length) tr.remove();
    if (dropEmptyTable(table)) return;
    const stay = row.isConnected && row.cells.length ? row.cells[0] : table.rows[0].cells[0];
    caretIn(stay);
  }
  // The rectangle of the selected cells when it is one that merges: two cells or more, and no
  // cell inside reaching out of it.
  function mergeRegion() {
    if (control) return null;
    const r = currentRange();
    if (!r || r.collapsed) return null;
    const sel = selectedCells();
    if (!sel || sel.cells.length < 2) return null;
    const { grid, cells } = sel;
    let top = Infinity, left = Infinity, bottom = -1, right = -1;
    for (const cell of cells) {
      const p = grid.pos.get(cell);
      top = Math.min(top, p.r); left = Math.min(left, p.c);
      bottom = Math.max(bottom, p.r + p.rs - 1); right = Math.max(right, p.c + p.cs - 1);
    }
    const inside = new Set();
    for (let rr = top; rr <= bottom; rr++) {
      for (let cc = left; cc <= right; cc++) {
        const cell = grid.g[rr][cc];
        if (!cell) return null;
        const p = grid.pos.get(cell);
        if (p.r < top || p.c < left || p.r + p.rs - 1 > bottom || p.c + p.cs - 1 > right) return null;
        inside.add(cell);
      }
    }
    return { grid: grid, top: top, left: left, bottom: bottom, right: right, cells: inside };
  }
  function mergeCells() {
    const m = mergeRegion();
    if (!m) return;
    const first = m.grid.g[m.top][m.left];
    for (const cell of m.cells) {
      if (cell === first) continue;
      if (!emptyBlock(cell)) {
        if (!emptyBlock(first)) first.appendChild(document.createElement('br'));
        else first.textContent = '';
        while (cell.firstChild) first.appendChild(cell.firstChild);
      }
      cell.remove();
    }
    first.colSpan = m.right - m.left + 1;
    first.rowSpan = m.bottom - m.top + 1;
    if (first.colSpan === 1) first.removeAttribute('colspan');
    if (first.rowSpan === 1) first.removeAttribute('rowspan');
    for (const tr of Array.from(m.grid.table.rows)) if (!tr.cells.length) tr.remove();
    caretIn(first, true);
  }
  // A merged cell falls apart into single cells; a single cell becomes two side by side, its
  // column wider in the other rows.
  function splitCell() {
    const sel = selectedCells();
    if (!sel) return;
    const { grid, cells } = sel;
    const cell = cells[0];
    const p = grid.pos.get(cell);
    if (p.rs > 1 || p.cs > 1) {
      for (let i = 0; i < p.rs; i++) {
        const tr = grid.rows[p.r + i];
        const before = i === 0 ? cell.nextSibling : cellFrom(grid, p.r + i, p.c + p.cs);
        for (let j = i === 0 ? 1 : 0; j < p.cs; j++) tr.insertBefore(newCell(cell), before);
      }
      cell.removeAttribute('rowspan');
      cell.removeAttribute('colspan');
    } else {
      const widened = new Set();
      grid.rows.forEach((tr, r) => {
        const other = grid.g[r][p.c];
        if (other && other !== cell && !widened.has(other)) {
          other.colSpan = grid.pos.get(other).cs + 1;
          widened.add(other);
        }
      });
      cell.after(newCell(cell));
    }
    caretIn(cell, true);
  }

  // Attributes written as text ("border=1 width=75%") read by the parser of an inert template.
  function parsedAttributes(tagHtml, selector) {
    const t = document.createElement('template');
    t.innerHTML = tagHtml;
    const el = t.content.querySelector(selector);
    return el ? Array.from(el.attributes).filter((a) => !a.name.startsWith(HELPER_PREFIX)) : [];
  }
  function insertTable(p) {
    const rows = Math.max(1, p.rows | 0), cols = Math.max(1, p.cols | 0);
    const table = document.createElement('table');
    for (const a of parsedAttributes('<table ' + (p.tableAttrs || '') + '></table>', 'table')) table.setAttribute(a.name, a.value);
    const cellAttrs = parsedAttributes('<table><tr><td ' + (p.cellAttrs || '') + '></td></tr></table>', 'td');
    if (p.caption) table.createCaption().textContent = p.caption;
    const tbody = table.createTBody();
    for (let r = 0; r < rows; r++) {
      const tr = tbody.insertRow();
      for (let c = 0; c < cols; c++) {
        const td = tr.insertCell();
        for (const a of cellAttrs) td.setAttribute(a.name, a.value);
        td.appendChild(document.createElement('br'));
      }
    }
    const fragment = document.createDocumentFragment();
    fragment.appendChild(table);
    insertNodes(fragment);
    caretIn(table.rows[0].cells[0]);
  }

  // --- positioning ---------------------------------------------------------------------------

  function makeAbsolute() {
    const el = positionable();
    if (!el) return;
    if (el.style.position === 'absolute') {
      el.style.removeProperty('position');
      el.style.removeProperty('left');
      el.style.removeProperty('top');
      el.style.removeProperty('z-index');
    } else {
      const box = el.getBoundingClientRect();
      el.style.position = 'absolute';
      el.style.left = Math.round(box.left + scrollX) + 'px';
      el.style.top = Math.round(box.top + scrollY) + 'px';
    }
    if (!el.getAttribute('style')) el.removeAttribute('style');
  }
  function sendToBack() {
    const el = positionable();
    if (!el || el.style.position !== 'absolute') return;
    let lowest = 0;
    for (const other of body().querySelectorAll('*')) {
      if (other !== el && other.style.position === 'absolute') lowest = Math.min(lowest, parseInt(other.style.zIndex, 10) || 0);
    }
    el.style.zIndex = String(lowest - 1);
  }

  // --- formats -------------------------------------------------------------------------------

  // Sets a toggle to the wanted state whatever the selection holds now.
  function setToggle(command, id, wanted) {
    const now = state().status[id];
    if (wanted && now !== LATCHED) document.execCommand(command);
    if (!wanted && now === LATCHED) document.execCommand(command);
    if (!wanted && now === NINCHED) { document.execCommand(command); document.execCommand(command); }
  }
  function renameList(from, to) {
    const r = currentRange();
    if (!r) return;
    const list = nearestList(r.startContainer.nodeType === 1 ? r.startContainer : r.startContainer.parentElement);
    if (!list || list.tagName !== from) return;
    const renamed = document.createElement(to);
    for (const a of list.attributes) renamed.setAttribute(a.name, a.value);
    while (list.firstChild) renamed.appendChild(list.firstChild);
    list.replaceWith(renamed);
    caretIn(renamed.querySelector('li') || renamed, true);
  }
  function setBlockFormat(name) {
    const tag = BLOCK_TAGS[name];
    if (!tag) return;
    const current = state().blockFormat;
    if (tag === 'ol' || tag === 'ul' || tag === 'dir' || tag === 'menu') {
      if (current === name) return;
      document.execCommand(tag === 'ol' ? 'insertOrderedList' : 'insertUnorderedList');
      if (tag === 'dir' || tag === 'menu') renameList('UL', tag.toUpperCase());
      return;
    }
    document.execCommand('formatBlock', false, tag);
  }
  function applyFont(f) {
    if (f.name) document.execCommand('fontName', false, f.name);
    if (f.size) document.execCommand('fontSize', false, String(Math.min(7, Math.max(1, f.size | 0))));
    setToggle('bold', C.BOLD, !!f.bold);
    setToggle('italic', C.ITALIC, !!f.italic);
    setToggle('underline', C.UNDERLINE, !!f.underline);
  }
  function createLink(href, text) {
    const r = currentRange();
    if (!r || !href) return;
    if (!r.collapsed || control) {
      document.execCommand('createLink', false, href);
      return;
    }
    const a = document.createElement('a');
    a.setAttribute('href', href);
    a.textContent = text || href;
    const fragment = document.createDocumentFragment();
    fragment.appendChild(a);
    insertNodes(fragment);
  }
  function selectAll() {
    clearControl();
    const r = document.createRange();
    r.selectNodeContents(body());
    setRange(r);
  }
  function deleteSelection() {
    const r = currentRange();
    if (!r) return;
    if (control) {
      const el = control;
      const parent = el.parentNode, at = indexIn(el);
      clearControl();
      el.remove();
      caretAt(parent, at);
      return;
    }
    document.execCommand(r.collapsed ? 'forwardDelete' : 'delete');
  }

  function exec(id, value) {
    const r = currentRange();
    if (!r && id !== C.SELECTALL) return;
    const plain = (name, arg) => { if (!control) document.execCommand(name, false, arg); };
    switch (id) {
      case C.BOLD: return plain('bold');
      case C.ITALIC: return plain('italic');
      case C.UNDERLINE: return plain('underline');
      case C.JUSTIFYLEFT: return plain('justifyLeft');
      case C.JUSTIFYCENTER: return plain('justifyCenter');
      case C.JUSTIFYRIGHT: return plain('justifyRight');
      case C.ORDERLIST: return plain('insertOrderedList');
      case C.UNORDERLIST: return plain('insertUnorderedList');
      case C.INDENT: return plain('indent');
      case C.OUTDENT: return plain('outdent');
      case C.SETFORECOLOR: return plain('foreColor', String(value));
      case C.SETBACKCOLOR: return plain('hiliteColor', String(value));
      case C.SETFONTNAME: return plain('fontName', String(value));
      case C.SETFONTSIZE: return plain('fontSize', String(Math.min(7, Math.max(1, value | 0))));
      case C.SETBLOCKFMT: return control ? undefined : setBlockFormat(String(value));
      case C.SELECTALL: return selectAll();
      case C.DELETE: return deleteSelection();
      case C.COPY: return document.execCommand('copy');
      case C.CUT: return document.execCommand('cut');
      case C.PASTE: return document.execCommand('paste');
      case C.INSERTROW: return insertRow();
      case C.INSERTCOL: return insertCol();
      case C.INSERTCELL: return insertCell();
      case C.DELETEROWS: return deleteRows();
      case C.DELETECOLS: return deleteCols();
      case C.DELETECELLS: return deleteCells();
      case C.MERGECELLS: return mergeCells();
      case C.SPLITCELL: return splitCell();
      case C.INSERTTABLE: return control ? undefined : insertTable(value || {});
      case C.MAKE_ABSOLUTE: return makeAbsolute();
      case C.SEND_TO_BACK: return sendToBack();
      default: return undefined;
    }
  }

  // --- documents -----------------------------------------------------------------------------

  function resetDocument() {
    clearControl();
    handles = new WeakMap();
    byHandle = new Map();
  }
  function loadBody(html) {
    resetDocument();
    body().innerHTML = html;
    dropForeignHelpers(body());
    refreshGlyphs();
    caretAtStart();
  }
  // The caret before the first character or control of the body, where a click there puts it.
  function caretAtStart() {
    const walker = document.createTreeWalker(body(), NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT, {
      acceptNode: (n) => (n.nodeType === 3 ? (n.data.trim() ? NodeFilter.FILTER_ACCEPT : NodeFilter.FILTER_SKIP)
        : CONTROL_TAGS.has(n.tagName) ? NodeFilter.FILTER_ACCEPT : NodeFilter.FILTER_SKIP),
    });
    const first = walker.nextNode();
    if (!first) caretIn(body());
    else if (first.nodeType === 3) caretAt(first, 0);
    else caretAt(first.parentNode, indexIn(first));
  }
  function loadDocument(text) {
    const doc = new DOMParser().parseFromString(text, 'text/html');
    docHead = doc.head.innerHTML;
    docBodyAttributes = attributesText(doc.body);
    loadBody(doc.body.innerHTML);
  }

  // --- requests ------------------------------------------------------------------------------

  // Each request: what it does, and whether it can change the document.
  const ops = {
    exec: (m) => { exec(m.id, m.value); return true; },
    setBody: (m) => { docHead = ''; docBodyAttributes = ''; loadBody(m.html); return true; },
    setDocument: (m) => { loadDocument(m.html); return true; },
    paste: (m) => { insertNodes(fragmentOf(m.html)); return true; },
    body: () => { if (details) refreshGlyphs(); return true; },
    flag: (m) => {
      const cls = { borders: 'sv-borders', details: 'sv-details', atomic: 'sv-atomic' }[m.name];
      if (!cls) return false;
      document.documentElement.classList.toggle(cls, !!m.on);
      if (m.name === 'atomic') atomic = !!m.on;
      if (m.name === 'details') { details = !!m.on; refreshGlyphs(); }
      return false;
    },
    font: (m) => { if (!control) applyFont(m); return true; },
    link: (m) => { createLink(m.href, m.text); return true; },
    find: (m) => {
      clearControl();
      const found = window.find(m.text, !!m.matchCase, !!m.backwards, true, false, false, false);
      const r = currentRange();
      host.result(m.seq, JSON.stringify({ found: !!found && !!r }));
      return false;
    },
    setAttribute: (m) => {
      const el = elementOf(m.h);
      if (!el) return false;
      if (m.name.toLowerCase().startsWith(HELPER_PREFIX)) return false;
      if (m.remove) el.removeAttribute(m.name); else el.setAttribute(m.name, m.value);
      return true;
    },
    // The text a text area starts with, as its contents.
    setText: (m) => {
      const el = elementOf(m.h);
      if (!el) return false;
      el.textContent = m.text;
      return true;
    },
    // The option a list starts on: "selected" on the n-th option alone (none outside the list).
    selectOption: (m) => {
      const el = elementOf(m.h);
      if (!el || el.tagName !== 'SELECT') return false;
      [...el.options].forEach((o, i) => { if (i === m.n) o.setAttribute('selected', ''); else o.removeAttribute('selected'); });
      return true;
    },
    // One property of the element's style; an empty value removes it.
    setStyle: (m) => {
      const el = elementOf(m.h);
      if (!el) return false;
      if (m.value) el.style.setProperty(m.name, m.value); else el.style.removeProperty(m.name);
      if (!el.getAttribute('style')) el.removeAttribute('style');
      return true;
    },
    // The element of that tag and id that comes n-th (from 0) among those in the body.
    selectNth: (m) => {
      const same = [...body().getElementsByTagName(m.tag)].filter((e) => (e.getAttribute('id') || '') === m.id);
      const el = same[m.n];
      if (el) ops.select({ h: handleOf(el) });
      return false;
    },
    select: (m) => {
      const el = elementOf(m.h);
      if (!el) return false;
      if (controlTarget(el) === el) selectControl(el);
      else { const r = document.createRange(); r.selectNodeContents(el); setRange(r); }
      el.scrollIntoView({ block: 'nearest' });
      return false;
    },
  };

  function onRequest(json) {
    let m;
    try { m = JSON.parse(json); } catch (e) { return; }
    let changes = false;
    try {
      const op = ops[m.op];
      if (op) changes = op(m);
    } catch (e) {
      console.error('surface request ' + m.op + ': ' + e);
      // A load always answers with its body, so the host learns that it is over.
      if (m.op === 'setBody' || m.op === 'setDocument') changes = true;
    }
    lastSeq = m.seq;
    pushState();
    if (changes) pushBody(m.seq);
  }

  // --- the user's input ----------------------------------------------------------------------

  function listen() {
    document.addEventListener('selectionchange', stateSoon);
    document.addEventListener('mousedown', (e) => {
      const el = controlTarget(e.target);
      if (!el) return;
      e.preventDefault();
      body().focus({ preventScroll: true });
      selectControl(el);
      stateSoon();
    }, true);
    // Form controls never toggle, open or submit while the form is designed.
    for (const type of ['click', 'dblclick', 'auxclick']) {
      document.addEventListener(type, (e) => { if (inFormControl(e.target) || (control && controlTarget(e.target) === control)) e.preventDefault(); }, true);
    }
    document.addEventListener('focusin', (e) => {
      const el = inFormControl(e.target);
      if (!el) return;
      el.blur();
      body().focus({ preventScroll: true });
      selectControl(el);
      stateSoon();
    }, true);
    document.addEventListener('keydown', (e) => {
      if (e.key === 'Tab') { e.preventDefault(); return; }
      if (!control) return;
      // Formats are not for a control (the state says so too); the other shortcuts act on it.
      if (e.ctrlKey || e.metaKey || e.altKey) {
        if (/^[biu]$/i.test(e.key)) e.preventDefault();
        return;
      }
      switch (e.key) {
        case 'Delete': case 'Backspace': e.preventDefault(); deleteSelection(); return;
        case 'ArrowLeft': case 'ArrowUp': case 'Home': e.preventDefault(); caretBeside(control, true); return;
        case 'ArrowRight': case 'ArrowDown': case 'End': e.preventDefault(); caretBeside(control, false); return;
        case 'Shift': case 'Control': case 'Alt': case 'Meta': case 'Escape': return;
        default: e.preventDefault();  // typing over a selected control changes nothing
      }
    }, true);
    document.addEventListener('beforeinput', (e) => {
      if (inFormControl(e.target) || (control && e.inputType.startsWith('insert') && e.inputType !== 'insertFromPaste')) e.preventDefault();
    }, true);
    document.addEventListener('paste', (e) => {
      if (!inBody(e.target)) return;
      e.preventDefault();
      const html = e.clipboardData.getData('text/html');
      const text = e.clipboardData.getData('text/plain');
      const content = html ? clipboardFragment(html) : escapeText(text).replace(/\r?\n/g, '<br>');
      if (content) insertNodes(fragmentOf(content));
    }, true);
    const copy = (e, cut) => {
      const r = currentRange();
      if (!r || r.collapsed) return;
      e.preventDefault();
      const holder = document.createElement('div');
      holder.appendChild(r.cloneContents());
      stripHelpers(holder);
      e.clipboardData.setData('text/html', holder.innerHTML);
      e.clipboardData.setData('text/plain', control ? '' : getSelection().toString());
      if (cut) { clearControl(); getSelection().deleteFromDocument(); }
    };
    document.addEventListener('copy', (e) => copy(e, false), true);
    document.addEventListener('cut', (e) => copy(e, true), true);
    document.addEventListener('dragstart', (e) => { if (inFormControl(e.target)) e.preventDefault(); }, true);

    new MutationObserver((records) => {
      const ours = (n) => n.nodeType === 1 && n.hasAttribute(GLYPH);
      const real = records.some((rec) => {
        if (rec.type === 'attributes') return !rec.attributeName.startsWith(HELPER_PREFIX);
        if (rec.type === 'childList') {
          return !(Array.from(rec.addedNodes).every(ours) && Array.from(rec.removedNodes).every(ours));
        }
        return true;
      });
      if (!real || changePending) return;
      changePending = true;
      Promise.resolve().then(() => { changePending = false; host.changed(); stateSoon(); });
    }).observe(body(), { childList: true, subtree: true, characterData: true, attributes: true });
  }

  function start(channel) {
    host = channel.objects.host;
    document.execCommand('styleWithCSS', false, false);
    document.execCommand('defaultParagraphSeparator', false, 'p');
    body().contentEditable = 'true';
    body().spellcheck = false;
    listen();
    host.request.connect(onRequest);
    host.ready();
    pushState();
  }

  new QWebChannel(qt.webChannelTransport, start);
})();
