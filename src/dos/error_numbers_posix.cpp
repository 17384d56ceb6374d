#include "dos/error_numbers.h"

#include <cerrno>

namespace dos {
namespace {

struct ErrnoNumber {
  int error;
  int number;
};

constexpr ErrnoNumber kTable[] = {
    {ENOENT, 53},        // the last component is missing
    {ENOTDIR, 76},       // a component on the way is not a directory
    {EISDIR, 75},        {EACCES, 75},  {EPERM, 75},
    {ENXIO, 68},         {ENODEV, 68},  // no device behind the name
    {EROFS, 70},         {ETXTBSY, 70}, {EBUSY, 70},  // write-protected or locked
    {ENAMETOOLONG, 64},  {ELOOP, 64},
    {ENOMEDIUM, 71},     // drive not ready
    {EPIPE, 25},         // the reader of a printer pipe has gone
    {ENOMEM, 7},         {E2BIG, 7},    // too little memory
    {EMFILE, 67},        {ENFILE, 67},  // no file handle left
    {ENOSPC, 61},        {EDQUOT, 61},  // disk full
    {EIO, 57},
};

}  // namespace

int ErrorNumberFromErrno(int error) {
  for (const auto& entry : kTable) {
    if (entry.error == error) return entry.number;
  }
  return 57;
}

}  // namespace dos
