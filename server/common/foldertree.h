// Walks of a folder table (rows with SeqNumber and their parent in Folder) made with one
// recursive query each: the chain of folders above one, and the subtree below one. A tree that
// loops still ends both: every folder is taken once.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "platform/com/variant.h"

namespace server::foldertree {

struct ChainRow {
  std::int32_t seqNumber = 0;
  std::int32_t parent = 0;           // its Folder, 0 when Null
  std::vector<com::Variant> values;  // the requested columns, in their order
};

struct Chain {
  std::vector<ChainRow> rows;  // from `start` upwards, each folder once
  // Where the climb ended: the first number without a row (0 at the top of a sound tree), or
  // the folder met a second time when the tree loops.
  std::int32_t end = 0;
  bool loops = false;
};

// The rows of `table` from `start` up to the top with `columns` (plain column names).
Chain ancestors(const QString& connectionString, const QString& table, std::int32_t start,
                const QStringList& columns = {});

// The folders below `start` (with it when withStart, else starting at its children), each once
// and in the order of a walk that visits a folder and then its subfolders in SeqNumber order.
std::vector<std::int32_t> subtree(const QString& connectionString, const QString& table, std::int32_t start,
                                  bool withStart);

// The same folders as one statement with one column, SeqNumber, in no order, to stand inside
// "IN (...)": the start's number is the parameter `placeholder` ("?" or ":Name").
QString subtreeStatement(const QString& table, bool withStart, const QString& placeholder);

}  // namespace server::foldertree
