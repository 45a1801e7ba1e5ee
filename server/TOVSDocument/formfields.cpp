// The field rename of registration forms.
#include "server/TOVSDocument/formfields.h"

namespace TOVSDocument::formfields {

QString renameField(const QString& text, const QString& sOldName, const QString& sNewName) {
  QString out = text;
  for (int i = 1; i <= 255; ++i) {
    const QString suffix = i == 1 ? QString() : QString::number(i);
    const QString from = sOldName + suffix + u' ';
    const QString to = sNewName + suffix + u' ';
    for (const char* attribute : {"Name=", "name=", "Id=", "id="}) {
      const QString a = QString::fromLatin1(attribute);
      out.replace(a + from, a.toLower() + to, Qt::CaseSensitive);
    }
  }
  return out;
}

}  // namespace TOVSDocument::formfields
