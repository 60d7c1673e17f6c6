#include "exchange/xml_source.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "framework/terminal/cp437.h"

namespace {

constexpr std::size_t kPieceSize = 64 * 1024;
// A byte read can become three in UTF-8 (the euro sign of Windows-1252), a UTF-16
// unit too, and the end of a file can add a replacement character for half a
// character left over.
static_assert(TXmlSource::kPieceRoom >= 3 * kPieceSize + 8);

// Windows-1252 at 0x80-0x9F; the rest of its upper half is Latin-1.
constexpr char32_t kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The control characters XML 1.0 forbids (all below 0x20 but tab, LF and CR).
bool Forbidden(char32_t codePoint) {
  return codePoint < 0x20 && codePoint != '\t' && codePoint != '\n' && codePoint != '\r';
}

std::size_t SequenceLength(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Checks `bytes` as UTF-8, piece after piece: `pending` holds the start of a
// character that the next piece completes. False at the first malformed character.
bool CheckUtf8(std::string_view bytes, std::string& pending) {
  std::string joined;
  if (!pending.empty()) {
    joined = pending + std::string(bytes);
    bytes = joined;
    pending.clear();
  }
  std::size_t at = 0;
  while (at < bytes.size()) {
    // Most of a file is ASCII: a block of it at once.
    constexpr std::size_t kBlock = 16;
    while (at + kBlock <= bytes.size()) {
      std::uint8_t high = 0;
      for (std::size_t i = 0; i < kBlock; ++i) high |= static_cast<std::uint8_t>(bytes[at + i]);
      if ((high & 0x80) != 0) break;
      at += kBlock;
    }
    if (at == bytes.size()) break;
    const auto lead = static_cast<std::uint8_t>(bytes[at]);
    if (lead < 0x80) {
      ++at;
      continue;
    }
    const std::size_t length = SequenceLength(lead);
    if (length == 0) return false;
    if (at + length > bytes.size()) {
      pending = std::string(bytes.substr(at));
      return true;
    }
    std::size_t next = 0;
    char32_t codePoint = 0;
    if (!NextUtf8(bytes.substr(at, length), next, codePoint) || next != length) return false;
    at += length;
  }
  return true;
}

// Drops the control characters XML forbids from the UTF-8 text `text` of `size`
// bytes, in place; gives the size left. Bytes below 0x80 never occur inside a
// longer character, so dropping them one by one leaves every character whole.
std::size_t DropForbidden(char* text, std::size_t size) {
  // Looked for without branches, so the compiler vectorizes it: files seldom hold one.
  unsigned any = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const auto byte = static_cast<std::uint8_t>(text[i]);
    any |= static_cast<unsigned>(byte < 0x20) & (byte != '\t') & (byte != '\n') & (byte != '\r');
  }
  if (any == 0) return size;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (!Forbidden(static_cast<std::uint8_t>(text[i]))) text[kept++] = text[i];
  }
  return kept;
}

}  // namespace

TXmlSource::~TXmlSource() {
  if (fd_ >= 0) ::close(fd_);
}

bool TXmlSource::ReadRaw(std::vector<char>& raw) {
  raw.resize(kPieceSize);
  std::size_t size = 0;
  const bool read = ReadInto(raw.data(), raw.size(), size);
  raw.resize(size);
  return read;
}

bool TXmlSource::ReadInto(char* into, std::size_t room, std::size_t& size) {
  for (;;) {
    const ssize_t count = ::read(fd_, into, room);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      error_ = errno;
      size = 0;
      return false;
    }
    size = static_cast<std::size_t>(count);
    return true;
  }
}

bool TXmlSource::Open(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    return false;
  }
  std::vector<char> raw;
  if (!ReadRaw(raw)) return false;
  const auto byte = [&](std::size_t i) { return i < raw.size() ? static_cast<std::uint8_t>(raw[i]) : 0x100; };
  if (byte(0) == 0xFF && byte(1) == 0xFE) {
    encoding_ = Encoding::kUtf16LittleEndian;
    skip_ = 2;
  } else if (byte(0) == 0xFE && byte(1) == 0xFF) {
    encoding_ = Encoding::kUtf16BigEndian;
    skip_ = 2;
  } else if (raw.size() >= 2 && byte(0) != 0 && byte(1) == 0) {
    encoding_ = Encoding::kUtf16LittleEndian;
  } else if (raw.size() >= 2 && byte(0) == 0 && byte(1) != 0) {
    encoding_ = Encoding::kUtf16BigEndian;
  } else {
    if (byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) skip_ = 3;
    std::string pending;
    bool valid = true;
    while (valid && !raw.empty()) {
      valid = CheckUtf8(std::string_view(raw.data(), raw.size()), pending);
      if (!ReadRaw(raw)) return false;
    }
    encoding_ = valid && pending.empty() ? Encoding::kUtf8 : Encoding::kWindows1252;
  }
  return Rewind();
}

bool TXmlSource::Rewind() {
  if (::lseek(fd_, static_cast<off_t>(skip_), SEEK_SET) < 0) {
    error_ = errno;
    return false;
  }
  started_ = false;
  ended_ = false;
  carry_.clear();
  highSurrogate_ = 0;
  return true;
}

void TXmlSource::Decode(const char* bytes, std::size_t size, std::string& out) {
  auto put = [&out](char32_t codePoint) {
    if (!Forbidden(codePoint)) AppendUtf8(out, codePoint);
  };
  switch (encoding_) {
    case Encoding::kUtf8:
      // Nothing to decode: Next reads it straight into the piece.
      return;
    case Encoding::kWindows1252:
      for (std::size_t i = 0; i < size; ++i) {
        const auto b = static_cast<std::uint8_t>(bytes[i]);
        put(b >= 0x80 && b < 0xA0 ? kWindows1252[b - 0x80] : b);
      }
      return;
    case Encoding::kUtf16LittleEndian:
    case Encoding::kUtf16BigEndian: {
      const bool little = encoding_ == Encoding::kUtf16LittleEndian;
      carry_.append(bytes, size);
      std::size_t i = 0;
      for (; i + 1 < carry_.size(); i += 2) {
        const auto first = static_cast<std::uint8_t>(carry_[i]);
        const auto second = static_cast<std::uint8_t>(carry_[i + 1]);
        const char32_t unit = little ? (second << 8 | first) : (first << 8 | second);
        if (highSurrogate_ != 0 && unit >= 0xDC00 && unit <= 0xDFFF) {
          put(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00));
          highSurrogate_ = 0;
          continue;
        }
        if (highSurrogate_ != 0) put(0xFFFD);
        highSurrogate_ = 0;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
          highSurrogate_ = unit;
        } else {
          put(unit >= 0xDC00 && unit <= 0xDFFF ? 0xFFFD : unit);
        }
      }
      carry_.erase(0, i);
      return;
    }
  }
}

std::size_t TXmlSource::DropDeclaration(char* piece, std::size_t size) {
  constexpr std::string_view kOpening = "<?xml";
  const std::string_view text(piece, size);
  if (!text.starts_with(kOpening) || text.size() == kOpening.size()) return size;
  const char after = text[kOpening.size()];
  if (after != ' ' && after != '\t' && after != '\r' && after != '\n' && after != '?') return size;
  const std::size_t end = text.find("?>");
  if (end == std::string_view::npos) return size;
  // Its line ends stay, so the parser counts the lines of the file.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < end; ++i) {
    if (piece[i] == '\r' || piece[i] == '\n') piece[kept++] = piece[i];
  }
  std::memmove(piece + kept, piece + end + 2, size - end - 2);
  return kept + size - end - 2;
}

bool TXmlSource::Next(char* piece, std::size_t& size) {
  size = 0;
  if (ended_) return false;
  std::size_t read = 0;
  if (encoding_ == Encoding::kUtf8) {
    if (!ReadInto(piece, kPieceSize, read)) return false;
    size = DropForbidden(piece, read);
  } else {
    raw_.resize(kPieceSize);
    if (!ReadInto(raw_.data(), raw_.size(), read)) return false;
    decoded_.clear();
    Decode(raw_.data(), read, decoded_);
    if (read == 0 && (highSurrogate_ != 0 || !carry_.empty())) {
      // A lone high surrogate or half a UTF-16 unit at the very end is no character.
      AppendUtf8(decoded_, 0xFFFD);
    }
    std::memcpy(piece, decoded_.data(), decoded_.size());
    size = decoded_.size();
  }
  if (!started_) {
    size = DropDeclaration(piece, size);
    started_ = true;
  }
  if (read == 0) {
    ended_ = true;
    return size != 0;
  }
  return true;
}
