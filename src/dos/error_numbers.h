#pragma once
// The run-time error numbers that failures raise, and the one place where host errors become
// them.

namespace dos {

namespace error {

inline constexpr int kIllegalFunctionCall = 5;  // a bad argument; the interpreter not startable
inline constexpr int kOverflow = 6;             // a number outside 16 bits
inline constexpr int kOutOfMemory = 7;
inline constexpr int kDeviceTimeout = 24;  // printer not ready
inline constexpr int kDeviceFault = 25;    // printer off line, its command gone or failed
inline constexpr int kOutOfPaper = 27;
inline constexpr int kBadFileNameOrNumber = 52;  // file number not open or out of range, no name
inline constexpr int kFileNotFound = 53;
inline constexpr int kBadFileMode = 54;  // reading a file opened for writing, or back
inline constexpr int kFileAlreadyOpen = 55;
inline constexpr int kDeviceIoError = 57;  // any other device or disk failure
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadRecordNumber = 63;  // a file position below 1
inline constexpr int kBadFileName = 64;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kDeviceUnavailable = 68;  // no such drive, printer port not installed
inline constexpr int kPermissionDenied = 70;   // write-protected or locked
inline constexpr int kDiskNotReady = 71;
inline constexpr int kAccessRefused = 75;  // a directory, a read-only file, not a file
inline constexpr int kPathNotFound = 76;
inline constexpr int kTooManyLines = 255;  // raised by the lister: the line index is full

}  // namespace error

// The run-time error number for an errno value; kDeviceIoError for anything not named.
int ErrorNumberFromErrno(int errno_value);

}  // namespace dos
