// Unaligned<T>: a number kept as its bytes, alignment 1, for dialog transfer
// records. Records of Str<N> and Unaligned<T> members are packed by construction,
// so GetData and SetData move their bytes in control order with no padding, and
// no reference or pointer to a misaligned number is ever formed.
#pragma once

#include <cstring>
#include <type_traits>

template <class T>
class Unaligned {
  static_assert(std::is_trivially_copyable_v<T>, "an Unaligned member holds a plain value");

 public:
  // Zero (every byte 0, as a cleared record has).
  Unaligned() = default;
  Unaligned(T value) { Set(value); }  // NOLINT: numbers convert freely

  // The value, copied out of the bytes.
  T Get() const {
    T value;
    std::memcpy(&value, bytes_, sizeof(T));
    return value;
  }
  // Stores `value` into the bytes.
  void Set(T value) { std::memcpy(bytes_, &value, sizeof(T)); }

  Unaligned& operator=(T value) {
    Set(value);
    return *this;
  }
  operator T() const { return Get(); }  // NOLINT

 private:
  unsigned char bytes_[sizeof(T)] = {};
};
