// TCommandSet: a set of 16-bit command numbers. The program keeps one as the set of
// enabled commands (view.h: EnableCommands, DisableCommands, CommandEnabled).
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

class TCommandSet {
 public:
  // The empty set.
  TCommandSet() = default;
  // The set of the listed commands.
  TCommandSet(std::initializer_list<std::uint16_t> commands);

  // Every command 0-65535.
  static TCommandSet All();

  bool Has(std::uint16_t command) const { return bits_.test(command); }
  bool IsEmpty() const { return bits_.none(); }

  void EnableCmd(std::uint16_t command) { bits_.set(command); }
  void DisableCmd(std::uint16_t command) { bits_.reset(command); }
  // Adds (or removes) every command of `other`.
  void EnableCmd(const TCommandSet& other) { bits_ |= other.bits_; }
  void DisableCmd(const TCommandSet& other) { bits_ &= ~other.bits_; }

  TCommandSet& operator+=(std::uint16_t command) {
    EnableCmd(command);
    return *this;
  }
  TCommandSet& operator-=(std::uint16_t command) {
    DisableCmd(command);
    return *this;
  }
  TCommandSet& operator+=(const TCommandSet& other) {
    EnableCmd(other);
    return *this;
  }
  TCommandSet& operator-=(const TCommandSet& other) {
    DisableCmd(other);
    return *this;
  }
  friend TCommandSet operator&(TCommandSet a, const TCommandSet& b) {
    a.bits_ &= b.bits_;
    return a;
  }
  friend TCommandSet operator|(TCommandSet a, const TCommandSet& b) {
    a.bits_ |= b.bits_;
    return a;
  }
  friend bool operator==(const TCommandSet& a, const TCommandSet& b) { return a.bits_ == b.bits_; }

 private:
  std::bitset<65536> bits_;
};
