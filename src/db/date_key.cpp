/*
 * Turns 03/15/1994 into 19940315, so comparing the texts compares the dates.
 */
#include "db/date_key.h"

std::string DateYYMMDD(std::string_view date) {
  std::string padded(date.substr(0, 10));
  padded.resize(10, ' ');
  return padded.substr(6, 4) + padded.substr(0, 2) + padded.substr(3, 2);
}
