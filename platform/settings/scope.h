// One scope of settings (machine or user): an INI file of values and, beside it, an INI file
// readable by its owner only that holds every value whose name contains "password" (in any
// letter case), so that stored passwords never lie in a file others can read.
// Used by the stores of this library; callers use Machine, Configuration and User.
#pragma once

#include <QString>
#include <QStringList>

namespace settings {

class Scope {
 public:
  explicit Scope(QString valuesFile);

  const QString& valuesFile() const { return valuesFile_; }

  // The value `name` of `group` (empty: the top level) as text, "" when it is missing. Names
  // match without regard to letter case, as registry value names do. Raises kFileError when
  // the file exists but cannot be read or parsed.
  QString read(const QString& group, const QString& name) const;
  // Writes and flushes the value; raises kInvalidArgument for an empty name and kFileError
  // when the file cannot be written.
  void write(const QString& group, const QString& name, const QString& text);
  // The groups of the values file, sorted by name.
  QStringList groups() const;
  // The stored spelling of a group matched without regard to letter case; "" when none.
  QString findGroup(const QString& group) const;
  // Removes a group from both files.
  void removeGroup(const QString& group);

  static bool isPassword(const QString& name);

 private:
  const QString& fileFor(const QString& name) const;

  QString valuesFile_;
  QString passwordsFile_;
};

// Raises a settings error (errors.h) with the source "settings".
[[noreturn]] void raise(int number, const QString& description);
// Raises kUnknownConfiguration for a configuration missing from the file.
[[noreturn]] void raiseUnknownConfiguration(const QString& name, const QString& file);
// The whole number that a stored text holds, or `otherwise` when it holds none.
int numberOr(const QString& text, int otherwise);

}  // namespace settings
