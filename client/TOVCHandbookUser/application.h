// TOVCHandbookUser.Application: the required-reading component's entry object (module 50): the
// log-in values, the views with both schemas, and the two reader-notice switches.
#pragma once

#include "client/common/application.h"
#include "client/TOVCHandbookUser/policy.h"

namespace TOVCHandbookUser {

class Application : public client::Application<Policy> {
  Q_OBJECT
  Q_PROPERTY(bool MailReaders READ mailReaders WRITE setMailReaders)
  Q_PROPERTY(bool NotifyReaders READ notifyReaders WRITE setNotifyReaders)

 public:
  using client::Application<Policy>::Application;

  // Kept for the module's callers; the relations send the notices by the system's settings.
  bool mailReaders() const;
  void setMailReaders(bool b);
  bool notifyReaders() const;
  void setNotifyReaders(bool b);
};

}  // namespace TOVCHandbookUser
