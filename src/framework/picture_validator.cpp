#include "framework/picture_validator.h"

#include <cctype>
#include <vector>

#include "framework/message_box.h"

// The picture is compiled into a small nondeterministic automaton whose states
// either take one character of a class or branch without taking any. The input is
// run through it with every possible path at once (each state kept once, by the
// path of highest priority), so a check costs states x characters and never
// backtracks.

namespace {

// Compiled pictures larger than this are refused as faulty (a "*999{*999#}" would
// otherwise cost memory and time out of proportion to any field).
constexpr int kMaxStates = 4096;
// Brackets, braces and repetitions nest at most this deep, which keeps the parse
// and the compilation (both recursive) far from the end of the stack.
constexpr int kMaxNesting = 64;
// At most this many literals are filled in by one check: no field holds more, and a
// literal repeated without end ("*;x;x") would otherwise be filled in for ever.
constexpr int kMaxFills = 255;

enum class CharClass { kDigit, kLetter, kUpperLetter, kUpperAny, kAny, kLiteral };

enum class StateKind { kTake, kSplit, kAccept };

struct State {
  StateKind Kind = StateKind::kAccept;
  CharClass Class = CharClass::kAny;
  char Literal = 0;
  int Next = -1;   // kTake: after the character; kSplit: the preferred branch
  int Other = -1;  // kSplit: the other branch
};

bool IsLetter(char ch) {
  return std::isalpha(static_cast<unsigned char>(ch)) != 0 && static_cast<unsigned char>(ch) < 0x80;
}

char Upper(char ch) {
  return static_cast<unsigned char>(ch) < 0x80
             ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch)))
             : ch;
}

// Whether `state` takes `ch`, and the character it becomes.
bool Takes(const State& state, char ch, char& taken) {
  switch (state.Class) {
    case CharClass::kDigit:
      taken = ch;
      return ch >= '0' && ch <= '9';
    case CharClass::kLetter:
      taken = ch;
      return IsLetter(ch);
    case CharClass::kUpperLetter:
      taken = Upper(ch);
      return IsLetter(ch);
    case CharClass::kUpperAny:
      taken = Upper(ch);
      return true;
    case CharClass::kAny:
      taken = ch;
      return true;
    case CharClass::kLiteral:
      taken = state.Literal;
      return Upper(ch) == Upper(state.Literal);
  }
  return false;
}

// The picture as a tree, parsed before it is compiled.
struct Node {
  enum Kind { kChar, kSequence, kAlternatives, kOptional, kRepeat } What = kSequence;
  CharClass Class = CharClass::kAny;
  char Literal = 0;
  int Count = -1;  // kRepeat: the number of times, -1 for any number
  std::vector<Node> Children;
};

class Parser {
 public:
  explicit Parser(std::string_view picture) : picture_(picture) {}

  // The whole picture; false when it is faulty.
  bool Parse(Node& root) {
    if (!Alternatives(root, '\0')) return false;
    return position_ == picture_.size();
  }

 private:
  bool AtEnd() const { return position_ >= picture_.size(); }
  char Peek() const { return picture_[position_]; }

  // Sequences separated by ',' up to `close` (or the end for '\0'), which is left
  // for the caller.
  bool Alternatives(Node& node, char close) {
    node.What = Node::kAlternatives;
    while (true) {
      Node sequence;
      if (!Sequence(sequence, close)) return false;
      node.Children.push_back(std::move(sequence));
      if (AtEnd()) return close == '\0';
      if (Peek() != ',') return Peek() == close;
      ++position_;
    }
  }

  bool Sequence(Node& node, char close) {
    node.What = Node::kSequence;
    while (!AtEnd() && Peek() != ',' && Peek() != close) {
      if (Peek() == ']' || Peek() == '}') return false;  // a closer that closes nothing open here
      Node item;
      if (!Item(item)) return false;
      node.Children.push_back(std::move(item));
    }
    return true;
  }

  bool Item(Node& node) {
    if (depth_ >= kMaxNesting) return false;
    ++depth_;
    bool parsed = NestedItem(node);
    --depth_;
    return parsed;
  }

  bool NestedItem(Node& node) {
    char ch = picture_[position_++];
    switch (ch) {
      case '*': {
        node.What = Node::kRepeat;
        if (!AtEnd() && std::isdigit(static_cast<unsigned char>(Peek()))) {
          node.Count = 0;
          while (!AtEnd() && std::isdigit(static_cast<unsigned char>(Peek()))) {
            node.Count = node.Count * 10 + (picture_[position_++] - '0');
            if (node.Count > kMaxStates) return false;
          }
        }
        if (AtEnd() || Peek() == ',' || Peek() == ']' || Peek() == '}') return false;
        node.Children.emplace_back();
        return Item(node.Children.back());
      }
      case '[':
      case '{': {
        char close = ch == '[' ? ']' : '}';
        node.What = ch == '[' ? Node::kOptional : Node::kSequence;
        node.Children.emplace_back();
        if (!Alternatives(node.Children.back(), close) || AtEnd()) return false;
        ++position_;
        return true;
      }
      case ';':
        if (AtEnd()) return false;
        return Char(node, CharClass::kLiteral, picture_[position_++]);
      case '#':
        return Char(node, CharClass::kDigit, ch);
      case '?':
        return Char(node, CharClass::kLetter, ch);
      case '&':
        return Char(node, CharClass::kUpperLetter, ch);
      case '!':
        return Char(node, CharClass::kUpperAny, ch);
      case '@':
        return Char(node, CharClass::kAny, ch);
      default:
        return Char(node, CharClass::kLiteral, ch);
    }
  }

  static bool Char(Node& node, CharClass charClass, char literal) {
    node.What = Node::kChar;
    node.Class = charClass;
    node.Literal = literal;
    return true;
  }

  std::string_view picture_;
  std::size_t position_ = 0;
  int depth_ = 0;
};

// Builds the automaton back to front: each part is compiled with the state that
// follows it already known.
class Compiler {
 public:
  explicit Compiler(std::vector<State>& states) : states_(states) {}

  // The start state of `node` followed by `next`; -1 when the automaton would grow
  // beyond kMaxStates.
  int Compile(const Node& node, int next) {
    if (next < 0) return -1;
    switch (node.What) {
      case Node::kChar: {
        State state;
        state.Kind = StateKind::kTake;
        state.Class = node.Class;
        state.Literal = node.Literal;
        state.Next = next;
        return Add(state);
      }
      case Node::kSequence:
        for (auto it = node.Children.rbegin(); it != node.Children.rend(); ++it) next = Compile(*it, next);
        return next;
      case Node::kAlternatives: {
        int start = Compile(node.Children.back(), next);
        for (auto it = node.Children.rbegin() + 1; it != node.Children.rend(); ++it) {
          start = Split(Compile(*it, next), start);
        }
        return start;
      }
      case Node::kOptional:
        return Split(Compile(node.Children.front(), next), next);
      case Node::kRepeat:
        if (node.Count >= 0) {
          for (int i = 0; i < node.Count; ++i) next = Compile(node.Children.front(), next);
          return next;
        }
        // Any number of times: a branch that either goes round once more or leaves.
        int loop = Split(next, next);
        if (loop < 0) return -1;
        int body = Compile(node.Children.front(), loop);
        if (body < 0) return -1;
        states_[static_cast<std::size_t>(loop)].Next = body;
        return loop;
    }
    return -1;
  }

  int Add(const State& state) {
    if (static_cast<int>(states_.size()) >= kMaxStates) return -1;
    states_.push_back(state);
    return static_cast<int>(states_.size()) - 1;
  }

 private:
  int Split(int preferred, int other) {
    if (preferred < 0 || other < 0) return -1;
    State state;
    state.Kind = StateKind::kSplit;
    state.Next = preferred;
    state.Other = other;
    return Add(state);
  }

  std::vector<State>& states_;
};

}  // namespace

struct TPXPictureValidator::Program {
  std::string Source;
  bool Faulty = false;
  std::vector<State> States;
  int Start = -1;

  // One way through the automaton: where it is, and the characters it took (an
  // index into the trail, so paths share their common beginning).
  struct Path {
    int State;
    int Trail;
  };
  struct TrailStep {
    int Previous;
    char Taken;
  };

  // The run over one input.
  class Run {
   public:
    explicit Run(const Program& program) : program_(program), seen_(program.States.size(), 0) {
      Close(program.Start, -1, paths_);
    }

    // Takes `ch` on every path that can; false (and nothing changes) when none can.
    bool Take(char ch) {
      std::vector<Path> next;
      ++generation_;
      for (const Path& path : paths_) {
        const State& state = program_.States[static_cast<std::size_t>(path.State)];
        char taken = 0;
        if (state.Kind != StateKind::kTake || !Takes(state, ch, taken)) continue;
        trail_.push_back({path.Trail, taken});
        Close(state.Next, static_cast<int>(trail_.size()) - 1, next, false);
      }
      if (next.empty()) return false;
      paths_ = std::move(next);
      return true;
    }

    // The literal every path must take next, when there is exactly one; 0 otherwise.
    // Paths that may end here count against it unless `toGoOn` (a character is to
    // follow, which they cannot take).
    char ForcedLiteral(bool toGoOn) const {
      char literal = 0;
      for (const Path& path : paths_) {
        const State& state = program_.States[static_cast<std::size_t>(path.State)];
        if (toGoOn && state.Kind == StateKind::kAccept) continue;
        if (state.Kind != StateKind::kTake || state.Class != CharClass::kLiteral) return 0;
        if (literal != 0 && state.Literal != literal) return 0;
        literal = state.Literal;
      }
      return literal;
    }

    // The path of highest priority that may end here; null when none may.
    const Path* Finished() const {
      for (const Path& path : paths_) {
        if (program_.States[static_cast<std::size_t>(path.State)].Kind == StateKind::kAccept) return &path;
      }
      return nullptr;
    }

    const Path& Best() const { return paths_.front(); }

    std::string TextOf(const Path& path) const {
      std::string text;
      for (int step = path.Trail; step >= 0; step = trail_[static_cast<std::size_t>(step)].Previous) {
        text.push_back(trail_[static_cast<std::size_t>(step)].Taken);
      }
      return std::string(text.rbegin(), text.rend());
    }

   private:
    // Adds the states reachable from `start` without taking a character, preferred
    // branches first, each state once per step.
    void Close(int start, int trail, std::vector<Path>& into, bool newStep = true) {
      if (newStep) ++generation_;
      std::vector<int> pending{start};
      while (!pending.empty()) {
        int index = pending.back();
        pending.pop_back();
        if (seen_[static_cast<std::size_t>(index)] == generation_) continue;
        seen_[static_cast<std::size_t>(index)] = generation_;
        const State& state = program_.States[static_cast<std::size_t>(index)];
        if (state.Kind == StateKind::kSplit) {
          pending.push_back(state.Other);
          pending.push_back(state.Next);
        } else {
          into.push_back({index, trail});
        }
      }
    }

    const Program& program_;
    std::vector<Path> paths_;
    std::vector<TrailStep> trail_;
    std::vector<std::uint32_t> seen_;
    std::uint32_t generation_ = 0;
  };
};

TPXPictureValidator::TPXPictureValidator(std::string_view picture, bool autoFill) : Pic(picture) {
  if (autoFill) Options |= voFill;
  if (Compiled().Faulty) Status = vsSyntax;
}

TPXPictureValidator::~TPXPictureValidator() = default;

const TPXPictureValidator::Program& TPXPictureValidator::Compiled() {
  if (program_ != nullptr && program_->Source == Pic) return *program_;
  program_ = std::make_unique<Program>();
  program_->Source = Pic;
  Node root;
  if (!Parser(Pic).Parse(root)) {
    program_->Faulty = true;
    return *program_;
  }
  Compiler compiler(program_->States);
  program_->Start = compiler.Compile(root, compiler.Add(State{}));
  program_->Faulty = program_->Start < 0;
  return *program_;
}

void TPXPictureValidator::Error() {
  MessageBox("Input does not conform to picture:\r" + Pic, mfError | mfOKButton);
}

bool TPXPictureValidator::IsValidInput(std::string& text, bool suppressFill) {
  if (Pic.empty()) return true;
  TPicResult result = Picture(text, (Options & voFill) != 0 && !suppressFill);
  return result != TPicResult::kError && result != TPicResult::kSyntax;
}

bool TPXPictureValidator::IsValid(const std::string& text) {
  if (Pic.empty()) return true;
  std::string copy = text;
  TPicResult result = Picture(copy, false);
  return result == TPicResult::kComplete || result == TPicResult::kEmpty;
}

TPicResult TPXPictureValidator::Picture(std::string& input, bool autoFill) {
  const Program& program = Compiled();
  if (program.Faulty) return TPicResult::kSyntax;
  if (input.empty()) return TPicResult::kEmpty;
  Program::Run run(program);
  int fills = 0;
  auto fill = [&run, &fills](bool toGoOn) {
    char literal = run.ForcedLiteral(toGoOn);
    return literal != 0 && fills++ < kMaxFills && run.Take(literal);
  };
  for (char ch : input) {
    // A character where a literal must come: the literal is filled in first.
    while (!run.Take(ch)) {
      if (!autoFill || !fill(true)) return TPicResult::kError;
    }
  }
  if (autoFill) {
    while (fill(false)) {
    }
  }
  const Program::Path* finished = run.Finished();
  input = run.TextOf(finished != nullptr ? *finished : run.Best());
  return finished != nullptr ? TPicResult::kComplete : TPicResult::kIncomplete;
}
