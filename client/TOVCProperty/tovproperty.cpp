// The read conversion of a property's values.
#include "client/TOVCProperty/tovproperty.h"

#include <QDateTime>
#include <QLoggingCategory>

#include "platform/ado/types.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

Q_LOGGING_CATEGORY(lcTOVCProperty, "sorvani.TOVCProperty")

namespace TOVCProperty {
namespace {

bool isObject(const QVariant& v) {
  return v.metaType().id() == QMetaType::QObjectStar || v.metaType().flags().testFlag(QMetaType::PointerToQObject);
}

// The text types whose Null reads as "". A long ANSI text (201) is not among them: its Null
// stays Null, as the callers expect.
bool nullReadsAsText(int tovType) {
  switch (tovType) {
    case ado::adChar: case ado::adWChar: case ado::adVarChar: case ado::adVarWChar: case ado::adLongVarWChar:
      return true;
    default:
      return false;
  }
}

bool isValidDate(const QVariant& v) {
  switch (v.metaType().id()) {
    case QMetaType::QDateTime: return v.toDateTime().isValid();
    case QMetaType::QDate: return v.toDate().isValid();
    case QMetaType::QTime: return v.toTime().isValid();
    default: return false;
  }
}

}  // namespace

void TOVProperty::letValue(const QVariant& v) {
  if (getOnly_)
    throw com::Error(com::vb::NotSupported,
                     QStringLiteral("Object doesn't support this property or method: %1 can be read, not set").arg(key_));
  setValue(v);
}

QVariant TOVProperty::read(const QVariant& vMyValue, std::int32_t tovType) {
  using com::VarType;
  const bool boolean = tovType == ado::adBoolean;
  if (com::isEmpty(vMyValue)) return boolean ? QVariant(false) : QVariant();
  if (isObject(vMyValue)) return vMyValue;  // checked before Null: Nothing is an object too
  if (com::isNull(vMyValue)) {
    if (boolean) return false;
    if (nullReadsAsText(tovType)) return QStringLiteral("");
    return vMyValue;
  }
  switch (com::varType(vMyValue)) {
    case VarType::Integer: case VarType::Long: case VarType::LongLong: case VarType::Single:
    case VarType::Double: case VarType::Boolean: case VarType::Byte: case VarType::String:
      return vMyValue;
    case VarType::Date:
      return isValidDate(vMyValue) ? vMyValue : QVariant();
    default:
      break;
  }
  if (tovType == ado::adLongVarBinary) return com::Null();
  // The value reaches the caller anyway; the warning tells a developer that a column's type
  // and the value stored in it do not fit.
  qCWarning(lcTOVCProperty, "Unsupported type: %d", tovType);
  return vMyValue;
}

}  // namespace TOVCProperty
