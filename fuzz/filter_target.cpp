// Fuzz target: a recordset's Filter, Sort and Find. The first line of the input is the filter
// criteria, the second the sort text, the third a Find criterion.
#include "fuzz/driver.h"
#include "platform/ado/recordset.h"
#include "platform/com/error.h"

#include <QDateTime>
#include <QStringList>

namespace {

// Runs arbitrary criteria against one five-row recordset, built on the first call and shared by
// every later input. Each input sets the filter, then the sort, then searches from the first row
// still visible, and at the end clears both so that the next input starts from all five rows.
ado::Recordset& rows() {
  static ado::Recordset rs = [] {
    ado::Recordset r;
    r.Fields().Append("SeqNumber", ado::adInteger);
    r.Fields().Append("Name", ado::adVarWChar, 50, ado::adFldIsNullable);
    r.Fields().Append("Active", ado::adBoolean);
    r.Fields().Append("Modified", ado::adDate, 8, ado::adFldIsNullable);
    r.Fields().Append("Amount", ado::adCurrency, 8, ado::adFldIsNullable);
    r.Open();
    const QVariantList names = {QStringLiteral("O'Brien"), QStringLiteral("Ærø"), com::Null(), QStringLiteral("Straße"), QString()};
    // Row i = 2 has a Null name and date and row i = 3 a Null amount; the other amounts are 0, 2.5
    // and 10.
    for (int i = 0; i < 5; ++i)
      r.AddNew({"SeqNumber", "Name", "Active", "Modified", "Amount"},
               {i + 1, names[i], i % 2 == 0, i == 2 ? com::Null() : QVariant(QDateTime(QDate(2024, 1, 1 + i), QTime(12, 0))),
                i == 3 ? com::Null() : QVariant(i * 2.5)});
    r.Update();
    return r;
  }();
  return rs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QStringList parts = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split(u'\n');
  ado::Recordset& rs = rows();
  // Catching per step lets the sort and the search run even when the filter was refused.
  const auto attempt = [](auto f) {
    try {
      f();
    } catch (const com::Error&) {
    }
  };
  attempt([&] { rs.setFilter(parts.value(0)); });
  attempt([&] { rs.setSort(parts.value(1)); });
  // A filter can hide every row, and MoveFirst on an empty recordset is an error that nothing here
  // would catch.
  if (rs.RecordCount() > 0) {
    rs.MoveFirst();
    // Input without a third line reuses its filter text, so Find is exercised all the same.
    attempt([&] { rs.Find(parts.value(2).isEmpty() ? parts.value(0) : parts.value(2)); });
  }
  // Left in place, these would carry over, and a saved input might not reproduce alone.
  rs.setFilter(QString());
  rs.setSort(QString());
  return 0;
}

namespace fuzz {

std::vector<std::string> seeds() {
  return {"SeqNumber = 1 OR (Name LIKE 'O*' AND NOT Active = True)\nName DESC, SeqNumber\nAmount > 2",
          "Modified >= #2024-01-02# AND Modified < #01/04/2024 10:00:00#\n[Name] ASC\nName = Null",
          "Name <> 'ærø' AND Amount IS NOT NULL OR Name NOT LIKE '%e_'\nActive\nSeqNumber = 3",
          // Nesting past the limit, refused with its reason.
          std::string(20000, '(') + "SeqNumber = 1" + std::string(20000, ')') + "\n\n" + fuzz::repeated("NOT ", 10000) + "Active"};
}

std::vector<std::string> dictionary() {
  return {" AND ", " OR ", "NOT ", "(", ")", " LIKE ", " IS NULL", " IS NOT NULL", "'", "#", "[", "]", "=", "<>", "<=",
          ">=", "SeqNumber", "Name", "Active", "Modified", "Amount", " DESC", " ASC", ",", "Null", "True", "1e308", "-.5"};
}

}  // namespace fuzz
