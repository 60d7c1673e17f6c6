/*
 * Builds the bytes of an empty memo file in memory; writing one and recognising one both use that
 * image, so they agree on every byte.
 */
#include "db/kit/memo_create.h"

#include <fstream>

#include "db/kit/errors.h"
#include "db/kit/file_io.h"

namespace kit {

namespace {

std::string NewMemoImage() {
  std::string image(kNewMemoFileSize, '\0');
  image[0] = 1;
  image[512] = 0x1A;
  return image;
}

}  // namespace

void CreateMemoFile(const std::string& path) {
  ClearError();
  if (!WriteWholeFile(path, NewMemoImage())) FailErrno("Cannot create memo file " + path + " [CreateDbf]");
}

bool IsNewMemoFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string content;
  // Asks for one byte beyond 513, so a longer file compares unequal.
  content.resize(kNewMemoFileSize + 1);
  in.read(content.data(), static_cast<std::streamsize>(content.size()));
  content.resize(static_cast<std::size_t>(in.gcount()));
  return content == NewMemoImage();
}

}  // namespace kit
