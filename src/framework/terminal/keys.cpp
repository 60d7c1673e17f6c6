#include "framework/terminal/keys.h"

namespace {

// PC scan codes of the US layout for the printable ASCII characters 0x20..0x7E.
constexpr std::uint8_t kAsciiScanCodes[95] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  //   ! " # $ % & '
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ( ) * + , - . /
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 0 1 2 3 4 5 6 7
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 8 9 : ; < = > ?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ A B C D E F G
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // H I J K L M N O
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // P Q R S T U V W
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // X Y Z [ \ ] ^ _
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // ` a b c d e f g
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // h i j k l m n o
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // p q r s t u v w
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // x y z { | } ~
};

// The digit row (scan codes 0x02 '1' .. 0x0D '=') has Alt codes of its own.
constexpr std::uint8_t kScanDigit1 = 0x02;
constexpr std::uint8_t kScanEqual = 0x0D;
constexpr std::uint8_t kAltDigitRowOffset = 0x76;  // scan 0x02 -> Alt code 0x78

}  // namespace

std::uint8_t ScanCodeOf(std::uint8_t ch) {
  if (ch >= 0x20 && ch < 0x7F) return kAsciiScanCodes[ch - 0x20];
  if (ch >= 0x80) return kScanOtherChar;
  return 0;
}

std::uint16_t CharKeyCode(std::uint8_t ch) {
  return static_cast<std::uint16_t>(ScanCodeOf(ch) << 8 | ch);
}

std::uint16_t GetAltCode(char ch) {
  auto byte = static_cast<std::uint8_t>(ch);
  if (byte < 0x20 || byte >= 0x7F) return 0;
  std::uint8_t scan = kAsciiScanCodes[byte - 0x20];
  if (scan >= kScanDigit1 && scan <= kScanEqual) scan = static_cast<std::uint8_t>(scan + kAltDigitRowOffset);
  return static_cast<std::uint16_t>(scan << 8);
}

char GetAltChar(std::uint16_t keyCode) {
  if ((keyCode & 0xFF) != 0 || keyCode == 0) return 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (GetAltCode(letter) == keyCode) return letter;
  }
  for (char digit = '0'; digit <= '9'; ++digit) {
    if (GetAltCode(digit) == keyCode) return digit;
  }
  return 0;
}
