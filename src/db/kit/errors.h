// The kit's error rule. Every kit operation that can fail first clears DBFError and,
// on failure, sets it and keeps a message naming the operation and the file. With
// fatal halting on (the default) the failure also throws FatalError, which each
// program's main turns into the fatal error report (fatal_report.h).
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kit {

// The kit's own error numbers; operating-system failures carry their errno instead.
// The README's troubleshooting table lists each with its exit status.
inline constexpr int kErrNotDbase = 210;         // not a dBASE table, or a damaged header
inline constexpr int kErrFieldDefinition = 211;  // invalid field definition
inline constexpr int kErrPosition = 212;         // past the end, empty table, invalid record number
inline constexpr int kErrNoTable = 215;          // no table open in the work area
inline constexpr int kErrBufferMismatch = 216;   // record buffer does not match the table
inline constexpr int kErrMemory = 217;           // not enough memory
inline constexpr int kErrMemoText = 218;         // memo text that cannot be stored as given
inline constexpr int kErrMemoFile = 219;         // damaged or unwritable memo file
inline constexpr int kErrArgument = 220;         // invalid work area, order, alias or date
inline constexpr int kErrNoPrimaryIndex = 221;   // no index at order 1
inline constexpr int kErrIndexCount = 222;       // index and table record counts differ
inline constexpr int kErrIndexFile = 223;        // not an index file, or a damaged one
inline constexpr int kErrKeyLength = 224;        // key maker returned a key of the wrong length
inline constexpr int kErrNoKeyMaker = 225;       // index opened or built without a key maker
inline constexpr int kErrUnsupported = 226;      // an index option the kit does not offer
inline constexpr int kErrLocked = 227;           // the table is in use by another program
inline constexpr int kErrValueTooWide = 228;     // a value that its field cannot hold (converter)
inline constexpr int kErrNodeNumber = 254;       // a reference to node 0 where a node is needed
inline constexpr int kErrMemoBlock = 1003;       // memo block beyond the end of the memo file
inline constexpr int kErrMemoDiskSpace = 1004;   // not enough disk space to write a memo text
inline constexpr int kErrMemoPackWrite = 1005;   // incomplete write while packing a memo file
inline constexpr int kErrPackDiskSpace = 1012;   // not enough disk space to pack a memo file
inline constexpr int kErrNoMemoField = 1019;     // memo operation on a table without memo fields

// A short description of an error number, for the fatal error report.
std::string_view ErrorDescription(int number);

// The number of the kit's last error; 0 when the last operation succeeded.
extern int DBFError;

// The message kept with the last error (empty after a success).
const std::string& DBFErrorMessage();

// Thrown by a failing operation while fatal halting is on.
class FatalError : public std::runtime_error {
 public:
  FatalError(int number, const std::string& message) : std::runtime_error(message), number_(number) {}
  int Number() const { return number_; }

 private:
  int number_;
};

// Fatal halting: on at start; while off, a failure only sets DBFError and returns.
void Set_AutoHalt_On();
void Set_AutoHalt_Off();
bool AutoHaltOn();

// Starts an operation: DBFError = 0 and the message cleared.
void ClearError();

// Records a failure (number must not be 0) and, while halting is on, throws FatalError.
void Fail(int number, std::string message);

// Records the failure of a system call with the current errno (or `fallback` when
// errno is 0), the message followed by the system's explanation.
void FailErrno(std::string message, int fallback = kErrNotDbase);

// Runs `action` without a word: halting is off while it runs, and DBFError and its
// message are afterwards what they were before. For writes that closing or a
// destructor makes, which have no caller to report to.
void Quietly(const std::function<void()>& action);

}  // namespace kit
