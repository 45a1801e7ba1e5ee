// The text keys of tree nodes and list items ("KEY" program "," permission "," folder,
// "FKEY" folder, "OKEY" object), the delimited-field extractor they rest on, and icons by name.
#pragma once

#include <QString>
#include <cstdint>

namespace GOBJECTS {

// Field n (from 1) of a text split by the delimiter (any length, case-sensitive); empty when
// the text has fewer fields. The two names give the same result.
QString gfuncGetToken(const QString& text, int field, const QString& delimiter);
QString gfuncGetField(const QString& text, int field, const QString& delimiter);

// Field 3 of a navigation key: the folder's record number (0 when it does not read as one).
std::int32_t gfuncNodeKeyNumber(const QString& key);
QString gfuncFolderKey(std::int32_t number);
std::int32_t gfuncFolderKeyNumber(const QString& key);
QString gfuncObjectKey(std::int32_t number);
std::int32_t gfuncObjectKeyNumber(const QString& key);

// The Id of the first loaded icon whose name is exactly the text, or -1 (the icon store's
// gfuncGetIconIndex under this module's name).
int gfuncIconIndex(const QString& name);

}  // namespace GOBJECTS

namespace GFUNC {

QString gfuncNodeKey(std::uint8_t programId, std::int32_t permission, std::int32_t folder);
// Fields 1 and 2 of the key from its first decimal digit on: the program and the permission.
std::uint8_t gfuncNodeKeyProgramId(const QString& key);
std::int32_t gfuncNodeKeyPermission(const QString& key);

}  // namespace GFUNC
