/*
 * Keeps the state of the last error, a number and a message, together with the switch that decides
 * whether a failure throws. Operations call ClearError at their start and Fail or FailErrno when
 * something goes wrong; FailErrno adds the system's explanation and hands over to Fail, the one
 * place that throws.
 */
#include "db/kit/errors.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace kit {

int DBFError = 0;

namespace {

std::string lastMessage;
bool autoHalt = true;

}  // namespace

std::string_view ErrorDescription(int number) {
  switch (number) {
    case kErrNotDbase:
      return "Not a dBASE table";
    case kErrFieldDefinition:
      return "Invalid field definition";
    case kErrPosition:
      return "Invalid record position";
    case kErrNoTable:
      return "No table open";
    case kErrBufferMismatch:
      return "Record buffer mismatch";
    case kErrMemory:
      return "Not enough memory";
    case kErrMemoText:
      return "Memo text cannot be stored";
    case kErrMemoFile:
      return "Memo file damaged";
    case kErrArgument:
      return "Invalid argument";
    case kErrNoPrimaryIndex:
      return "No primary index";
    case kErrIndexCount:
      return "Index out of step with table";
    case kErrIndexFile:
      return "Index file damaged";
    case kErrKeyLength:
      return "Wrong key length";
    case kErrNoKeyMaker:
      return "No key maker";
    case kErrUnsupported:
      return "Unsupported option";
    case kErrLocked:
      return "Table in use";
    case kErrValueTooWide:
      return "Value too wide for its field";
    case kErrNodeNumber:
      return "Invalid node number";
    case kErrMemoBlock:
      return "Memo block beyond end of file";
    case kErrMemoDiskSpace:
      return "Disk full writing memo";
    case kErrMemoPackWrite:
      return "Incomplete write packing memo";
    case kErrPackDiskSpace:
      return "Disk full packing memo";
    case kErrNoMemoField:
      return "No Memo Field";
    default:
      break;
  }
  // Reached only after the kit's own numbers, several of which also lie below 256, have been
  // matched above.
  if (number > 0 && number < 256) return std::strerror(number);
  return "Unknown error";
}

const std::string& DBFErrorMessage() {
  return lastMessage;
}

void Set_AutoHalt_On() {
  autoHalt = true;
}
void Set_AutoHalt_Off() {
  autoHalt = false;
}
bool AutoHaltOn() {
  return autoHalt;
}

void ClearError() {
  DBFError = 0;
  lastMessage.clear();
}

void Fail(int number, std::string message) {
  // Number and message are stored before the throw, so a handler finds them set. With halting off
  // this returns normally, and the caller must leave its operation itself.
  DBFError = number;
  lastMessage = std::move(message);
  if (autoHalt) throw FatalError(number, lastMessage);
}

void FailErrno(std::string message, int fallback) {
  // The fallback keeps the recorded number from being 0, which would read as success.
  int number = errno != 0 ? errno : fallback;
  if (errno != 0) message += std::string(" (") + std::strerror(errno) + ")";
  Fail(number, std::move(message));
}

void Quietly(const std::function<void()>& action) {
  // All three values are saved before the action runs, because operations inside it clear or
  // overwrite the error state.
  const bool halting = autoHalt;
  const int error = DBFError;
  std::string message = lastMessage;
  autoHalt = false;
  action();
  DBFError = error;
  lastMessage = std::move(message);
  autoHalt = halting;
}

}  // namespace kit
