// An open index file (.IND): checked whole at open, its nodes then read on demand
// through a bounded cache, every change written through to the file at once (or, inside
// a burst, at its end). Also builds index files from a table's keys. The byte layout is
// in index_layout.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "db/kit/index_layout.h"
#include "db/kit/index_nodes.h"
#include "db/kit/index_spec.h"
#include "db/kit/index_tree.h"

namespace kit {

// Checks a key maker's key against an index's key length; on a mismatch fails with
// kErrKeyLength ("Incorrect key length returned by user defined key maker. ...",
// giving the expected length and the key) and returns false.
bool CheckKeyLength(std::string_view key, std::size_t keyLength);

// One open index. Keys go in and come out as the key maker made them; a DESCENDING
// index stores and compares their complements, so its order runs from the highest key
// to the lowest. Entries are addressed by node number (0: none), valid until the next
// change of the index. Failures follow the kit's error rule (errors.h): the function
// sets DBFError and returns false or 0 (or throws while fatal halting is on); it does
// not clear DBFError on success, which the calling kit operation has done. Reading a
// node the cache does not hold can fail too (kErrIndexFile, "Error reading index file:
// "): the walk then ends there.
//
// Order of writes, on which a process killed at any moment relies: an insertion that
// changes only its new node and the node it hangs from writes the new node first, which
// makes the file longer than its header's record count says (the first entry of an
// empty index instead gives node 1 a record number, which the empty form must not
// have), so that the next Open refuses it; then the other node, then the header with
// the new count. (In a table, the table's own count, written before, tells the same.)
// Every other change sets the being-changed mark first, then writes the changed nodes,
// then the header with the mark cleared. A failed write leaves the mark set.
class IndexFile {
 public:
  IndexFile() = default;
  ~IndexFile() { Close(); }
  IndexFile(const IndexFile&) = delete;
  IndexFile& operator=(const IndexFile&) = delete;

  // Builds the index file of a table: `keys` holds the key of every record, record 1
  // first, each `keyLength` (1 to 255) bytes long. An existing file is replaced (the
  // new one is written under a temporary name and renamed over it). An empty table
  // gets the empty-index form. SOUNDEX is refused with kErrUnsupported.
  static bool Build(const IndexSpec& spec, std::size_t keyLength, std::string_view keys);

  // Opens and checks an index file (closing one open before). Refusals: the file
  // cannot be opened ("Unable to open index: ", with the system's reason), it does not
  // start with the signature ("Index file version mismatch: ", kErrIndexFile), its
  // header or size gives no usable node size ("Index file corrupted. <name> (Invalid
  // node size).", kErrIndexFile), it was left in the middle of an update, or its tree
  // is damaged (a link beyond the file, a wrong parent, a cycle, a node reached twice
  // or never, keys out of order, a wrong record number, a node count other than the
  // header's record count: "Index file corrupted. <name> (<what>).", kErrIndexFile),
  // SOUNDEX (kErrUnsupported). A failed open leaves the object closed.
  bool Open(const IndexSpec& spec);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  const std::string& FileName() const { return fileName_; }
  std::uint8_t KeyLength() const { return nodes_.KeyLength(); }
  bool Descending() const { return descending_; }
  // The header's count of table records the index covers.
  std::uint32_t RecordCount() const { return header_.RecordCount; }
  // The header's record numbers of the first and the last entry (0 when empty).
  std::uint32_t LowestRecord() const { return header_.Lowest; }
  std::uint32_t HighestRecord() const { return header_.Highest; }
  bool Empty() const { return tree_.EntryCount() == 0; }
  // A number that grows with every change of the index: a node number remembered
  // together with it is still valid while it has not changed.
  std::uint64_t Changes() const { return changes_; }

  // Compares the header's record count with the table's; on a difference fails with
  // kErrIndexCount ("Index file corrupted. ", a line break, "Record count mismatch
  // between <index> and <table>") and returns false.
  bool CheckRecordCount(std::uint32_t tableRecordCount, std::string_view tableName) const;

  // Walk in index order; each returns 0 when there is no such entry. Node numbers
  // that name no entry (0, or beyond the file) are taken as "no entry" here and below.
  NodeNumber First() const { return tree_.First(); }
  NodeNumber Last() const { return tree_.Last(); }
  NodeNumber Next(NodeNumber node) const { return IsEntry(node) ? tree_.Next(node) : 0; }
  NodeNumber Prev(NodeNumber node) const { return IsEntry(node) ? tree_.Prev(node) : 0; }

  // The table record number and the key of an entry (0 and an empty text for none).
  std::uint32_t RecordNumber(NodeNumber node) const { return IsEntry(node) ? nodes_.RecordNumber(node) : 0; }
  std::string Key(NodeNumber node) const;

  // The first entry in index order whose key, cut to the length of `key` (itself cut
  // to the key length), is not before `key` in index order: where `key` is or would
  // be. 0 when every entry comes before it.
  NodeNumber Seek(std::string_view key) const;
  // Whether the key of `node` begins with `key` (cut to the key length).
  bool Matches(NodeNumber node, std::string_view key) const;
  // The first entry in index order whose key begins with `key`; 0 when none does or
  // `key` is empty.
  NodeNumber Find(std::string_view key) const;
  // The entry of record `recordNumber` with key `key`; 0 when there is none.
  NodeNumber Locate(std::string_view key, std::uint32_t recordNumber) const;

  // Adds the entry of a record appended to the table, which must be record
  // RecordCount() + 1, raising the header's record count by one. Returns its node,
  // or 0 on failure.
  NodeNumber Insert(std::string_view key, std::uint32_t recordNumber);
  // Gives the entry at `node` a new key and moves it where that key belongs; returns
  // the entry's node afterwards, or 0 on failure.
  NodeNumber Move(NodeNumber node, std::string_view key);

  // Sets the being-changed mark ahead of a change that is made elsewhere first and that
  // this index must then follow (a table record rewritten with a new key): a process
  // killed before the Move that follows leaves a file the next Open refuses. The next
  // Insert or Move clears it (outside a burst). False on failure.
  bool MarkChanging();

  // A burst of changes: from BeginBurst the file keeps its being-changed mark, and the
  // Inserts and Moves write their nodes only when the changed ones outgrow the cache,
  // and no header; EndBurst writes what is left and then the header, clearing the mark.
  // A process killed in between leaves a marked file, which the next Open refuses.
  // Close ends a burst as EndBurst does, leaving the mark set if that fails. False
  // after failing.
  bool BeginBurst();
  bool EndBurst();
  bool InBurst() const { return burst_; }

  // The number of levels of the tree, for checks and measurements.
  int Height() const { return tree_.Height(); }

 private:
  struct StoredKey {
    std::uint8_t Bytes[255];
    std::size_t Length;
  };
  bool IsEntry(NodeNumber node) const { return node != 0 && node <= tree_.SlotCount() && !Empty(); }
  StoredKey Store(std::string_view key) const;
  bool Refuse(const std::string& detail);
  bool CanChange();
  bool FinishUpdate(bool plainInsert);
  bool WriteHeader();
  bool WriteFailed();

  int fd_ = -1;
  std::string fileName_;
  bool descending_ = false;
  index_layout::IndexHeader header_;
  std::uint8_t headerBytes_[index_layout::kFixedBytes] = {};  // as read, re-encoded on update
  // Reading nodes fills the cache: the walks and searches are const all the same.
  mutable IndexNodes nodes_;
  mutable IndexTree tree_{nodes_};
  std::uint64_t changes_ = 0;
  int writeError_ = 0;   // set by a failed write: the file is left marked and changes stop
  bool marked_ = false;  // the being-changed mark is on the file
  bool burst_ = false;   // between BeginBurst and EndBurst
};

}  // namespace kit
