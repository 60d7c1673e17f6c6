// TLineReader: the lines of a text file from another machine, read through a
// bounded buffer, so that a file of any size, or one long line, costs the same
// memory. Used by the QRX import.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class TLineReader {
 public:
  // Reads file descriptor `fd` (which the caller keeps and closes) from where it
  // stands; each line keeps at most `maxLine` characters.
  explicit TLineReader(int fd, std::size_t maxLine = 4096);

  // The next line, without its line end, in `line`; `cut` tells whether the line
  // was longer than maxLine (its first maxLine characters are kept, the rest
  // skipped). CR LF, a lone CR and a lone LF each end a line; the byte 0x1A ends the
  // file; a last line without a line end is a line all the same. False at the end of
  // the file, and after a read error (Error() then gives its errno).
  bool ReadLine(std::string& line, bool& cut);

  // The errno of the read that failed; 0 when none did.
  int Error() const { return error_; }

 private:
  // Refills the buffer; false at the end of the file or on an error.
  bool Fill();

  int fd_;
  std::size_t maxLine_;
  std::vector<char> buffer_;
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  bool afterCr_ = false;  // an LF that comes next belongs to the CR before it
  bool ended_ = false;    // the end of the file, its end mark or an error was reached
  int error_ = 0;
};
