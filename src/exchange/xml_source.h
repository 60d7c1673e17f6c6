// TXmlSource: an XML file from another program as UTF-8 text for the parser, read
// piece by piece with bounded memory, whatever encoding the file came in: UTF-16
// (little or big endian, with or without a byte order mark), UTF-8, ISO-8859-1 and
// Windows-1252. The declaration is taken out (the parser is told the encoding) and
// the control characters XML forbids are dropped; line numbers stay those of the
// file.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class TXmlSource {
 public:
  TXmlSource() = default;
  ~TXmlSource();
  TXmlSource(const TXmlSource&) = delete;
  TXmlSource& operator=(const TXmlSource&) = delete;

  // How the bytes of the file are read.
  enum class Encoding { kUtf8, kWindows1252, kUtf16LittleEndian, kUtf16BigEndian };

  // Opens `path` and settles its encoding, reading the file once: a byte order mark
  // or the pattern of '<' in 16 bits says UTF-16 (or UTF-8 for its mark); otherwise
  // the file is UTF-8 when all of it is valid UTF-8, and Windows-1252 (of which
  // ISO-8859-1 is taken as a part) when not, whatever its declaration says. False
  // when the file cannot be read (Error() gives the errno).
  bool Open(const std::string& path);
  Encoding FileEncoding() const { return encoding_; }

  // The room a piece of the document needs.
  static constexpr std::size_t kPieceRoom = 200 * 1024;

  // Starts over at the beginning of the document.
  bool Rewind();
  // Puts the next piece of the document, in UTF-8, into `piece` (room for
  // kPieceRoom bytes, such as the parser's own buffer) and its length into `size`;
  // false once all was read, or on a read error (Error()). A UTF-8 file is read
  // straight into `piece`.
  bool Next(char* piece, std::size_t& size);

  int Error() const { return error_; }

 private:
  bool ReadRaw(std::vector<char>& raw);
  // Reads up to `room` bytes of the file into `into`; false on a read error.
  bool ReadInto(char* into, std::size_t room, std::size_t& size);
  void Decode(const char* bytes, std::size_t size, std::string& out);
  static std::size_t DropDeclaration(char* piece, std::size_t size);

  int fd_ = -1;
  Encoding encoding_ = Encoding::kUtf8;
  std::size_t skip_ = 0;  // the byte order mark's length
  int error_ = 0;
  bool started_ = false;
  bool ended_ = false;
  std::string carry_;  // bytes of a character that the next piece completes
  char32_t highSurrogate_ = 0;
  std::vector<char> raw_;  // the bytes of a piece that is decoded
  std::string decoded_;
};
