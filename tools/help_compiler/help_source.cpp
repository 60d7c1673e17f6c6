/*
 * Turns help source text into topics and writes them as a help file. SourceCompiler reads the
 * source line by line into the open topic and collects faults instead of stopping at the first.
 * Cross-references are noted as pending and resolved after the last line, since they may point
 * forward. CompileHelpFile reports the faults, or encodes the topics, writes them under a
 * temporary name, reads them back and renames the file.
 */
#include "help_compiler/help_source.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "framework/terminal/cp437.h"
#include "text/visible_text.h"

namespace {

constexpr std::size_t kMaxTitle = 255;
// Also the largest value of the 16-bit start and length of a cross-reference.
constexpr std::size_t kMaxText = 65535;

// A cross-reference whose target is resolved once every topic is known.
struct PendingRef {
  int Line;
  std::uint16_t Context;
  // Block and Ref are positions and not pointers, because both vectors still grow while the source
  // is read.
  std::size_t Block;
  std::size_t Ref;
  std::string Target;
};

// A line's text after the markup is read: `{text:target}` marks a cross-reference,
// `{{` and `}}` stand for the braces themselves.
struct MarkedText {
  std::string Text;
  std::vector<std::pair<HelpCrossRef, std::string>> Refs;  // with the target as written
};

bool IsName(std::string_view word) {
  // A name cannot begin with a digit, so it can never be taken for a context number. The cast is
  // needed because isalpha is undefined for negative char values.
  if (word.empty() || !(std::isalpha(static_cast<unsigned char>(word[0])) || word[0] == '_')) return false;
  for (char ch : word) {
    if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_')) return false;
  }
  return true;
}

std::optional<std::uint16_t> ContextNumber(std::string_view word) {
  // Five digits keep the sum at 99999 or less, far from overflow; 70000 gets through here and is
  // refused by the range check below. Leading zeros are accepted, so 00015 is 15.
  if (word.empty() || word.size() > 5) return std::nullopt;
  unsigned value = 0;
  for (char ch : word) {
    if (!std::isdigit(static_cast<unsigned char>(ch))) return std::nullopt;
    value = value * 10 + static_cast<unsigned>(ch - '0');
  }
  if (value > 0xFFFF) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

// Only blanks separate words; a tab does not. The views point into the given text and are valid
// only as long as it is.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (true) {
    at = text.find_first_not_of(' ', at);
    if (at == std::string_view::npos) return words;
    std::size_t end = std::min(text.find(' ', at), text.size());
    words.push_back(text.substr(at, end - at));
    at = end;
  }
}

// An object compiles one source: Run moves the result out, and the topic, name and pending tables
// are not reset.
class SourceCompiler {
 public:
  HelpSourceResult Run(std::string_view source) {
    int lineNumber = 0;
    std::size_t at = 0;
    while (at < source.size()) {
      // A last line without a line feed ends at the end of the source. A line feed at the very end
      // starts no further line.
      std::size_t end = std::min(source.find('\n', at), source.size());
      std::string_view line = source.substr(at, end - at);
      at = end + 1;
      ++lineNumber;
      // The carriage return goes first, because blanks in front of it would otherwise not be at
      // the end of the line.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
      Line(line, lineNumber);
    }
    // No .topic follows the last topic, so it is closed here. References are resolved last, when
    // all context numbers and names are known.
    FinishTopic();
    if (topicLines_.empty()) Error(lineNumber, "the source has no topics");
    ResolveRefs();
    return std::move(result_);
  }

 private:
  void Error(int line, std::string message) { result_.Errors.push_back({line, std::move(message)}); }

  void Line(std::string_view line, int lineNumber) {
    line_ = lineNumber;
    if (!line.empty() && line[0] == ';') return;
    if (!line.empty() && line[0] == '.') return Directive(line);
    if (!topic_) {
      if (!line.empty() && !skipping_) Error(line_, "text before the first .topic");
      return;
    }
    if (!hasTitle_) {
      if (!line.empty()) Error(line_, "the topic's text comes before its .title");
      return;
    }
    if (line.empty()) {
      inParagraph_ = false;
      // A blank line becomes an empty block, but not at the start of a topic; FinishTopic takes
      // away those at the end.
      if (!topic_->Blocks.empty()) topic_->Blocks.push_back({HelpBlockKind::kLine, "", {}});
      return;
    }
    if (line[0] == ' ') {
      inParagraph_ = false;
      AddText(line, HelpBlockKind::kLine);
      return;
    }
    // One backslash is dropped, so that running text can begin with a dot, a semicolon, a blank or
    // a backslash: "\.a line" becomes ".a line".
    if (line[0] == '\\') line.remove_prefix(1);
    AddText(line, HelpBlockKind::kParagraph);
    inParagraph_ = true;
  }

  void Directive(std::string_view line) {
    std::vector<std::string_view> words = Words(line);
    if (words[0] == ".topic") return Topic(words);
    // The title is cut from the line itself and not put together from the words, which keeps the
    // blanks inside it. The 6 is the length of ".title"; with nothing after it the title is empty.
    if (words[0] == ".title")
      return Title(line.substr(std::min(line.find_first_not_of(' ', 6), line.size())));
    Error(line_, "unknown directive " + std::string(words[0]));
  }

  void Topic(const std::vector<std::string_view>& words) {
    // Has to come first: it judges the previous topic by context_ and hasTitle_, which are
    // overwritten below.
    FinishTopic();
    skipping_ = true;  // until the header proves sound: a faulty topic's text is not judged
    std::optional<std::uint16_t> context = words.size() > 1 ? ContextNumber(words[1]) : std::nullopt;
    if (!context) {
      Error(line_, ".topic needs a help context number from 0 to 65535");
      return;
    }
    if (auto seen = topicLines_.find(*context); seen != topicLines_.end()) {
      Error(line_, "help context " + std::to_string(*context) + " already has a topic (line " +
                       std::to_string(seen->second) + ")");
      return;
    }
    topicLines_[*context] = line_;
    // The words after the number are names. A bad or repeated name is reported, but the topic
    // still opens and its text is checked. A repeated name stays with the context that had it
    // first.
    for (std::size_t i = 2; i < words.size(); ++i) {
      std::string name(words[i]);
      if (!IsName(name)) {
        Error(line_, "'" + name + "' is not a topic name (letters, digits and '_', not first a digit)");
      } else if (!names_.emplace(name, *context).second) {
        Error(line_,
              "the name " + name + " is already given to help context " + std::to_string(names_[name]));
      }
    }
    skipping_ = false;
    context_ = *context;
    // Points into the result until FinishTopic clears it, which happens before another topic is
    // added.
    topic_ = &result_.Topics[*context];
    hasTitle_ = false;
    inParagraph_ = false;
  }

  void Title(std::string_view title) {
    if (!topic_) return Error(line_, ".title outside a topic");
    if (hasTitle_) return Error(line_, "the topic already has a title");
    // Set before the checks, so that a refused title is not reported a second time as missing.
    hasTitle_ = true;
    if (title.empty()) return Error(line_, ".title needs a text");
    std::optional<std::string> text = ToCp437(title);
    if (!text) return;
    // Measured after the conversion, so the limit counts CP437 bytes and not the longer UTF-8
    // form.
    if (text->size() > kMaxTitle) return Error(line_, "the title is longer than 255 characters");
    topic_->Title = std::move(*text);
  }

  // Trailing blocks without text are dropped. That leaves the positions in pending_ valid, because
  // a block with a cross-reference has text. Missing parts are reported at the line of the .topic,
  // as they have no line of their own.
  void FinishTopic() {
    if (!topic_) return;
    while (!topic_->Blocks.empty() && topic_->Blocks.back().Text.empty()) topic_->Blocks.pop_back();
    if (!hasTitle_) Error(topicLines_[context_], "the topic has no .title");
    if (topic_->Blocks.empty()) Error(topicLines_[context_], "the topic has no text");
    topic_ = nullptr;
  }

  std::optional<std::string> ToCp437(std::string_view utf8) {
    bool exact = false;
    // The question mark never reaches a topic, because the text is given up when the conversion is
    // not exact.
    std::string text = Utf8ToCp437(utf8, '?', &exact);
    if (!exact) {
      Error(line_, "a character that the PC character set (CP437) lacks, or a control character");
      return std::nullopt;
    }
    return text;
  }

  std::optional<MarkedText> ReadMarkup(std::string_view line) {
    // Converted before the markup is read, so that starts and lengths count the bytes of the
    // finished text.
    std::optional<std::string> text = ToCp437(line);
    if (!text) return std::nullopt;
    MarkedText marked;
    const std::string& s = *text;
    for (std::size_t i = 0; i < s.size(); ++i) {
      // Doubled braces are looked at first, or "{{" would open a cross-reference. A single closing
      // brace outside one is kept as it is.
      if ((s[i] == '{' || s[i] == '}') && i + 1 < s.size() && s[i + 1] == s[i]) {
        marked.Text += s[i++];
      } else if (s[i] == '{') {
        std::size_t close = s.find('}', i);
        // The last colon before the brace divides the two parts, so {a:b:15} has the text "a:b"
        // and the target 15. The search can run back past the opening brace, which the test for
        // colon < i catches.
        std::size_t colon = close == std::string::npos ? close : s.rfind(':', close);
        if (close == std::string::npos || colon == std::string::npos || colon < i) {
          Error(line_, "a cross-reference needs the form {text:topic}");
          return std::nullopt;
        }
        std::string refText = s.substr(i + 1, colon - i - 1);
        std::string target = s.substr(colon + 1, close - colon - 1);
        if (refText.empty() || target.empty()) {
          Error(line_, "a cross-reference needs a text and a topic: {text:topic}");
          return std::nullopt;
        }
        HelpCrossRef ref;
        // The limit keeps the cast from wrapping; AddText refuses such an overlong text before it
        // stores the references.
        ref.Start = static_cast<std::uint16_t>(std::min(marked.Text.size(), kMaxText));
        ref.Length = static_cast<std::uint16_t>(std::min(refText.size(), kMaxText));
        marked.Refs.push_back({ref, target});
        marked.Text += refText;
        i = close;
      } else {
        marked.Text += s[i];
      }
    }
    return marked;
  }

  void AddText(std::string_view line, HelpBlockKind kind) {
    std::optional<MarkedText> marked = ReadMarkup(line);
    if (!marked) return;
    if (kind == HelpBlockKind::kLine || !inParagraph_) topic_->Blocks.push_back({kind, "", {}});
    HelpBlock& block = topic_->Blocks.back();
    if (!block.Text.empty()) block.Text += ' ';
    // Taken after the joining blank is added. With 10 characters in the block, shift is 11, and a
    // reference at 4 in the new line moves to 15.
    std::size_t shift = block.Text.size();
    block.Text += marked->Text;
    if (block.Text.size() > kMaxText) {
      Error(line_, "the paragraph is longer than 65535 characters");
      return;
    }
    for (auto& [ref, target] : marked->Refs) {
      ref.Start = static_cast<std::uint16_t>(ref.Start + shift);
      // Noted before the reference is added, so that CrossRefs.size() is the position it is about
      // to get.
      pending_.push_back({line_, context_, topic_->Blocks.size() - 1, block.CrossRefs.size(), target});
      block.CrossRefs.push_back(ref);
    }
  }

  void ResolveRefs() {
    for (const PendingRef& pending : pending_) {
      // A target made of digits is read as a number and anything else is looked up as a name.
      // Either way a .topic must have been accepted for the context.
      std::optional<std::uint16_t> target = ContextNumber(pending.Target);
      if (!target) {
        auto named = names_.find(pending.Target);
        if (named != names_.end()) target = named->second;
      }
      if (!target || !topicLines_.contains(*target)) {
        Error(pending.Line, "the cross-reference leads to no topic: " + pending.Target);
        continue;
      }
      result_.Topics[pending.Context].Blocks[pending.Block].CrossRefs[pending.Ref].Target = *target;
    }
  }

  HelpSourceResult result_;
  std::map<std::uint16_t, int> topicLines_;  // help context -> line of its .topic
  std::map<std::string, std::uint16_t> names_;
  std::vector<PendingRef> pending_;
  // Null while no topic is open; context_ and hasTitle_ describe the topic it points to.
  HelpTopic* topic_ = nullptr;
  std::uint16_t context_ = 0;
  bool hasTitle_ = false;
  // Whether the next line of running text continues the last block or begins a new one.
  bool inParagraph_ = false;
  bool skipping_ = false;
  int line_ = 0;
};

}  // namespace

HelpSourceResult CompileHelpSource(std::string_view source) {
  return SourceCompiler().Run(source);
}

bool CompileHelpFile(const std::string& sourcePath, const std::string& outputPath, std::string_view signature,
                     std::ostream& diagnostics) {
  std::error_code ignored;  // a file that is not there needs no removing
  // Done before the source is opened, so that the early returns below leave no old help file
  // behind.
  std::filesystem::remove(outputPath, ignored);
  std::ifstream in(sourcePath, std::ios::binary);
  if (!in) {
    diagnostics << VisibleText(sourcePath) << ": cannot be read\n";
    return false;
  }
  std::ostringstream source;
  source << in.rdbuf();
  HelpSourceResult result = CompileHelpSource(source.str());
  for (const HelpSourceError& error : result.Errors) {
    diagnostics << VisibleText(sourcePath) << ":" << error.Line << ": " << VisibleText(error.Message) << "\n";
  }
  if (!result.Errors.empty()) return false;

  const std::string bytes = EncodeHelpFile(result.Topics, signature);
  const std::string temporary = outputPath + ".tmp";
  {
    // The enclosing braces close this stream before the file is opened again for the check. The
    // explicit flush brings write errors to light while they can still be reported.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      diagnostics << VisibleText(temporary) << ": cannot be written\n";
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::ifstream check(temporary, std::ios::binary);
  THelpFile written(check, signature);
  // Comparing the topics, and not just the status, also finds content that was changed on the way
  // through the file.
  if (written.Status() != HelpFileStatus::kOk || written.Topics() != result.Topics) {
    diagnostics << VisibleText(temporary) << ": the written help file does not read back\n";
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  std::error_code renameError;
  // The temporary file is in the same directory as the output, so the rename does not cross file
  // systems.
  std::filesystem::rename(temporary, outputPath, renameError);
  if (renameError) {
    diagnostics << VisibleText(outputPath) << ": cannot be written (" << renameError.message() << ")\n";
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  return true;
}
