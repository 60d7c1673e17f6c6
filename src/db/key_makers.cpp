/*
 * Builds index keys as fixed-width text from the record buffers, so the record must be in its
 * buffer first. An identifier leads each key but the one by recipe name, which keeps records that
 * share it adjacent.
 */
#include "db/key_makers.h"

#include "db/date_key.h"
#include "db/kit/strings.h"
#include "db/records.h"

namespace {

// The first `width` characters of `text`, blank-padded to `width`.
std::string Padded(std::string_view text, std::size_t width) {
  std::string key(text.substr(0, width));
  key.resize(width, ' ');
  return key;
}

}  // namespace

std::string RcpIDKey() {
  return kit::SInteger(QUAFRCP._ID_RCP, 5);
}

std::string RcpNamKey() {
  return Padded(QUAFRCP._NAM_RCP, 25);
}

std::string LogIDKey() {
  return kit::SInteger(QUAFLOG._ID_LOG, 5);
}

std::string RcpLIDKey() {
  // Recipe 12 started on 03/15/1994 gives three blanks, then 1219940315.
  return kit::SInteger(QUAFLOG._ID_RCP, 5) + DateYYMMDD(QUAFLOG._DTE_ST);
}

std::string HOPLIDKey() {
  return kit::SInteger(QUAFHOP._ID_LOG, 5) + kit::SInteger(QUAFHOP._TME_BOIL, 2);
}

std::string HOPNamKey() {
  return kit::SInteger(QUAFHOP._ID_LOG, 5) + Padded(QUAFHOP._NAM_HOP, 15);
}

std::string TSTKey() {
  return kit::SInteger(QUAFTST._ID_LOG, 5) + kit::SInteger(QUAFTST._NUM_TASTE, 2);
}
