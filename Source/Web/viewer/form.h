// Module Form of the web viewer: the blocks that write the viewer's forms (frames, labelled
// rows, buttons, search check boxes and selects). The class names are what the site's style
// sheets lay the forms out by. Every value and label is escaped and every attribute quoted.
// A form that posts carries the hidden field JXToken (the session's request token), without
// which the host refuses the post; a form without an action is sent by GET and carries none,
// so the token never appears in an address.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "Source/Web/host/html.h"
#include "platform/ado/field.h"

namespace com {
class Session;
}

namespace TOVViewer::Form {

// The hidden request-token field of a form that posts.
web::Html gfuncTokenField(const QString& token);

// ---- Frames
web::Html gfuncBeginForm(const QString& name, const QString& action, bool fullWidth, const QString& token);
web::Html gfuncFormCaption(const QString& caption);
web::Html gfuncEndForm();
web::Html gfuncBeginPanelForm(const QString& name, const QString& action, const QString& token);
web::Html gfuncEndPanelForm();
web::Html gfuncBeginFormGroup(const QString& title);
web::Html gfuncEndFormGroup();
web::Html gfuncBeginFormContainer();
web::Html gfuncNextFormColumn();
web::Html gfuncEndFormContainer();
web::Html gfuncBeginPanelFormContainer();
web::Html gfuncEndPanelFormContainer();

// ---- Labelled rows: "<tr>", the label cell of class "formdata", the value cell, "</tr>".
// Not editable: the value as text, no input element.
web::Html gfuncInputRow(const QString& name, const QString& value, const QString& label, const QString& inputType,
                        bool editable, std::int16_t maxLength);
// A text input of the field's name, value (Null as "") and defined size; raises 6 (overflow)
// when the defined size exceeds 32767, also when not editable.
web::Html gfuncFieldTextInputRow(const ado::Field& field, const QString& label, bool editable);
// Editable with maxLength above 0: the text area takes at most that many characters.
web::Html gfuncTextAreaRow(const QString& text, const QString& name, const QString& label, bool editable,
                           std::int16_t rows, std::int32_t maxLength = 0);
web::Html gfuncFieldTextAreaRow(const ado::Field& field, const QString& label, bool editable, std::int16_t rows);
web::Html gfuncCheckBoxRow(const QString& name, const QString& label, bool checked, bool enabled);
web::Html gfuncLinkRow(const QString& text, const QString& label, const QString& address);
// The field's value as the link text; an empty value still writes the link.
web::Html gfuncFieldLinkRow(const ado::Field& field, const QString& label, const QString& address);
// A mailto: link of the field's value; an empty value cell for an empty or Null value.
web::Html gfuncMailLinkRow(const ado::Field& field, const QString& label);
// A link of the field's value, "http://" put in front when it holds no "http" (exact case) or
// names a scheme other than http, https, mailto or ftp; an empty value cell for an empty value.
web::Html gfuncWebLinkRow(const ado::Field& field, const QString& label);

// The longest password the forms take: the log-on form's.
inline constexpr std::int16_t kPasswordLength = 10;
// The longest comment or description the forms take; a form's body of that many characters
// stays within what the host takes.
inline constexpr std::int32_t kLongTextLength = 20000;

// ---- Button rows
web::Html gfuncFormButtonRow(const QString& caption, bool alignLeft);
web::Html gfuncFormButtonCellRow(const QString& caption, bool alignLeft);
web::Html gfuncLogonButtonRow(std::int32_t languageOffset);
web::Html gfuncImageButton(const QString& imageFile, const QString& title);

// ---- Search-panel check boxes "SA" (search attachments) and "SSF" (search subfolders), posted "ON".
web::Html gfuncCheckBoxCell(bool checked, std::int32_t languageOffset, bool enabled);
web::Html gfuncSearchCheckBoxCell(bool checked, std::int32_t languageOffset, bool enabled);

// ---- Select rows
// "<option selected>" when value equals current (exact letter case), else "<option>".
web::Html gfuncOptionItem(const QString& value, const QString& current);
// Whether the text is one of the thirteen date formats of the "DateFormat" row (exact case).
bool gfuncIsDateFormat(const QString& format);
// "DateFormat": the thirteen formats, the empty one (the general date) first.
web::Html gfuncDateFormatRow(const QString& currentFormat, std::int32_t languageOffset);
// "Database": the catalogue's databases (system databases left out) in the catalogue's order,
// read through a TOVCApplication.Application of `session`; the current one is matched without
// regard to letter case. Raises what the catalogue raises.
web::Html gfuncDatabaseRow(const QString& currentDatabase, std::int32_t languageOffset,
                           const QString& databasesConnectionString, com::Session& session);
// The names without extension of the "*.css" files of the folder, by name: the themes (the tree
// menu's simpletree.css is none).
QStringList gfuncStyleSheets(const QString& folder);
// "CSS": the name without extension of every "*.css" file of the folder, by name.
web::Html gfuncStyleSheetRow(const QString& currentStyleSheet, std::int32_t languageOffset, const QString& folder);
// "Language": the languages of the application settings database, matched with exact case.
web::Html gfuncLanguageRow(const QString& currentLanguage, std::int32_t languageOffset,
                           const QString& appConnectionString, com::Session& session);

}  // namespace TOVViewer::Form
