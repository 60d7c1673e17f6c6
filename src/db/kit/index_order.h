// One index order of a work area: the open index file, the index spec it was
// opened with (so that a pack can rebuild it) and the key maker that gives a record's
// key for it.
#pragma once

#include "db/kit/callbacks.h"
#include "db/kit/index_file.h"
#include "db/kit/index_spec.h"

namespace kit {

struct IndexOrder {
  IndexSpec Spec;
  KeyMaker Maker;
  IndexFile File;

  bool IsOpen() const { return File.IsOpen(); }
  // Closes the index and forgets its spec and key maker.
  void Close() {
    File.Close();
    Spec = IndexSpec();
    Maker = nullptr;
  }
};

}  // namespace kit
