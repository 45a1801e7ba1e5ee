// TOVSView.View: reading and saving one view row.
#include "server/TOVSView/view.h"

#include "platform/ado/recordset.h"
#include "platform/com/error.h"
#include "platform/com/registry.h"
#include "server/common/clientobject.h"
#include "server/common/recordsetkinds.h"

namespace TOVSView {

// Saves one TOVView row from a late-bound object. GetRecordset opens the row by number, and Save
// checks, fills and updates that same recordset. A SeqNumber of 0 means a new row and passes by
// both checks.
COM_REGISTER_CLASS("TOVSView.View", View);

namespace {

const QString kSource = QStringLiteral("View - Save");

// VB's "stored <> held": a Null on either side gives no answer, and so no refusal.
bool differs(const com::Variant& stored, const com::Variant& held) {
  const auto c = com::compare(stored, held);
  return c.has_value() && *c != 0;
}

}  // namespace

ado::Recordset View::GetRecordset(std::int32_t lSeqNumber) {
  return server::open(
      server::Kind::UpdateRow, QStringLiteral("SELECT * FROM TOVView WHERE SeqNumber = ?"), {lSeqNumber}, appConnectionString_);
}

void View::Save(QObject* o) {
  const std::int32_t seq = server::longProp(o, u"SeqNumber");
  ado::Recordset rs = GetRecordset(seq);
  // Must come before the Modified check, which reads a field and so needs a current row.
  if (seq != 0 && rs.Eof())
    throw com::Error(55, QStringLiteral("This View was deleted from the database! Data not updated"), kSource);
  if (seq != 0 && differs(rs.value(QStringLiteral("Modified")), server::prop(o, u"Modified")))
    throw com::Error(56, QStringLiteral(" This View was changed since you edited it! Data not saved"), kSource);
  if (seq == 0) rs.AddNew();
  rs.setValue(QStringLiteral("Name"), server::prop(o, u"Name"));
  rs.setValue(QStringLiteral("Folder"), server::prop(o, u"Folder"));
  server::setProp(o, u"Modified", com::now());
  // The stamp is read back from o, so row and object take it from one place and the next Save can
  // compare them.
  rs.setValue(QStringLiteral("Modified"), server::prop(o, u"Modified"));
  rs.Update();
  // Read only after Update. With its number set, the object's next Save updates this row instead
  // of adding another.
  if (seq == 0) server::setProp(o, u"SeqNumber", rs.value(QStringLiteral("SeqNumber")));
}

void View::Delete(const com::Variant& /*lSeqNumber*/) {}

}  // namespace TOVSView
