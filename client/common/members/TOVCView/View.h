// The members of TOVCView.View that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include "client/common/members/member.h"

namespace members::TOVCView::View {

inline constexpr char kProgId[] = "TOVCView.View";

inline constexpr Member Key{u"Key", kProperty};
inline constexpr Member Caption{u"Caption", kProperty};
inline constexpr Member Description{u"Description", kProperty};
inline constexpr Member Position{u"Position", kProperty};
inline constexpr Member SeqNumber{u"SeqNumber", kProperty};
inline constexpr Member ObjectSQL{u"ObjectSQL", kProperty};
inline constexpr Member AllObjects{u"AllObjects", kProperty};
inline constexpr Member FilterApplied{u"FilterApplied", kProperty};
inline constexpr Member Parm1{u"Parm1", kProperty};
inline constexpr Member Parm2{u"Parm2", kProperty};

inline constexpr Member kAll[] = {Key, Caption, Description, Position, SeqNumber, ObjectSQL, AllObjects,
    FilterApplied, Parm1, Parm2};

inline constexpr ProgIdMembers kMembers{kProgId, kAll};

}  // namespace members::TOVCView::View
