#pragma once
// The key codes ReadKeyCode gives: 1 to 255 the code page 437 character of a key that sends
// one, 1000 + the PC's scan code for a key that sends none. As on the PC, Ctrl and Alt give a
// cursor or editing key a scan code of its own, and Shift, Ctrl and Alt a function key.
#include <array>
#include <cstdint>

namespace console::key {

constexpr std::int16_t kBackspace = 8;
constexpr std::int16_t kTab = 9;
constexpr std::int16_t kEnter = 13;
constexpr std::int16_t kEscape = 27;

constexpr std::int16_t kNul = 1003;  // Ctrl+2
constexpr std::int16_t kShiftTab = 1015;
constexpr std::int16_t kCtrlTab = 1148;

constexpr std::int16_t kHome = 1071, kUp = 1072, kPageUp = 1073, kLeft = 1075, kRight = 1077,
                       kEnd = 1079, kDown = 1080, kPageDown = 1081, kInsert = 1082, kDelete = 1083;
constexpr std::int16_t kCtrlHome = 1119, kCtrlUp = 1141, kCtrlPageUp = 1132, kCtrlLeft = 1115,
                       kCtrlRight = 1116, kCtrlEnd = 1117, kCtrlDown = 1145, kCtrlPageDown = 1118,
                       kCtrlInsert = 1146, kCtrlDelete = 1147;
constexpr std::int16_t kAltHome = 1151, kAltUp = 1152, kAltPageUp = 1153, kAltLeft = 1155,
                       kAltRight = 1157, kAltEnd = 1159, kAltDown = 1160, kAltPageDown = 1161,
                       kAltInsert = 1162, kAltDelete = 1163;

constexpr std::int16_t kF1 = 1059, kF2 = 1060, kF3 = 1061, kF4 = 1062, kF5 = 1063, kF6 = 1064,
                       kF7 = 1065, kF8 = 1066, kF9 = 1067, kF10 = 1068, kF11 = 1133, kF12 = 1134;
constexpr std::int16_t kShiftF1 = 1084, kShiftF2 = 1085, kShiftF3 = 1086, kShiftF4 = 1087,
                       kShiftF5 = 1088, kShiftF6 = 1089, kShiftF7 = 1090, kShiftF8 = 1091,
                       kShiftF9 = 1092, kShiftF10 = 1093, kShiftF11 = 1135, kShiftF12 = 1136;
constexpr std::int16_t kCtrlF1 = 1094, kCtrlF2 = 1095, kCtrlF3 = 1096, kCtrlF4 = 1097,
                       kCtrlF5 = 1098, kCtrlF6 = 1099, kCtrlF7 = 1100, kCtrlF8 = 1101,
                       kCtrlF9 = 1102, kCtrlF10 = 1103, kCtrlF11 = 1137, kCtrlF12 = 1138;
constexpr std::int16_t kAltF1 = 1104, kAltF2 = 1105, kAltF3 = 1106, kAltF4 = 1107, kAltF5 = 1108,
                       kAltF6 = 1109, kAltF7 = 1110, kAltF8 = 1111, kAltF9 = 1112, kAltF10 = 1113,
                       kAltF11 = 1139, kAltF12 = 1140;

// Alt+letter, either case: 1000 + the scan code of the letter's key.
constexpr std::int16_t AltLetter(char letter) {
  constexpr std::array<std::int16_t, 26> kScan = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                  36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                  31, 20, 22, 47, 17, 45, 21, 44};
  return static_cast<std::int16_t>(1000 + kScan[static_cast<std::size_t>((letter | 0x20) - 'a')]);
}

// Alt+1 to Alt+9 give 1120 to 1128, Alt+0 1129: the digit row in key order.
constexpr std::int16_t AltDigit(char digit) {
  return static_cast<std::int16_t>(digit == '0' ? 1129 : 1120 + (digit - '1'));
}

}  // namespace console::key
