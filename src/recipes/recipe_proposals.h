// What the details dialog proposes for a recipe saved for the first time, read from
// its text: a name from the first line that has a letter or digit, and the starting
// and finishing gravities from the first two gravities written out as 1.0dd.
#pragma once

#include <string>
#include <string_view>

// The proposed name: the text from its first letter (A-Z, a-z) or digit up to the
// first line end; its first 50 characters when that line is longer than 51,
// otherwise the line without trailing blanks, cut to 50. Empty for a text without a
// letter or digit, and for a name beginning with "Template" (the templates' names
// begin so, and a copy of a template needs a name of its own).
std::string SeedRecipeName(std::string_view text);

// Gravities read from a text; 0 where none was found.
struct TGravityProposal {
  double Starting = 0;
  double Finishing = 0;
};

// The first two places (looking from the text's start, each search going on right
// after the "1.0" it found) where "1.0" is followed by two digits, so the five
// characters are a gravity written in full (1.048); 1.0 followed by anything else,
// and a gravity with two decimals, propose nothing. The larger is the starting
// gravity; a single one is the starting gravity alone.
TGravityProposal SeedGravity(std::string_view text);
