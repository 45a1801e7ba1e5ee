// The settings pages of a request: the user's own settings (database, language, theme and
// password) and the site settings of an administrator. Every posted value is checked before
// anything changes; a refused post changes nothing.
#pragma once

#include <QString>
#include <optional>

#include "Source/Web/host/html.h"
#include "Source/Web/viewer/part.h"

namespace web {
class Application;
}

namespace TOVViewer {

class OwnSettings : public ViewerPart {
 public:
  using ViewerPart::ViewerPart;
  // The site settings ("SA", "SAU"): an administrator's only. Every field is checked first;
  // then the site's new values are stored in the application's row and take effect for every
  // session at once, and the administrator's own database, language and theme follow.
  web::Html ShowAdminSetup();
  void UpdateAdminSetup();
  // Stores the site's values of `next` in the application's row and gives `next` the offset
  // of its language.
  void gprocUpdateApplication(web::Application& next);
  // The user's own settings ("MP", "MPU"): database, language, theme and the password. Nothing
  // is changed unless every field is valid and a password change, when asked, succeeds.
  web::Html ShowUserSetup();
  void UpdateUserSetup(bool updatePassword);
  // Stores a new password for the session's user (sUserId plays no part); False when the user
  // is not there.
  bool mbfuncChangePassword(const QString& sUserId, const QString& sNewPassword);

  // A settings post's database, language and theme, each checked against what the site offers,
  // and their taking effect for the session's user.
  struct Checked {
    QString database, language, theme;
  };
  // Nullopt (and the message set) when one is refused.
  std::optional<Checked> checked();
  void apply(const Checked& settings);
};

}  // namespace TOVViewer
