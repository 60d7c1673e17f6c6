#include "exchange/markup_guard.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::string_view kComment = "--";
constexpr std::string_view kCdata = "[CDATA[";
constexpr std::string_view kDoctype = "DOCTYPE";

// The line ends of `text`: CR LF, a lone CR and a lone LF end a line each.
// `afterCr` says whether the text before it ended in CR, and is brought up to date.
// Counted in runs the compiler can vectorize: this looks at every byte of a file.
int LineEnds(std::string_view text, bool& afterCr) {
  if (text.empty()) return 0;
  std::size_t feeds = 0;
  std::size_t returns = 0;
  // Byte-wide counts over blocks that cannot overflow them.
  constexpr std::size_t kBlock = 255;
  for (std::size_t from = 0; from < text.size(); from += kBlock) {
    const std::size_t to = std::min(text.size(), from + kBlock);
    std::uint8_t blockFeeds = 0;
    std::uint8_t blockReturns = 0;
    for (std::size_t i = from; i < to; ++i) {
      blockFeeds += text[i] == '\n';
      blockReturns += text[i] == '\r';
    }
    feeds += blockFeeds;
    returns += blockReturns;
  }
  std::size_t ends = feeds + returns;
  if (afterCr && text.front() == '\n') --ends;
  if (returns != 0) {
    std::size_t pairs = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) pairs += text[i] == '\r' && text[i + 1] == '\n';
    ends -= pairs;
  }
  afterCr = text.back() == '\r';
  return static_cast<int>(ends);
}

}  // namespace

int TMarkupGuard::LineAt(std::string_view piece, std::size_t at) const {
  bool afterCr = afterCr_;
  return line_ + LineEnds(piece.substr(0, at), afterCr);
}

std::size_t TMarkupGuard::NextStop(std::string_view piece, std::size_t at) const {
  if (state_ == State::kText) return std::min(piece.find('<', at), piece.size());
  if (state_ != State::kTag) return at;
  if (quote_ != 0) return std::min(piece.find(quote_, at), piece.size());
  while (at < piece.size() && piece[at] != '>' && piece[at] != '"' && piece[at] != '\'') ++at;
  return at;
}

std::size_t TMarkupGuard::Scan(std::string_view piece) {
  start_ = 0;
  // Lines are counted once for the whole piece, and for a piece's markup only when
  // it is refused or runs on into the next piece.
  bool openedHere = false;
  auto refuse = [&](std::string reason) {
    if (openedHere) markupLine_ = LineAt(piece, start_);
    reason_ = std::move(reason);
    return start_;
  };
  for (std::size_t i = 0; i < piece.size(); ++i) {
    // Text and tags are most of a file: on at once to the next character that
    // may change the state, while the markup stays within its limit.
    const std::size_t stop = NextStop(piece, i);
    const bool inMarkup = state_ != State::kText;
    if (stop > i && (!inMarkup || length_ + (stop - i) <= kMaxMarkup)) {
      if (inMarkup) length_ += stop - i;
      if (stop == piece.size()) break;
      i = stop;
    }
    const char ch = piece[i];

    if (state_ != State::kText && state_ != State::kCdata && ++length_ > kMaxMarkup) {
      return refuse("a tag, comment or processing instruction longer than " + std::to_string(kMaxMarkup) +
                    " characters");
    }
    switch (state_) {
      case State::kText:
        if (ch == '<') {
          state_ = State::kOpen;
          length_ = 1;
          start_ = i;
          openedHere = true;
        }
        break;
      case State::kOpen:
        if (ch == '!') {
          state_ = State::kBang;
          bang_.clear();
        } else if (ch == '?') {
          state_ = State::kInstruction;
          question_ = false;
        } else {
          state_ = State::kTag;
          quote_ = 0;
          if (ch == '>') state_ = State::kText;
        }
        break;
      case State::kTag:
        if (quote_ != 0) {
          if (ch == quote_) quote_ = 0;
        } else if (ch == '"' || ch == '\'') {
          quote_ = ch;
        } else if (ch == '>') {
          state_ = State::kText;
        }
        break;
      case State::kBang:
        bang_ += ch;
        if (bang_ == kComment) {
          state_ = State::kComment;
          closing_ = 0;
        } else if (bang_ == kCdata) {
          state_ = State::kCdata;
          closing_ = 0;
        } else if (bang_ == kDoctype) {
          return refuse("a document type declaration is not accepted");
        } else if (!kComment.starts_with(bang_) && !kCdata.starts_with(bang_) &&
                   !kDoctype.starts_with(bang_)) {
          // Markup no XML document holds here: the parser says what is wrong.
          state_ = State::kTag;
          quote_ = 0;
          if (ch == '>') state_ = State::kText;
        }
        break;
      case State::kComment:
      case State::kCdata: {
        const char closer = state_ == State::kComment ? '-' : ']';
        if (ch == '>' && closing_ >= 2) {
          state_ = State::kText;
        } else {
          closing_ = ch == closer ? closing_ + 1 : 0;
        }
        break;
      }
      case State::kInstruction:
        if (ch == '>' && question_) state_ = State::kText;
        question_ = ch == '?';
        break;
    }
  }
  // Markup that runs on into the next piece: its line is needed there.
  const std::size_t runsOn = openedHere && state_ != State::kText ? start_ : piece.size();
  line_ += LineEnds(piece.substr(0, runsOn), afterCr_);
  if (runsOn < piece.size()) {
    markupLine_ = line_;
    line_ += LineEnds(piece.substr(runsOn), afterCr_);
  }
  return std::string_view::npos;
}
