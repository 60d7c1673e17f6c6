#include "converter/log_converter.h"

#include <cerrno>
#include <string>

#include "converter/converted_record.h"
#include "db/create_tables.h"
#include "db/data_files.h"
#include "db/kit/kit.h"
#include "db/kit/table_file.h"
#include "db/kit/work_area.h"
#include "db/log_conversion.h"
#include "db/quaf_path.h"
#include "db/records.h"
#include "text/visible_text.h"

namespace {

constexpr int kOldArea = 2;
constexpr int kNewArea = 1;

// One console line; the directory it names may hold any byte.
void WriteLine(std::FILE* out, const std::string& line) {
  std::fputs((VisibleText(line) + "\n").c_str(), out);
  std::fflush(out);
}

// Whether a failure to open the log table means there is no log table to convert.
bool MeansNotFound(int error) {
  return error == ENOENT || error == ENOTDIR || error == EISDIR || error == kit::kErrNotDbase;
}

// The record length of the log table, or 0 after writing the " not found." line.
// Other failures are fatal.
int LogRecordLength(const std::string& path, std::FILE* out) {
  kit::TableFile logFile;
  kit::Set_AutoHalt_Off();
  bool opened = logFile.Open(path);
  kit::Set_AutoHalt_On();
  if (!opened) {
    if (!MeansNotFound(kit::DBFError)) kit::Fail(kit::DBFError, kit::DBFErrorMessage());
    WriteLine(out, QUAFPath + "QUAFLOG.DBF not found. Run QUAF to create new files!");
    return 0;
  }
  int length = logFile.RecordLength();
  logFile.Close();
  return length;
}

// A POSIX rename would silently replace an OLDLOG file of an earlier conversion.
void RequireOldFilesAbsent() {
  for (const char* name : {"OLDLOG.DBF", "OLDLOG.DBT"}) {
    std::string path = DataFilePath(name);
    if (!NameTaken(path)) continue;
    errno = EEXIST;
    kit::FailErrno(path +
                   " already exists: an earlier conversion kept the old log table there. Move it away "
                   "before converting; nothing was changed.");
  }
}

// The record buffers of the old table (work area 2) and of QN (work area 1).
QUAFLOG_Record OldLog;
QUAFLOG_Record QN;

// Copies every record of the old table in work area 2 into QN in work area 1.
void CopyRecords() {
  kit::Select(kOldArea);
  while (!kit::dEOF()) {
    std::int32_t recordNumber = kit::RecNo();
    QN = ConvertedLogRecord(OldLog);
    kit::Select(kNewArea);
    const kit::WorkArea& area = kit::Area(kNewArea);
    std::string field = FieldThatDoesNotFit(area.Table().Fields(), area.Binding(), &QN);
    if (!field.empty())
      kit::Fail(kit::kErrValueTooWide, "Record " + std::to_string(recordNumber) + " of " +
                                           kit::Area(kOldArea).Table().Path() + ": the converted " + field +
                                           " does not fit its field; nothing was renamed.");
    QN._TXT_LOG.Block = kit::CopyMemoFrom(kOldArea, OldLog._TXT_LOG.Block);
    kit::Append();
    kit::Select(kOldArea);
    kit::Skip(1);
  }
}

void Convert(const std::string& path) {
  // The old table is opened first so that its lock is held before anything is
  // created; the order of the two tables changes nothing else.
  kit::Select(kOldArea);
  kit::Use(path, OldLog);
  kit::ClearRecord();
  kit::GoTop();
  kit::Select(kNewArea);
  CreateLogTable(QUAFPath + "QN.DBF");
  kit::Use(QUAFPath + "QN.DBF", QN);
  kit::ClearRecord();
  CopyRecords();
  kit::CloseDatabases();
  CommitLogConversion();
}

}  // namespace

int ConvertLogTable(std::FILE* out) {
  kit::Set_AutoHalt_On();
  FinishInterruptedLogConversion();
  std::string path = DataFilePath("QUAFLOG.DBF");
  int recordLength = LogRecordLength(path, out);
  if (recordLength == 0) return 0;
  if (recordLength != kOldLogRecordLength) {
    WriteLine(out, "QUAFLOG has already been converted!");
    return 0;
  }
  RequireOldFilesAbsent();
  WriteLine(out, "Converting old QUAFLOG file...");
  Convert(path);
  WriteLine(out, "Old QUAFLOG.DBF renamed to OLDLOG.DBF");
  WriteLine(out, "Old QUAFLOG.DBT renamed to OLDLOG.DBT");
  return 0;
}
