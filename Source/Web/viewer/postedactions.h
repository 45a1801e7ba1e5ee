// The actions on posted forms and their pages: a new comment and its save, signing a document as
// read with the password, the favourites, the save of the own details, the approval of a dynamic
// registration and the deletion of a draft. Each acts only for the session's user, on a posted
// form (the host has checked its token), and only on what the user may read; a record that is
// not there or not readable is treated as missing.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

#include "Source/Web/host/html.h"
#include "Source/Web/viewer/part.h"

namespace TOVViewer {

class PostedActions : public ViewerPart {
 public:
  using ViewerPart::ViewerPart;
  // A new comment on the document msSeqNumber ("NDC") and its save before the comments list.
  web::Html ShowNewComment();
  void UpdateNewComment();
  // The form that signs the document msSeqNumber as read with the password ("SDR").
  web::Html ShowSignDocRead();
  void SignDocumentRead();
  void AddToMyFavorites();
  void RemoveFromMyFavorites();
  void UpdateUserDetail();
  void ApproveDynamicRegistration();
  void DeleteDraftRegistration();
  // The password of a posted form for the password events (the sign-off when signOff); the
  // record number passes with the session once it is right.
  bool passwordConfirmed(bool signOff);

  // The posted text, refused with a message (and nullopt) when it is longer than maxLength.
  std::optional<QString> boundedField(const QString& name, const QString& label, qsizetype maxLength);
  // The favourites' add or remove (member of the document) for the document msSeqNumber.
  void favoriteAction(const char* action, QStringView member);
};

}  // namespace TOVViewer
