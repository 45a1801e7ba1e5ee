// The user settings.
#include "platform/settings/user.h"

#include "platform/settings/location.h"

namespace settings {

// Every call goes to one Scope on the user's file, with an empty first argument and the key
// unsplit.
User::User() : scope_(userFile()) {}

QString User::value(const QString& key) const { return scope_.read(QString(), key); }

void User::setValue(const QString& key, const QString& text) { scope_.write(QString(), key, text); }

}  // namespace settings
