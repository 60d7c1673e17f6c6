// A compiled help file: THelpFile reads and checks one for the help window;
// EncodeHelpFile writes one for a help compiler. Each program names the signature
// of its own help files, so that it never takes another program's for its own.
//
// All numbers are little-endian. The file:
//   offset  size    content
//   0       8       signature, as the program names it
//   8       2       format version, 1
//   10      2       N, the number of topics
//   12      4       the file's size in bytes
//   16      10 * N  topic table, in strictly ascending order of context:
//                     +0 2 help context, +2 4 offset of the topic record,
//                     +6 4 length of the topic record
//   ...             topic records, after the table in the table's order, each
//                   starting at or after the end of the one before
// A topic record:
//   0       1       T, the title's length
//   1       T       title (CP437)
//   1 + T   2       B, the number of blocks, then B blocks:
//                     +0 1 kind (1 paragraph, 2 line kept as written)
//                     +1 2 L, the text's length; +3 L text (CP437)
//                     +3+L 2 R, the number of cross-references, then R of 6 bytes:
//                       +0 2 start in the text, +2 2 length (at least 1),
//                       +4 2 help context of the topic it leads to
// The record ends exactly at its length. Cross-references of a block are in
// ascending order, do not overlap, lie inside the text and lead to a topic of the
// file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/help_topic.h"

// The topics of a help file by help context.
using HelpTopics = std::map<std::uint16_t, HelpTopic>;

// What became of reading a help file.
enum class HelpFileStatus {
  kOk,
  kUnreadable,  // the stream was not open, or reading it failed
  kDamaged,     // the bytes are not a consistent help file (or one too large)
};

class THelpFile {
 public:
  // The largest file accepted; a longer stream counts as damaged.
  static constexpr std::size_t kMaxFileSize = std::size_t{16} << 20;
  // The length of a signature.
  static constexpr std::size_t kSignatureSize = 8;

  // Reads the whole of `stream` and checks it, starting with `signature` (of
  // kSignatureSize bytes, else std::invalid_argument is thrown). Another signature
  // or any inconsistency leaves the help file without topics and its status
  // kDamaged; the caller tests Status() before use.
  THelpFile(std::istream& stream, std::string_view signature);

  HelpFileStatus Status() const { return status_; }
  // The topic of help context `context`; null when the file has none for it.
  const HelpTopic* GetTopic(std::uint16_t context) const;
  const HelpTopics& Topics() const { return topics_; }

 private:
  HelpFileStatus status_ = HelpFileStatus::kOk;
  HelpTopics topics_;
};

// The bytes of a help file with `signature` (of THelpFile::kSignatureSize bytes,
// else std::invalid_argument is thrown) holding `topics`. The topics must keep the
// rules above (cross-references inside their text, in order, to topics of
// `topics`); texts and counts beyond the format's field sizes throw
// std::length_error.
std::string EncodeHelpFile(const HelpTopics& topics, std::string_view signature);
