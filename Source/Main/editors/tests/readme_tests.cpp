// The README's list of what the system does not do, held to the program: every statement of the
// list that names a missing window, tool or file format is checked against a new installation,
// so that the list changes with the program, and a statement that a window is missing cannot
// come back while it is there.
#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/editors/rtf/frmeditor.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/fulltext/extraction.h"

namespace {

// The section's text, its lines joined: a statement may wrap.
QString notDone() {
  QFile f(QStringLiteral(SORVANI_README));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QString readme = QString::fromUtf8(f.readAll());
  const qsizetype from = readme.indexOf(QStringLiteral("\n## What the system does not do"));
  if (from < 0) return {};
  const qsizetype to = readme.indexOf(QStringLiteral("\n## "), from + 1);
  return readme.mid(from, to < 0 ? -1 : to - from).simplified();
}

bool offAndSaysWhy(CommandBar& bar) {
  QAction* tool = bar.tool(QStringLiteral("InsertObject"));
  return tool && !tool->isEnabled() && tool->toolTip() == GFUNC::gfuncGetText(4850);
}

bool reads(std::initializer_list<const char*> extensions) {
  for (const char* e : extensions)
    if (!fulltext::isSupportedExtension(QString::fromLatin1(e))) return false;
  return true;
}

TEST(Readme, WhatTheSystemDoesNotDoIsTrue) {
  desktoptest::Installation inst;
  inst.logOnAsAdmin();
  const QString list = notDone();
  ASSERT_FALSE(list.isEmpty()) << "README.md has no section \"What the system does not do\"";
  const struct {
    const char* says;  // a regular expression over the section
    std::function<bool()> holds;
  } statements[] = {
      {"no editor windows|no form designer|forms open as files",
       [] { return !GPROC::gfuncHasFileEditor(QStringLiteral("rtf")) && !GPROC::gfuncHasFileEditor(QStringLiteral("htm")); }},
      {"mail texts of a workflow's steps.*cannot be edited", [] { return !GPROC::gfuncHasFileEditor(QStringLiteral("htm")); }},
      {"\"Insert object\" stays off and says so",
       // (the object window's tool: objectwindow_tests)
       [] {
         frmEditor rich;
         return offAndSaysWhy(*rich.commandBar());
       }},
      {"rich-text editor does not offer \"Insert object\"",
       [] {
         frmEditor rich;
         const QAction* tool = rich.commandBar()->tool(QStringLiteral("InsertObject"));
         return !tool || !tool->isVisible() || !tool->isEnabled();
       }},
      {"does not read the old binary Word", [] { return !reads({"doc"}); }},
      {"does not read.*\\.xls", [] { return !reads({"xls"}); }},
      {"reads .*old binary Word, Excel and PowerPoint", [] { return reads({"doc", "xls", "ppt"}); }},
  };
  for (const auto& s : statements) {
    if (!QRegularExpression(QLatin1String(s.says)).match(list).hasMatch()) continue;
    EXPECT_TRUE(s.holds()) << "README.md says what the program no longer bears out: " << s.says;
  }
}

}  // namespace
