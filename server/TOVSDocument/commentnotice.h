// The notice that saving a comment may send: a new comment is told to the author of the
// document, a response to the author of the comment. One recipient, one mail, one log row.
#pragma once

#include <QObject>

#include "server/common/notify.h"

namespace TOVSDocument {

// Mails the notice about comment o (a new comment when bNewComment, else a response) through the
// mail system of `settings`. Without the document row or the recipient's user row nothing is
// sent and nothing logged; otherwise the recipient gets one row of operation 41 or 42, folder 1
// when the mail system took the mail and 2 when not. Never raises.
void mprocMailCommentNotice(QObject* o, const server::MailSettings& settings, bool bNewComment);

}  // namespace TOVSDocument
