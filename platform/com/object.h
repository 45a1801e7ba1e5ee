// The base of business objects that live in a session: every object created by ProgID or
// through an entry object reaches its component's log-in values through it.
#pragma once

#include <QObject>

#include "platform/com/session.h"

namespace com {

class Object : public QObject {
  Q_OBJECT
 public:
  explicit Object(Session& session, QObject* parent = nullptr) : QObject(parent), session_(&session) {}
  Session& session() const { return *session_; }

 private:
  Session* session_;
};

}  // namespace com
