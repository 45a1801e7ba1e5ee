// The base of business objects that live in a session: every object created by ProgID or
// through an entry object reaches its component's log-in values through it.
#pragma once

#include <QObject>
#include <QString>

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

// The component an object belongs to: the namespace of its class name (the class of
// `TOVCDocument::Document` belongs to "TOVCDocument"), the key of its values in a session. Empty
// for a class outside a namespace or a null object.
QString componentOf(const QObject* o);

// The session of an object that lives in one; null for any other object.
Session* sessionOf(const QObject* o);

}  // namespace com
