// The user settings: values of the user who runs the program, in that user's own settings
// file (settings::userFile()), apart from the machine settings. Keys may name a group before
// a "/" ("Window/Width"). Values whose key contains "password" go to the owner-only file.
#pragma once

#include <QString>

#include "platform/settings/scope.h"

namespace settings {

class User {
 public:
  User();

  // The value as text, "" when it is missing.
  QString value(const QString& key) const;
  // Raises kInvalidArgument (errors.h) for an empty key, kFileError when the file cannot be
  // written.
  void setValue(const QString& key, const QString& text);

 private:
  Scope scope_;
};

}  // namespace settings
