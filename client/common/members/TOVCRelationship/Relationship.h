// The members of TOVCRelationship.Relationship that programs call by name: each with the arguments it takes
// (properties are read and written). The component's test holds them against its meta-object.
#pragma once

#include "client/common/members/member.h"

namespace members::TOVCRelationship::Relationship {

// Builds a compile-time table for one ProgID: each constant pairs a member's name with kProperty
// or an argument count, kAll gathers the constants, and kMembers ties that list to the ProgID. No
// shared list is mixed in, so common names such as Key and Description are spelled out here too.
inline constexpr char kProgId[] = "TOVCRelationship.Relationship";

inline constexpr Member Key{u"Key", kProperty};
inline constexpr Member CurrentUserId{u"CurrentUserId", kProperty};
inline constexpr Member CurrentUserName{u"CurrentUserName", kProperty};
inline constexpr Member ObjectType{u"ObjectType", kProperty};
inline constexpr Member Image{u"Image", kProperty};
inline constexpr Member TreeView{u"TreeView", kProperty};
inline constexpr Member Caption{u"Caption", kProperty};
inline constexpr Member Description{u"Description", kProperty};
inline constexpr Member Visible{u"Visible", kProperty};
inline constexpr Member Enabled{u"Enabled", kProperty};
inline constexpr Member Order{u"Order", kProperty};
inline constexpr Member SeqNumber{u"SeqNumber", kProperty};
inline constexpr Member ClearRelationsSQL{u"ClearRelationsSQL", kProperty};
inline constexpr Member ViewFolderRelationsSQL{u"ViewFolderRelationsSQL", kProperty};
inline constexpr Member ViewRelationsSQL{u"ViewRelationsSQL", kProperty};
inline constexpr Member ViewRelationsTable{u"ViewRelationsTable", kProperty};
// A property that the object itself offers, distinct from kProgId above, which names the class
// this table describes.
inline constexpr Member ProgId{u"ProgId", kProperty};
inline constexpr Member ViewOthersSQL{u"ViewOthersSQL", kProperty};
// From here on the second value is an argument count instead of kProperty, so ViewRelations takes
// one argument.
inline constexpr Member ViewRelations{u"ViewRelations", 1};
inline constexpr Member ViewOthers{u"ViewOthers", 1};
inline constexpr Member ViewFolders{u"ViewFolders", 1};
inline constexpr Member UpdateApprovers{u"UpdateApprovers", 3};
inline constexpr Member UpdateFields{u"UpdateFields", 3};
inline constexpr Member UpdateRelations{u"UpdateRelations", 2};
// Takes 16 arguments, one more than UpdateHandbookUserRelations below, so the two counts are not
// interchangeable.
inline constexpr Member UpdateDocumentRelations{u"UpdateDocumentRelations", 16};
inline constexpr Member UpdateHandbookUserRelations{u"UpdateHandbookUserRelations", 15};
inline constexpr Member UpdateUserRelations{u"UpdateUserRelations", 2};

// Lists all 27 constants above, 18 properties and then 9 methods. The array takes its size from
// this list, so a constant declared but left out here still compiles yet is absent from kMembers.
inline constexpr Member kAll[] = {Key, CurrentUserId, CurrentUserName, ObjectType, Image, TreeView, Caption,
    Description, Visible, Enabled, Order, SeqNumber, ClearRelationsSQL, ViewFolderRelationsSQL, ViewRelationsSQL,
    ViewRelationsTable, ProgId, ViewOthersSQL, ViewRelations, ViewOthers, ViewFolders, UpdateApprovers, UpdateFields,
    UpdateRelations, UpdateDocumentRelations, UpdateHandbookUserRelations, UpdateUserRelations};

// Passes no third argument because this class has no shared span to add; kAll is the whole list.
inline constexpr ProgIdMembers kMembers{kProgId, kAll};

}  // namespace members::TOVCRelationship::Relationship
