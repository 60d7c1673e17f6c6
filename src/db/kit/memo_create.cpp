#include "db/kit/memo_create.h"

#include "db/kit/errors.h"
#include "db/kit/file_io.h"

namespace kit {

void CreateMemoFile(const std::string& path) {
  ClearError();
  std::string image(kNewMemoFileSize, '\0');
  image[0] = 1;
  image[512] = 0x1A;
  if (!WriteWholeFile(path, image)) FailErrno("Cannot create memo file " + path + " [CreateDbf]");
}

}  // namespace kit
