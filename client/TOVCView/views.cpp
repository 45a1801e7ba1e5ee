// The list views collection.
#include "client/TOVCView/views.h"

#include <QLoggingCategory>
#include <functional>

#include "platform/com/error.h"
#include "platform/com/registry.h"
#include "platform/com/variant.h"

namespace TOVCView {
namespace {

// The fields a row walk leaves as they were, one line each; off unless asked for.
Q_LOGGING_CATEGORY(lcViews, "sorvani.TOVCView", QtInfoMsg)

// One step of the row walk: a value that cannot be converted leaves the field as it was.
void tryStep(const std::function<void()>& step) {
  // Absorbs com::Error alone; an exception of another type still leaves append and ends the walk.
  try {
    step();
  } catch (const com::Error& e) {
    qCDebug(lcViews).noquote() << "a value that cannot be converted leaves its field as it was:" << e.description();
  }
}

}  // namespace

View* Views::Add(const QString& Key) {
  auto v = std::make_shared<View>();
  v->Key = Key;
  items_.Add(v);
  // The collection's shared pointer owns the view, so this plain pointer is good only while the
  // view is held.
  return v.get();
}

View* Views::Item(std::int32_t Index) const { return items_.Item(Index).get(); }

QVariantList Views::NewEnum() const {
  QVariantList out;
  for (const auto& v : items_) out << QVariant::fromValue(static_cast<QObject*>(v.get()));
  return out;
}

void Views::append(const ado::Recordset& rs) {
  auto v = std::make_shared<View>();
  const auto text = [&](const char* column) { return com::textOf(rs.value(QString::fromLatin1(column))); };
  // Read first because the collection key is built from it; if it cannot be converted, the number
  // stays 0 and the key is Key0.
  tryStep([&] { v->SeqNumber = com::toLong(rs.value(QStringLiteral("SeqNumber"))); });
  tryStep([&] { v->Caption = text("Caption"); });
  tryStep([&] { v->Description = text("Description"); });
  tryStep([&] { v->Position = com::toByte(com::toText(rs.value(QStringLiteral("ViewPosition")))); });
  tryStep([&] { v->ObjectSQL = text("ObjectSQL"); });
  tryStep([&] { v->FilterApplied = com::toBool(rs.value(QStringLiteral("FilterApplied"))); });
  tryStep([&] { v->AllObjects = com::toBool(rs.value(QStringLiteral("AllObjects"))); });
  tryStep([&] { v->Parm1 = text("Parameter1"); });
  tryStep([&] { v->Parm2 = text("Parameter2"); });
  // A row numbered 42 is held as Key42. When that key is taken, Add raises, tryStep absorbs it,
  // and the view is freed with v, its only owner.
  tryStep([&] { items_.Add(v, QStringLiteral("Key%1").arg(v->SeqNumber)); });
}

ado::Recordset Views::Populate(std::int32_t& lProgramFolder, std::int32_t& lCurrentUser, bool bBuildCollection,
                               bool bDataAnalysis, std::uint8_t bMaxViews) {
  // The arguments are references, so the caller sees the numbers that were really used.
  if (lProgramFolder == 0) lProgramFolder = programFolder_;
  if (lCurrentUser == 0) lCurrentUser = currentUser_;
  ado::Recordset rs = server_.View(lProgramFolder, lCurrentUser, bDataAnalysis, bMaxViews);
  if (!bBuildCollection) return rs;
  // The walk moves the returned recordset too: the caller gets it after its last row.
  for (; !rs.Eof(); rs.MoveNext()) append(rs);
  return rs;
}

ado::Recordset Views::Populate() {
  // Zeros select the collection's own folder and user; what is written back ends with these
  // locals.
  std::int32_t programFolder = 0;
  std::int32_t currentUser = 0;
  return Populate(programFolder, currentUser);
}

COM_REGISTER_CLASS("TOVCView.Views", TOVCView::Views);
COM_REGISTER_CLASS("TOVCView.View", TOVCView::View);

}  // namespace TOVCView
