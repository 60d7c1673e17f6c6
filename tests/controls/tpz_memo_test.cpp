// The memo view of a record's memo field: loading the notes of a log entry, saving
// them by the memo line model (CR, LF and CR LF each end a line), nothing written
// for an unchanged or cut text, texts beyond the memo limits refused with the text
// kept, and the notes landing in the log's memo file whatever work area is current.
#include "controls/tpz_memo.h"

#include "../db/kit/scratch_dir.h"
#include "app/memo_text_lines.h"
#include "control_test_support.h"
#include "db/kit/dates.h"
#include "db/kit/kit.h"
#include "db/open_quaf.h"
#include "db/quaf_path.h"
#include "db/records.h"

namespace {

// Whether the screen shows `text`, however its box wraps it.
bool Shows(const VirtualTerminal& terminal, const std::string& text) {
  return ScreenWords(terminal.Picture()).find(text) != std::string::npos;
}

class MemoView : public ControlTest {
 protected:
  MemoView() : ControlTest({80, 25}), dialog(std::make_unique<TDialog>(TRect(0, 0, 60, 12), "Notes")) {
    QUAFPath = dir.Prefix();
    kit::Set_AutoHalt_On();
    OpenQUAF();
  }
  ~MemoView() override {
    dialog.reset();
    CloseQUAF();
    kit::Set_Deleted_Off();
    kit::Set_Century_Off();
    QUAFPath.clear();
  }

  // Appends a log entry with `lines` as its notes; returns its record number.
  static std::int32_t AppendEntry(const std::vector<std::string>& lines) {
    kit::Select(dbQUAFLOG);
    kit::ClearRecord();
    QUAFLOG._ID_LOG = 1;
    WriteMemoLines(QUAFLOG._TXT_LOG, lines);
    kit::Append();
    return kit::RecNo();
  }

  TTpzMemo* MakeMemo(std::int32_t recNo) {
    return dialog->Insert(std::make_unique<TTpzMemo>(TRect(1, 1, 59, 11), nullptr, nullptr, nullptr,
                                                     "QUAFLOG", recNo, QUAFLOG._TXT_LOG, "The notes"));
  }

  // The text of the memo stored at `block` of the log's memo file, up to its end mark.
  std::string StoredText(std::int32_t block) const {
    std::string bytes = ReadBytes(dir / "QUAFLOG.DBT");
    std::size_t at = static_cast<std::size_t>(block) * 512;
    return bytes.substr(at, bytes.find('\x1a', at) - at);
  }

  ScratchDir dir;
  std::unique_ptr<TDialog> dialog;
};

TEST_F(MemoView, LoadsTheNotesOfItsRecordLineByLine) {
  std::int32_t recNo = AppendEntry({"Pitched at 68F", "", "Racked", ""});
  TTpzMemo* memo = MakeMemo(recNo);
  EXPECT_EQ(memo->Text(), "Pitched at 68F\r\rRacked\r") << "a last empty line is left out";
  EXPECT_FALSE(memo->Modified());
  EXPECT_FALSE(memo->ShownCut());
  EXPECT_EQ(MakeMemo(0)->Text(), "") << "a new record starts empty";
}

TEST_F(MemoView, WritesAChangedTextAsANewMemoAndAnEmptyOneAsNone) {
  std::int32_t recNo = AppendEntry({"old"});
  TTpzMemo* memo = MakeMemo(recNo);
  std::int32_t oldBlock = QUAFLOG._TXT_LOG.Block;

  // Unchanged: nothing written, the member as it is, or as loaded for a new record.
  QUAFLOG._TXT_LOG.Block = 0;
  EXPECT_TRUE(memo->Save(false));
  EXPECT_EQ(QUAFLOG._TXT_LOG.Block, 0);
  EXPECT_TRUE(memo->Save(true));
  EXPECT_EQ(QUAFLOG._TXT_LOG.Block, oldBlock);

  memo->SetText("first\r\nsecond\nthird\rfourth");  // typed, pasted and loaded line ends
  memo->SetModified(true);
  kit::Select(dbQUAFRCP);  // another table's area current: the notes still go to the log
  EXPECT_TRUE(memo->Save(false));
  EXPECT_FALSE(memo->Modified());
  EXPECT_GT(QUAFLOG._TXT_LOG.Block, oldBlock);
  EXPECT_EQ(StoredText(QUAFLOG._TXT_LOG.Block), "first\r\nsecond\r\nthird\r\nfourth\r\n");
  EXPECT_EQ(ReadBytes(dir / "QUAFRCP.DBT").size(), 513u) << "nothing landed in the recipes' memo file";

  memo->SetText("");
  memo->SetModified(true);
  EXPECT_TRUE(memo->Save(false));
  EXPECT_EQ(QUAFLOG._TXT_LOG.Block, 0);
}

TEST_F(MemoView, RefusesATextBeyondTheMemoLimitsAndKeepsIt) {
  TTpzMemo* memo = MakeMemo(0);
  const std::string longLine(254, 'x');
  memo->SetText("fine\r" + longLine);
  memo->SetModified(true);
  AddCheck([&] {
    EXPECT_TRUE(Shows(terminal, "The notes cannot be saved: Line 2 is longer than 253 characters."));
  });
  terminal.AddKey(kbEnter);
  EXPECT_FALSE(memo->CanSave());
  EXPECT_TRUE(terminal.ScriptDone());
  EXPECT_FALSE(memo->Save(false));
  EXPECT_EQ(QUAFLOG._TXT_LOG.Block, 0);
  EXPECT_EQ(memo->Text(), "fine\r" + longLine);
  EXPECT_TRUE(memo->Modified());
}

TEST_F(MemoView, ShowsATooLongMemoCutAndNeverStoresIt) {
  std::vector<std::string> lines(200, std::string(100, 'n'));
  std::int32_t recNo = AppendEntry(lines);
  std::int32_t block = QUAFLOG._TXT_LOG.Block;
  const char* notice = "The notes are too long to edit here; they are shown cut and will not be changed.";
  AddCheck([&] { EXPECT_TRUE(Shows(terminal, notice)); });
  terminal.AddKey(kbEnter);
  TTpzMemo* memo = MakeMemo(recNo);
  EXPECT_TRUE(memo->ShownCut());
  EXPECT_EQ(memo->Text().size(), 162u * 101) << "the whole lines that fit";

  memo->InsertText("typed ", false);
  AddCheck([&] { EXPECT_TRUE(Shows(terminal, notice)) << "told again when saving"; });
  terminal.AddKey(kbEnter);
  EXPECT_TRUE(memo->CanSave()) << "the rest of the entry may still be saved";
  kit::Select(dbQUAFLOG);
  kit::Go(recNo);
  EXPECT_TRUE(memo->Save(false));
  EXPECT_EQ(QUAFLOG._TXT_LOG.Block, block);
  EXPECT_TRUE(terminal.ScriptDone());
}

}  // namespace
