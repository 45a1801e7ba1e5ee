// The statements that the client components hand to the list members which the design feeds
// with SQL text (counts, start-page lists, statistics, the module search): SQL text written by our
// own code, with every value bound to a placeholder, carried across the tiers in the members'
// sSQL argument. A plain SQL text is refused there, so no value of a caller is ever spliced in.
//
//   BoundStatement s(u"SELECT COUNT(SeqNumber) AS NumberOfDocuments FROM TOVDocument WHERE Stage = 2");
//   s.sql(u" AND Modified > ").bind(date);
//   application.GetNumberOfDocumentsFrom(o, s.argument());
#pragma once

#include <QString>
#include <QStringView>
#include <QVariantList>

#include "platform/ado/connection.h"

namespace TOVSDocument {

class BoundStatement {
 public:
  BoundStatement() = default;
  explicit BoundStatement(QStringView sql) { this->sql(sql); }

  // Appends SQL text of our own code. Never pass a value from outside here: bind() it.
  BoundStatement& sql(QStringView text);
  // Appends a placeholder bound to the value (text, number, Boolean, date, or Null).
  BoundStatement& bind(const QVariant& value);
  // Adds " AND (condition)" when the statement already holds "WHERE" (upper case, as our
  // statements write it), else " WHERE (condition)"; the condition's `?` take its values in order.
  // The condition goes before a closing ORDER BY of the statement, where SQL wants it.
  BoundStatement& where(QStringView condition, const QVariantList& values);

  const QString& text() const { return text_; }
  const QVariantList& values() const { return values_; }

  // The form in which the statement travels in an sSQL argument.
  QString argument() const;
  // Reads an sSQL argument. Raises error 5 ("Invalid procedure call or argument"), saying why, for
  // plain SQL text and for anything but one SELECT statement whose placeholders match its values.
  static BoundStatement fromArgument(const QString& sSQL);

  // The text with named placeholders (:sv1, :sv2 ...) and the values bound to them, so that the
  // stored queries the text reads (with their :UserNumber) can be put in front of it.
  QString namedText() const;
  ado::Params namedParams() const;

 private:
  QString text_;
  QVariantList values_;
};

}  // namespace TOVSDocument
