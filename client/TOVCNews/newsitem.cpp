// One news item and its read marks.
#include "client/TOVCNews/newsitem.h"

#include "platform/com/registry.h"

namespace TOVCNews {

COM_REGISTER_CLASS("TOVCNews.NewsItem", NewsItem);

bool NewsItem::ReadByUser() { return TOVSNews::NewsItem().ReadByUser(this); }
void NewsItem::MarkAsRead() { TOVSNews::NewsItem().MarkAsRead(this); }
void NewsItem::MarkAsUnread() { TOVSNews::NewsItem().MarkAsUnRead(this); }

}  // namespace TOVCNews
