// One registration row as an .xlsx workbook through libxlsxwriter: the header row of column
// names, the data row typed (numbers, dates, Booleans, texts; raw bytes as "Array Field") and
// each column as wide as its longest text.
#include <xlsxwriter.h>

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <algorithm>
#include <vector>

#include "client/TOVCDataAnalysis/registration.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace TOVCDataAnalysis {
namespace {

// Writes the recordset's current row under a row of column names, one column at a time. The first
// library error is kept in err and stops the loop, but the workbook is still closed before fail
// removes the file and raises this number to the caller.
constexpr std::int32_t kFileAccess = 75;

// The file goes first, so a caller that catches the error finds no half-written workbook. Removing
// a file that was never created does nothing.
[[noreturn]] void fail(const QString& path, const QString& why) {
  QFile::remove(path);
  throw com::Error(kFileAccess, QStringLiteral("The workbook %1 could not be written: %2").arg(path, why),
                   QString::fromLatin1(kComponent));
}

// Milliseconds are dropped: 09:00:30.750 is written as 30 seconds.
lxw_datetime excelDate(const QDateTime& d) {
  const QDate day = d.date();
  const QTime t = d.time();
  return {day.year(), day.month(), day.day(), t.hour(), t.minute(), static_cast<double>(t.second())};
}

// Writes one value; returns the text length it shows, for the column width.
int writeValue(lxw_worksheet* ws, lxw_row_t row, lxw_col_t col, const com::Variant& v, lxw_format* dateFormat,
               lxw_error& err) {
  // The cell is left out altogether, and a length of 0 lets the column name alone set the width.
  if (com::isNull(v) || com::isEmpty(v)) return 0;
  const int type = v.metaType().id();
  if (type == QMetaType::QByteArray) {
    err = worksheet_write_string(ws, row, col, "Array Field", nullptr);
    return 11;
  }
  if (type == QMetaType::Bool) {
    err = worksheet_write_boolean(ws, row, col, v.toBool() ? 1 : 0, nullptr);
    // Five is the length of FALSE, the longer of the two texts a Boolean cell shows.
    return 5;
  }
  // A plain date becomes midnight of that day. The 19 returned is the length of yyyy-mm-dd
  // hh:mm:ss and must follow the format set in writeWorkbook.
  if (type == QMetaType::QDateTime || type == QMetaType::QDate) {
    lxw_datetime d = excelDate(v.toDateTime());
    err = worksheet_write_datetime(ws, row, col, &d, dateFormat);
    return 19;
  }
  if (com::isNumericType(v)) {
    err = worksheet_write_number(ws, row, col, com::toDouble(v), nullptr);
    return static_cast<int>(com::toText(v).size());
  }
  // The library takes UTF-8, but the width is counted in UTF-16 units, so "Æble" counts as 4 and
  // not as its 5 bytes.
  const QByteArray text = com::toText(v).toUtf8();
  err = worksheet_write_string(ws, row, col, text.constData(), nullptr);
  return static_cast<int>(com::toText(v).size());
}

}  // namespace

// The caller must have placed the recordset on the row to export, as nothing here moves it.
void writeWorkbook(const ado::Recordset& rs, const QString& path) {
  const QByteArray file = QFile::encodeName(path);
  lxw_workbook* wb = workbook_new(file.constData());
  if (!wb) fail(path, QStringLiteral("the workbook cannot be created"));
  lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
  lxw_format* dateFormat = workbook_add_format(wb);
  format_set_num_format(dateFormat, "yyyy-mm-dd hh:mm:ss");
  lxw_error err = LXW_NO_ERROR;
  const ado::Fields fields = rs.Fields();
  for (int i = 0; i < fields.Count() && err == LXW_NO_ERROR; ++i) {
    const auto col = static_cast<lxw_col_t>(i);
    const QString name = fields.Item(i).Name();
    err = worksheet_write_string(ws, 0, col, name.toUtf8().constData(), nullptr);
    int width = static_cast<int>(name.size());
    if (err == LXW_NO_ERROR) width = std::max(width, writeValue(ws, 1, col, rs.value(i), dateFormat, err));
    // The two extra units are padding: the name SeqNumber over the value 4 gives max(9, 1) + 2 =
    // 11.
    if (err == LXW_NO_ERROR) err = worksheet_set_column(ws, col, col, std::min(width, 254) + 2, nullptr);
  }
  // The error text is taken before closing, and closing happens even after a failed write because
  // it also frees the workbook. The library creates the file only on closing, so a missing
  // directory shows up in closed.
  const QString writing = err == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(err));
  const lxw_error closed = workbook_close(wb);
  if (!writing.isEmpty()) fail(path, writing);
  if (closed != LXW_NO_ERROR) fail(path, QString::fromUtf8(lxw_strerror(closed)));
}

}  // namespace TOVCDataAnalysis
