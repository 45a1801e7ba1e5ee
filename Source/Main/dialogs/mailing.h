// Mails started in the user's own mail program (xdg-email): a document with its file and a
// body from the installation's template, or a new mail to the addresses of a grid's rows.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "Source/Main/core/obj.h"

namespace grid {
class ObjectGrid;
}

namespace GFUNC {

// The template with every "%%NAME%%" placeholder of `values` replaced in one pass; values are
// HTML-escaped, so a value holding a placeholder stays as it is. Unknown placeholders stay too.
QString gfuncFillTemplate(const QString& templ, const QList<std::pair<QString, QString>>& values);
// The placeholders of the document template and what the document gives each.
QList<std::pair<QString, QString>> gfuncDocumentMailValues(const TOV::Obj& document, std::uint8_t program);

// A new mail with the document: subject "Sorvani Document: <Name>", the filled template
// documentobject.html as body, the document's file attached when it has one.
void gprocSendObjectInMail(const TOV::Obj& document, std::uint8_t program);
// A new mail to the selected rows, in selection order: each row's `addressProperty`, or its
// `nameProperty` when that is empty. A selected group row stops it; an application setting
// MailSystem other than 0, 1 or 2 sends nothing.
void gprocSendMail(const grid::ObjectGrid* grid, const QString& nameProperty, const QString& addressProperty);

// A new mail to these addresses (the grid-less part of gprocSendMail): nothing when the
// application setting MailSystem is not 0, 1 or 2, or when there is no address and the mail
// system is not 1 (which opens the mail without recipients).
void gprocMailRecipients(const QStringList& addresses);

// Starts the mail program with these arguments; false (after a message) when it cannot start.
bool gfuncStartMailProgram(const QStringList& arguments);

}  // namespace GFUNC
