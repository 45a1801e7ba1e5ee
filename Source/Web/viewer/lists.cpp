// Module Lists of the web viewer: the news list's table and rows.
#include "Source/Web/viewer/lists.h"

#include "Source/Web/viewer/main.h"
#include "platform/ado/recordset.h"
#include "platform/com/variant.h"

namespace TOVViewer::Lists {

using namespace Qt::StringLiterals;
using web::Html;

namespace {

// The name passes through Main::gfuncResourcePath, so callers give it relative to "resources/":
// "newarticleicon.gif" becomes "resources/newarticleicon.gif".
Html image(const QString& file) {
  return Html::lit("<img border=\"0\"") + Html::attr(u"src"_s, Main::gfuncResourcePath(file)) + Html::lit(">");
}

}  // namespace

// Compares the dates and ignores the times: 23:59 to 00:01 the next day counts 1, 00:01 to 23:59
// on one day counts 0. The result is negative when `from` lies on a later day than `to`.
qint64 dayBoundaries(const QDateTime& from, const QDateTime& to) { return from.date().daysTo(to.date()); }

// Leaves the table open: rows from gfuncNewsRow go in next, and gfuncEndNewsList must close it.
Html gfuncBeginNewsList() {
  return Html::lit(
      "<table border=\"0\" cellspacing=\"4\" cellpadding=\"0\" "
      "style=\"padding-left:0px; padding-top:4px; border-left:0px solid #566384\">");
}

Html gfuncEndNewsList() { return Html::lit("</table>"); }

// Reads the row on which `rs` stands without moving it, so the caller steps through the records.
// It emits bare table rows, which need the table of gfuncBeginNewsList around them.
Html gfuncNewsRow(const ado::Recordset& rs, const QString& sIcon, const QString& sLink, const QString& sDateFormat,
                  std::int16_t iDaysAsNew, bool bRead) {
  const QString headline = com::textOf(rs.value(u"HeadLine"_s));
  QString text = com::textOf(rs.value(u"DescriptionText"_s));
  // The dots count towards the limit: a text of 250 stays whole, one of 251 becomes 247 characters
  // and "...", again 250.
  if (text.size() > kNewsTextLength) text = text.left(kNewsTextLength - 3) + u"..."_s;
  const com::Variant modified = rs.value(u"Modified"_s);
  // A blank Modified leaves `when` invalid, which gfuncFormatDate turns into an empty text: the
  // row then reads "(#12 - )".
  const QDateTime when = com::isBlank(modified) ? QDateTime() : com::toDate(modified);
  const QString date = Main::gfuncFormatDate(when, sDateFormat);
  const QString number = com::textOf(rs.value(u"SeqNumber"_s));
  QString info;
  // A news item in a folder reads " - Sales, (#12 - 05-03-2024)"; one with folder number 0 or less
  // leaves the folder name and the comma out.
  if (com::longOf(rs.value(u"Folder"_s)) > 0)
    info = u" - "_s + com::textOf(rs.value(u"FolderName"_s)) + u", (#"_s + number + u" - "_s + date + u')';
  else
    info = u" (#"_s + number + u" - "_s + date + u')';
  // Validity is tested first because daysTo gives 0 for an invalid date, which would pass as
  // today. With iDaysAsNew 1 only today's items get the mark, with 0 not even those; a Modified on
  // a later day gives a negative count and so is marked from 0 on.
  const bool isNew = when.isValid() && dayBoundaries(when, com::now()) < iDaysAsNew;
  // The status text of the headline, without quotes; a title stands in for the status bar,
  // since the pages run no inline script.
  QString status = headline;
  status.remove(u'\'').remove(u'"');
  const Html black = bRead ? Html::lit(" style=\"color:black\"") : Html();
  return Html::lit("<tr><td>") + image(sIcon) + Html::lit("</td><td><b><a") + black +
         Html::attr(u"title"_s, status) + Html::attr(u"href"_s, sLink) + Html::lit(">") + headline +
         Html::lit("</a></b>&nbsp;<small>") + info + (isNew ? image(u"newarticleicon.gif"_s) : Html()) +
         Html::lit("</small></td></tr><tr><td>&nbsp;</td>"
                   "<td style=\"padding-top: 2px;padding-bottom: 3px\" width=\"99%\"><font") +
         (bRead ? Html::lit(" style=\"color:black\"") : Html::lit(" style=\"color:blue\"")) + Html::lit("><small>") +
         text + Html::lit("</small></font></td></tr><tr><td></td></tr>");
}

// Gives the bare anchor without row or cell, so the caller provides the place for it.
Html gfuncMoreNewsLink(const QString& sText, const QString& sLink) {
  return Html::lit("<a style=\"color: #2211ff\"") + Html::attr(u"href"_s, sLink) + Html::lit("><b>") + sText +
         Html::lit("</b></a>");
}

}  // namespace TOVViewer::Lists
