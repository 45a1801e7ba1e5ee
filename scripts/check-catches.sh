#!/usr/bin/env bash
# Counts the catch blocks of the code (tests, test support, benchmarks and fuzz targets left
# out) and fails on the ones that give a failure up without a word:
#   - a bare catch (...) whose body holds no statement, tests included;
#   - a silent catch: one whose body neither passes the failure on (throw, a raise helper,
#     std::current_exception), nor uses the caught error (to return it, keep it or show it), nor
#     logs or tells (a call, or an error made, whose name speaks of a log, a warning, a message
#     box, a report, a failure, an error or a problem).
# A catch that keeps a fallback logs one line that says what was given up and why: a warning
# where something is lost, a debug line of a category that is off by default where the fallback
# is an expected answer met many times (QT_LOGGING_RULES="sorvani.*.debug=true" shows them).
#
#   scripts/check-catches.sh [--list] ROOT
#
# --list prints every silent catch, in the listed folders as well.
set -euo pipefail
list=0
[ "${1:-}" = --list ] && { list=1; shift; }
[ $# -eq 1 ] || { sed -n '2,15p' "$0" >&2; exit 2; }
cd -- "$1"
# Folders whose silent and bare catches are counted and shown but do not fail the check yet,
# while their code is being reworked (none now; the list stays empty).
pending=""
files=$(grep -rlE --include='*.cpp' --include='*.h' '(^|[^A-Za-z0-9_])catch *\(' server client platform Source tools bench fuzz |
        sort)
# shellcheck disable=SC2086
awk -v pending="$pending" -v list="$list" '
function flush() {
  if (text != "") scan(text)
  text = ""; inBlock = 0; inRaw = 0
}
# One line with its comments and the insides of its literals blanked; a block comment or a raw
# string that runs on is carried to the next line.
function strip(l,   out, pre, tok, j, k, end) {
  out = ""
  while (l != "") {
    if (inBlock) {
      j = index(l, "*/")
      if (!j) { out = out blank(l); break }
      out = out blank(substr(l, 1, j + 1)); l = substr(l, j + 2); inBlock = 0; continue
    }
    if (inRaw) {
      end = ")" rawDelim "\""; j = index(l, end)
      if (!j) { out = out blank(l); break }
      out = out blank(substr(l, 1, j - 1)) end; l = substr(l, j + length(end)); inRaw = 0; continue
    }
    if (!match(l, /\/\/|\/\*|R"|["\047]/)) { out = out l; break }
    pre = substr(l, 1, RSTART - 1); tok = substr(l, RSTART, RLENGTH); l = substr(l, RSTART + RLENGTH)
    out = out pre
    if (tok == "//") { out = out blank(tok l); break }
    if (tok == "/*") { out = out "  "; inBlock = 1; continue }
    if (tok == "R\"") {
      if (pre ~ /[A-Za-z0-9_]$/ && pre !~ /(^|[^A-Za-z0-9_])(u8|u|U|L)$/) { out = out "R"; l = "\"" l; continue }
      j = index(l, "("); rawDelim = substr(l, 1, j - 1)
      out = out tok blank(substr(l, 1, j)); l = substr(l, j + 1); inRaw = 1; continue
    }
    # A digit separator (1\0470000) opens no literal.
    if (tok == "\047" && pre ~ /[0-9]$/) { out = out tok; continue }
    k = 1
    while (1) {
      if (tok == "\"" ? !match(substr(l, k), /[\\"]/) : !match(substr(l, k), /[\\\047]/)) { out = out tok blank(l); l = ""; break }
      j = k + RSTART - 1
      if (substr(l, j, 1) == "\\") { k = j + 2; continue }
      out = out tok blank(substr(l, 1, j - 1)) tok; l = substr(l, j + 1); break
    }
  }
  return out
}
function blank(t) { gsub(/[^\n]/, " ", t); return t }
function scan(s,   rest, at, p, depth, decl, body, name, line, kind, q, c, head) {
  rest = s; at = 0
  while (match(rest, /(^|[^A-Za-z0-9_])catch[ \t\n]*\(/)) {
    p = RSTART + RLENGTH; at += p - 1; rest = substr(rest, p)
    head = substr(s, 1, at); line = 1 + gsub(/\n/, "\n", head)
    # The declaration up to its closing parenthesis, then the body up to its closing brace.
    depth = 1; q = 0
    while (depth > 0 && q < length(rest)) { q++; c = substr(rest, q, 1); if (c == "(") depth++; else if (c == ")") depth-- }
    decl = substr(rest, 1, q - 1); rest = substr(rest, q + 1); at += q
    q = index(rest, "{"); rest = substr(rest, q + 1); at += q
    depth = 1; q = 0
    while (depth > 0 && q < length(rest)) { q++; c = substr(rest, q, 1); if (c == "{") depth++; else if (c == "}") depth-- }
    body = substr(rest, 1, q - 1)
    gsub(/[ \t\n]+/, " ", decl); gsub(/^ | $/, "", decl)
    name = ""
    if (decl != "..." && match(decl, /[&* ][A-Za-z_][A-Za-z0-9_]*$/)) name = substr(decl, RSTART + 1)
    if (name == "const") name = ""
    kind = classify(decl, body, name)
    report(FILE, line, decl, kind)
  }
}
function classify(decl, body, name,   calls, id, t) {
  t = body; gsub(/[ \t\n]+/, " ", t); gsub(/^ | $/, "", t)
  if (decl == "..." && t == "") return "bare"
  if (t ~ /(^|[^A-Za-z0-9_])throw([^A-Za-z0-9_]|$)/ || t ~ /current_exception|_exit *\(|abort *\(/ ||
      t ~ /(^|[^A-Za-z0-9_])[A-Za-z_]*([Rr]aise|[Rr]ethrow)[A-Za-z0-9_]* *\(/) return "passes"
  if (name != "" && t ~ ("(^|[^A-Za-z0-9_.>:])" name "([^A-Za-z0-9_]|$)")) return "tells"
  calls = t
  # A call (or an error made for the caller) whose name speaks of telling.
  while (match(calls, /[A-Za-z_][A-Za-z0-9_]* *[({]/)) {
    id = tolower(substr(calls, RSTART, RLENGTH)); calls = substr(calls, RSTART + RLENGTH)
    if (id ~ /log|warn|debug|qinfo|critical|messagebox|gprocmessage|report|fail|error|problem|tell|showfor/) return "tells"
  }
  if (t ~ /std::cerr/) return "tells"
  return "silent"
}
function report(file, line, decl, kind,   held, entry, test, area) {
  held = 0
  split(pending, entries, " ")
  for (entry in entries) if (index(file, entries[entry]) == 1) held = 1
  test = file ~ /(^|\/)(tests|testing)\// || file ~ /^(bench|fuzz)\//
  if (kind == "bare") {
    print file ":" line ": a bare catch (...) {} gives every failure up without a word" (held && !test ? " (pending)" : "")
    if (!held || test) failed = 1
  }
  if (test) return
  area = held ? "pending" : "checked"
  total++; count[area]++
  if (kind == "passes") return
  swallowing++; swallow[area]++
  if (kind == "tells") return
  silent++; quiet[area]++
  if (kind == "bare") return
  if (!held) { print file ":" line ": catch (" decl ") gives the failure up without passing it on or logging it"; failed = 1 }
  else if (list) print file ":" line ": catch (" decl ") is silent (pending)"
}
FNR == 1 { flush(); FILE = FILENAME }
{ text = text strip($0) "\n" }
END {
  flush()
  printf "catch blocks: %d, not passing the failure on: %d, silent: %d (outside the pending folders: %d, %d, %d)\n",
         total, swallowing, silent, count["checked"], swallow["checked"], quiet["checked"]
  exit failed
}' $files
