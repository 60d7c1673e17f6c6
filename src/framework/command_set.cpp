/*
 * Builds command sets on a bitset that holds one bit per command number.
 */
#include "framework/command_set.h"

TCommandSet::TCommandSet(std::initializer_list<std::uint16_t> commands) {
  for (std::uint16_t command : commands) bits_.set(command);
}

TCommandSet TCommandSet::All() {
  TCommandSet all;
  all.bits_.set();
  return all;
}
