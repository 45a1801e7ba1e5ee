// TOVSView.Views: the list views a user sees in a module or a registration folder: the user's
// own views first, then the template views (owner 1) whose names are not among them yet.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "platform/ado/recordset.h"
#include "platform/ado/recordset.h"

namespace TOVSView {


class Views : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString ConnectionString READ ConnectionString WRITE setConnectionString)
 public:
  Views() = default;

  QString ConnectionString() const { return connectionString_; }
  void setConnectionString(const QString& s) { connectionString_ = s; }

  // Appends the current row of rsSource to rsTarget, field by position, unless rsSource is at
  // its end or rsTarget already holds a row of the same Name (exact case; Null never matches).
  void CopyRecord(const ado::Recordset& rsSource, ado::Recordset& rsTarget);

  // The views of lProgramFolder for lCurrentUser, built in memory with the fields SeqNumber,
  // Caption, Name, Description, ViewPosition, ObjectSQL, FilterApplied, AllObjects, Parameter1,
  // Parameter2. Module views leave out the web viewer's and take at most bMaxViews rows of each
  // kind (0: all); registration views (bDataAnalysis) take every row.
  ado::Recordset View(std::int32_t lProgramFolder, std::int32_t lCurrentUser, bool bDataAnalysis,
                    std::uint8_t bMaxViews = 0);

 private:
  QString connectionString_;
};

}  // namespace TOVSView
