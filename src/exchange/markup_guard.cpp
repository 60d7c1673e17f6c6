#include "exchange/markup_guard.h"

#include <algorithm>

namespace {

constexpr std::string_view kComment = "--";
constexpr std::string_view kCdata = "[CDATA[";
constexpr std::string_view kDoctype = "DOCTYPE";

}  // namespace

void TMarkupGuard::CountLines(std::string_view text) {
  for (const char ch : text) {
    line_ += (ch == '\r') | (ch == '\n' && !afterCr_);
    afterCr_ = ch == '\r';
  }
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
  for (std::size_t i = 0; i < piece.size(); ++i) {
    // Text and tags are most of a file: on at once to the next character that
    // may change the state, while the markup stays within its limit.
    const std::size_t stop = NextStop(piece, i);
    const bool inMarkup = state_ != State::kText;
    if (stop > i && (!inMarkup || length_ + (stop - i) <= kMaxMarkup)) {
      CountLines(piece.substr(i, stop - i));
      if (inMarkup) length_ += stop - i;
      if (stop == piece.size()) break;
      i = stop;
    }
    const char ch = piece[i];
    if (ch == '\n' && !afterCr_) ++line_;
    if (ch == '\r') ++line_;
    afterCr_ = ch == '\r';

    if (state_ != State::kText && state_ != State::kCdata && ++length_ > kMaxMarkup) {
      reason_ = "a tag, comment or processing instruction longer than " + std::to_string(kMaxMarkup) +
                " characters";
      return start_;
    }
    switch (state_) {
      case State::kText:
        if (ch == '<') {
          state_ = State::kOpen;
          length_ = 1;
          start_ = i;
          markupLine_ = line_;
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
          reason_ = "a document type declaration is not accepted";
          return start_;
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
  return std::string_view::npos;
}
