#include "dos/error_numbers.h"

#include <cerrno>

namespace dos {
namespace {

struct ErrnoNumber {
  int errno_value;
  int number;
};

constexpr ErrnoNumber kTable[] = {
    {ENOENT, error::kFileNotFound},   // the last component is missing
    {ENOTDIR, error::kPathNotFound},  // a component on the way is not a directory
    {EISDIR, error::kAccessRefused},
    {EACCES, error::kAccessRefused},
    {EPERM, error::kAccessRefused},
    {ENXIO, error::kDeviceUnavailable},  // no device behind the name
    {ENODEV, error::kDeviceUnavailable},
    {EROFS, error::kPermissionDenied},  // write-protected or locked
    {ETXTBSY, error::kPermissionDenied},
    {EBUSY, error::kPermissionDenied},
    {ENAMETOOLONG, error::kBadFileName},
    {ELOOP, error::kBadFileName},
    {ENOMEDIUM, error::kDiskNotReady},
    {EPIPE, error::kDeviceFault},  // the reader of a printer pipe has gone
    {ENOMEM, error::kOutOfMemory},
    {E2BIG, error::kOutOfMemory},
    {EMFILE, error::kTooManyFiles},  // no file handle left
    {ENFILE, error::kTooManyFiles},
    {ENOSPC, error::kDiskFull},
    {EFBIG, error::kDiskFull},  // past the file-size limit
    {EDQUOT, error::kDiskFull},
    {EIO, error::kDeviceIoError},
};

}  // namespace

int ErrorNumberFromErrno(int errno_value) {
  for (const auto& entry : kTable) {
    if (entry.errno_value == errno_value) return entry.number;
  }
  return error::kDeviceIoError;
}

}  // namespace dos
