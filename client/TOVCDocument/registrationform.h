// What filling a registration form and replacing its system fields share inside the component:
// values written as text in the session's language, HTML escaping, and the registration's row.
#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <optional>

#include "client/common/values.h"
#include "platform/ado/recordset.h"
#include "platform/com/variant.h"

namespace TOVCDocument::form {

// The regional format of the session's language: numbers and dates of a form are written so.
QLocale localeOf(const client::ClientValues& v);
// A value as text by that format; Null and Empty read as the empty text.
QString textOf(const QLocale& locale, const com::Variant& v);
// A date and its time, one blank between, as the language writes them.
QString dateTimeText(const QLocale& locale, const QDateTime& d);
// The text with &, <, > and the double quote written as character references.
QString escaped(const QString& s);
// The row of the registration (its GetRecordset with the registration component's entry
// object), or none when either is missing or it returns no open recordset.
std::optional<ado::Recordset> registrationRow(QObject* oRegistration, QObject* oRegistrationApplication);

}  // namespace TOVCDocument::form
