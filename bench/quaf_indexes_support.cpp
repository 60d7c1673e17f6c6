#include "quaf_indexes_support.h"

#include "db/kit/strings.h"
#include "db/records.h"

namespace {

// MM/DD/YYYY (blank-padded to 10) as YYYYMMDD; an empty date gives eight blanks.
std::string DateYYMMDD(std::string_view date) {
  std::string padded(date);
  padded.resize(10, ' ');
  return padded.substr(6, 4) + padded.substr(0, 2) + padded.substr(3, 2);
}

}  // namespace

std::string RcpIDKey() {
  return kit::SInteger(QUAFRCP._ID_RCP, 5);
}

std::string RcpNamKey() {
  std::string name(QUAFRCP._NAM_RCP.View().substr(0, 25));
  name.resize(25, ' ');
  return name;
}

std::string LogIDKey() {
  return kit::SInteger(QUAFLOG._ID_LOG, 5);
}

std::string RcpLIDKey() {
  return kit::SInteger(QUAFLOG._ID_RCP, 5) + DateYYMMDD(QUAFLOG._DTE_ST.View());
}

std::string HOPLIDKey() {
  return kit::SInteger(QUAFHOP._ID_LOG, 5) + kit::SInteger(QUAFHOP._TME_BOIL, 2);
}

std::string HOPNamKey() {
  return kit::SInteger(QUAFHOP._ID_LOG, 5) + std::string(QUAFHOP._NAM_HOP.View());
}

std::string TSTKey() {
  return kit::SInteger(QUAFTST._ID_LOG, 5) + kit::SInteger(QUAFTST._NUM_TASTE, 2);
}

const QuafIndex kQuafIndexes[kQuafIndexCount] = {
    {dbQUAFRCP, 1, "RCPID NOCACHE", "RCPID", RcpIDKey},
    {dbQUAFRCP, 2, "RCPNAM", "RCPNAM", RcpNamKey},
    {dbQUAFLOG, 1, "LOGID NOCACHE", "LOGID", LogIDKey},
    {dbQUAFLOG, 2, "RCPLID DESCENDING NOCACHE", "RCPLID DESCENDING", RcpLIDKey},
    {dbQUAFHOP, 1, "HOPLID DESCENDING NOCACHE", "HOPLID DESCENDING", HOPLIDKey},
    {dbQUAFHOP, 2, "HOPNAM DESCENDING", "HOPNAM DESCENDING", HOPNamKey},
    {dbQUAFTST, 1, "TSTID NOCACHE", "TSTID", TSTKey},
};
