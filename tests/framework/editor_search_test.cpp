// Find and replace: the program's own Search, the Find and Replace questions
// through the hook with their records and option bits, Search Again, the replace
// prompt with each answer and its screen position, Replace All as one undo.
#include <string>
#include <vector>

#include "editor_test_support.h"

namespace {

// The helpers prepare an answer before the command runs. Each replaces OnAsk and queues one cmOK;
// the hook stays installed until another takes its place.
class EditorSearch : public EditorTest {
 protected:
  // Answers the Find question with `text` and `options`, as a user filling in the
  // dialog and pressing OK.
  void AnswerFind(std::string text, std::uint16_t options) {
    // The strings are captured by value because the hook runs later, inside Play, when the
    // parameters are gone.
    OnAsk = [text, options](int dialog, void* info) {
      // The hook sees every question, and info points to a different type for each. Without this
      // check a later "search failed" or replace prompt would be written to as if it were a find
      // record.
      if (dialog != edFind) return;
      auto* record = static_cast<TFindDialogRec*>(info);
      record->Find = text;
      record->Options = options;
    };
    Answers.push_back(cmOK);
  }
  void AnswerReplace(std::string text, std::string newText, std::uint16_t options) {
    OnAsk = [text, newText, options](int dialog, void* info) {
      if (dialog != edReplace) return;
      auto* record = static_cast<TReplaceDialogRec*>(info);
      record->Find = text;
      record->Replace = newText;
      record->Options = options;
    };
    // Only the Replace question is answered here. A test with prompts must queue their answers
    // after this call, since answers are taken from the front.
    Answers.push_back(cmOK);
  }
};

// The whole-word cases show what counts as a word: "hops" at 8 fails because a letter follows, and
// "cascade_hop" fails because the underscore belongs to the word. The first hit is therefore "HOP"
// at 27, or 31 when case matters too. An empty search text finds nothing.
TEST_F(EditorSearch, SearchFindsForwardFromTheCursorWithoutWrapping) {
  //                             0         1         2         3
  //                             0123456789012345678901234567890123456
  TFileEditor* editor = AddEditor("Cascade hops; cascade_hop, HOP hop.");
  struct Case {
    const char* Text;
    int From;
    std::uint16_t Options;
    int Found;  // -1: not found
  };
  const std::vector<Case> cases = {
      {"cascade", 0, 0, 0},
      {"cascade", 0, efCaseSensitive, 14},
      {"cascade", 1, 0, 14},
      {"hop", 0, 0, 8},
      {"hop", 0, efWholeWordsOnly, 27},
      {"hop", 28, efWholeWordsOnly, 31},
      {"hop", 0, efWholeWordsOnly | efCaseSensitive, 31},
      {"cascade", 15, 0, -1},
      {"", 0, 0, -1},
  };
  for (const Case& test : cases) {
    // An empty selection at From clears the match of the previous case, so a failed search can be
    // checked to leave the cursor where it was.
    editor->SetSelect(test.From, test.From, true);
    bool found = editor->Search(test.Text, test.Options);
    EXPECT_EQ(found, test.Found >= 0) << test.Text << " from " << test.From;
    if (test.Found >= 0) {
      EXPECT_EQ(editor->SelStart(), test.Found) << test.Text << " from " << test.From;
      EXPECT_EQ(editor->SelEnd(), test.Found + static_cast<int>(std::string(test.Text).size()));
      EXPECT_EQ(editor->CurPtr(), editor->SelEnd());
    } else {
      EXPECT_EQ(editor->CurPtr(), test.From);
      EXPECT_FALSE(editor->HasSelection());
    }
  }
  // Search reports failure only through its result; even the failing cases raise no question.
  EXPECT_TRUE(Asked.empty());
}

TEST_F(EditorSearch, RepeatedSearchesWalkThroughEveryMatch) {
  TFileEditor* editor = AddEditor("OG 1.048, FG 1.012; 1.0 and 1.05");
  std::vector<std::string> matches;
  editor->SetCurPtr(0, 0);
  // A match leaves the cursor at its end, so the next call goes on from there, and the loop ends
  // because the search does not wrap. For the last match five characters are asked for but only
  // the four of "1.05" remain.
  while (editor->Search("1.0", 0))
    matches.push_back(editor->Text(editor->SelStart(), editor->SelStart() + 5));
  EXPECT_EQ(matches, (std::vector<std::string>{"1.048", "1.012", "1.0 a", "1.05"}));
}

TEST_F(EditorSearch, FindAsksWithTheLastSearchAndRunsTheAnswer) {
  TFileEditor* editor = AddEditor("Pale ale. PALE ALE. pale ale.");
  TEditor::FindStr = "old";
  TEditor::EditorFlags = efWholeWordsOnly | efReplaceAll;
  AnswerFind("pale", efCaseSensitive);
  Command(cmFind);
  Play();
  // The question offers only the search options: whole words shows as 2, and the Replace All bit
  // is left out.
  EXPECT_EQ(Asked, std::vector<std::string>{"find old 2"});
  EXPECT_EQ(editor->SelStart(), 20);
  EXPECT_EQ(editor->CurPtr(), 24);
  EXPECT_EQ(TEditor::FindStr.ToString(), "pale");
  // The replace options are kept for the next Replace; this is no replace.
  EXPECT_EQ(TEditor::EditorFlags, efCaseSensitive | efReplaceAll);
  // Search Again (Ctrl-L too) goes on from the cursor and reports the end.
  OnAsk = nullptr;
  editor->SetCurPtr(0, 0);
  Command(cmSearchAgain);
  Keys({kbCtrlL});
  Play();
  // From the start, the first repeat finds the match at 20 again. Ctrl-L continues from 24, finds
  // nothing and reports it, leaving the match selected.
  EXPECT_EQ(Asked, (std::vector<std::string>{"find old 2", "search failed"}));
  EXPECT_EQ(editor->SelStart(), 20);
}

// No answer is queued, so the hook returns cmCancel after the record has been changed. The edited
// record must then be dropped, with no search run.
TEST_F(EditorSearch, ACancelledFindChangesNothing) {
  TFileEditor* editor = AddEditor("pale ale");
  TEditor::FindStr = "ale";
  TEditor::EditorFlags = efCaseSensitive;
  OnAsk = [](int, void* info) { static_cast<TFindDialogRec*>(info)->Find = "pale"; };
  Keys({kbCtrlQ, 'f'});
  Play();
  EXPECT_EQ(Asked, std::vector<std::string>{"find ale 1"});
  EXPECT_EQ(TEditor::FindStr.ToString(), "ale");
  EXPECT_EQ(TEditor::EditorFlags, efCaseSensitive);
  EXPECT_EQ(editor->CurPtr(), 0);
  EXPECT_FALSE(editor->HasSelection());
}

TEST_F(EditorSearch, AMatchOutOfViewIsCentred) {
  std::string text;
  for (int line = 0; line < 50; ++line) text += line == 30 ? "the needle here\r\n" : "hay\r\n";
  TFileEditor* editor = AddEditor(text);
  AnswerFind("needle", 0);
  Command(cmFind);
  Play();
  EXPECT_EQ(editor->CurPos().Y, 30);
  // Half of the six visible rows go above the match: 30 - 3 = 27. That puts it on screen row 2 + 3
  // = 5, the middle line of the picture.
  EXPECT_EQ(editor->Delta().Y, 27);
  EXPECT_TRUE(ShowsPicture(terminal, 1, 4, 16, 6, R"(
hay             
the needle here 
hay             )"));
}

TEST_F(EditorSearch, ReplaceReplacesTheNextMatchOrAllOfThem) {
  TFileEditor* editor = AddEditor("hop, Hop, hops, hop");
  TEditor::ReplaceStr = "before";
  AnswerReplace("hop", "malt", efWholeWordsOnly);
  Command(cmReplace);
  Play();
  EXPECT_EQ(Asked, std::vector<std::string>{"replace  before 0"});
  EXPECT_EQ(editor->Text(), "malt, Hop, hops, hop");
  EXPECT_EQ(editor->CurPtr(), 4);
  // The efDoReplace bit is what makes Search Again replace instead of only searching. It is not
  // offered in the next question, which shows just 2.
  EXPECT_EQ(TEditor::EditorFlags, efWholeWordsOnly | efDoReplace);
  // Search Again repeats the replace.
  Command(cmSearchAgain);
  Play();
  EXPECT_EQ(editor->Text(), "malt, malt, hops, hop");
  AnswerReplace("hop", "yeast", efReplaceAll);
  editor->SetCurPtr(0, 0);
  Command(cmReplace);
  Play();
  // Without the whole-word option the "hop" inside "hops" matches as well, giving "yeasts".
  EXPECT_EQ(editor->Text(), "malt, malt, yeasts, yeast");
  EXPECT_EQ(Asked.back(), "replace hop malt 2");
  // The whole Replace All is one action.
  Command(cmUndo);
  Play();
  EXPECT_EQ(editor->Text(), "malt, malt, hops, hop");
}

TEST_F(EditorSearch, ThePromptAsksAtEachMatchAndItsAnswerDecides) {
  // The window at (0, 0) of the desktop: line 0 of the text is screen row 2.
  TFileEditor* editor = AddEditor("ale\r\nbock ale\r\nale ale");
  AnswerReplace("ale", "IPA", efPromptOnReplace | efReplaceAll);
  // These follow the cmOK queued by AnswerReplace, which answers the Replace question itself.
  // Cancel ends the run but keeps the replacements already made.
  Answers.insert(Answers.end(), {cmYes, cmNo, cmYes, cmCancel});
  Command(cmReplace);
  Play();
  EXPECT_EQ(Asked, (std::vector<std::string>{"replace   0", "replace prompt 4,2", "replace prompt 9,3",
                                             "replace prompt 4,4", "replace prompt 8,4"}));
  EXPECT_EQ(editor->Text(), "IPA\r\nbock ale\r\nIPA ale");
  // Without Replace All one prompt is the end; No leaves the match selected.
  AnswerReplace("ale", "IPA", efPromptOnReplace);
  Answers.push_back(cmNo);
  editor->SetCurPtr(0, 0);
  Command(cmReplace);
  Play();
  EXPECT_EQ(Asked.size(), 7u);
  EXPECT_EQ(editor->Text(), "IPA\r\nbock ale\r\nIPA ale");
  EXPECT_EQ(editor->SelStart(), 10);
  EXPECT_EQ(editor->SelEnd(), 13);
}

TEST_F(EditorSearch, AReplaceAllThatFindsNothingSaysSo) {
  TFileEditor* editor = AddEditor("lager");
  AnswerReplace("ale", "IPA", efReplaceAll);
  Command(cmReplace);
  Play();
  EXPECT_EQ(Asked, (std::vector<std::string>{"replace   0", "search failed"}));
  EXPECT_EQ(editor->Text(), "lager");
  EXPECT_FALSE(editor->Modified());
}

}  // namespace
