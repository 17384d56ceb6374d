#pragma once
// The one place where host errors become run-time error numbers.

namespace dos {

// The run-time error number for an errno value; 57 for anything not named.
int ErrorNumberFromErrno(int error);

}  // namespace dos
