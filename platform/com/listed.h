// The typed seam of a collection that a list shows whole: the values of its objects' properties
// by key, and the hand-over of its objects to another thread, without a late-bound call per
// object or cell. A list reaches it with qobject_cast and falls back to late binding without it.
#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <optional>
#include <vector>

class QThread;

namespace com {

class ListedValues {
 public:
  virtual ~ListedValues() = default;
  // The Value of each property whose Key is exactly keys[k] of the object at `position` (from
  // 1), as a late-bound read of it gives it; nothing for a property or an object that is not there.
  virtual std::vector<std::optional<QVariant>> listedValues(int position, const QStringList& keys) const = 0;
  // The Value of the property `key` of the objects at positions first + 1 to first + count, as
  // listedValues gives it of each, for a caller that reads one column of many rows.
  virtual std::vector<std::optional<QVariant>> listedColumn(const QString& key, int first, int count) const {
    std::vector<std::optional<QVariant>> out;
    out.reserve(static_cast<size_t>(std::max(0, count)));
    const QStringList keys{key};
    for (int i = 0; i < count; ++i) out.push_back(listedValues(first + i + 1, keys).front());
    return out;
  }
  // Moves every object held that lives in the calling thread (not the collection itself) to
  // `thread`; objects that a collection makes later are made in the thread that reaches them.
  virtual void moveListedTo(QThread* thread) const = 0;
};

}  // namespace com

#define COM_LISTED_VALUES_IID "sorvani.com.ListedValues"
Q_DECLARE_INTERFACE(com::ListedValues, COM_LISTED_VALUES_IID)
