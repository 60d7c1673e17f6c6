// TPXPictureValidator: checks a text against a picture, the small pattern
// language of formatted fields ("##/##/####" for a date), while it is typed and
// when it is finished, filling in literal characters as it goes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/validator.h"

// What a text is to a picture (TPXPictureValidator::Picture).
enum class TPicResult {
  kComplete,    // the text matches the whole picture
  kIncomplete,  // the text is a beginning of a match: more must follow
  kEmpty,       // the text is empty
  kError,       // no match begins with the text
  kSyntax,      // the picture itself is faulty
};

// The picture language:
//   #  a digit            ?  a letter          &  a letter, made upper case
//   !  any character, made upper case          @  any character
//   *  repetition: "*3#" three digits, "*#" any number of them (also of a group)
//   [ ] an optional part  { } a group           ,  alternatives ("{Yes,No}")
//   ;  the next character is a literal ("*2;#" is "##" as text)
// Every other character is a literal; a typed letter matches it in either case and
// takes the picture's case. Among several ways to match, alternatives are tried in
// order and optional or repeated parts are taken before they are skipped.
class TPXPictureValidator : public TValidator {
 public:
  // A validator for `picture`; with `autoFill` (voFill) literal characters that
  // must come next are filled in while the user types. A faulty picture (unbalanced
  // brackets, a ';' or '*' with nothing after it, one too large to check) sets
  // Status to vsSyntax.
  TPXPictureValidator(std::string_view picture, bool autoFill);
  ~TPXPictureValidator() override;

  // The picture. Changing it takes effect at the next check.
  std::string Pic;

  // "Input does not conform to picture:" and the picture (error box, OK button).
  void Error() override;
  // Whether `text` is complete, incomplete or empty for the picture; fills in
  // literals (voFill) unless `suppressFill`, and converts case in `text`. An empty
  // picture admits everything.
  bool IsValidInput(std::string& text, bool suppressFill) override;
  // Whether `text` matches the whole picture, or is empty.
  bool IsValid(const std::string& text) override;
  // Matches `input` against the picture. `input` takes the matched form: letters in
  // the case the picture gives them and, with `autoFill`, the literal characters
  // that must follow (also those needed before a typed character) filled in.
  virtual TPicResult Picture(std::string& input, bool autoFill);

 private:
  struct Program;
  // The compiled form of Pic, rebuilt when Pic changes.
  const Program& Compiled();

  std::unique_ptr<Program> program_;
};
