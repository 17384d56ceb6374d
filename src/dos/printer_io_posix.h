#pragma once
// Writing to a printer and closing a printer command without waiting for ever: a printer that
// takes no byte for the patience is not ready, and a command that has not ended that long
// after its input was closed is left to end on its own.
#include <sys/types.h>

#include <cstddef>

#include "dos/printer_clock.h"

namespace dos {

// Writes all the bytes to a handle opened with O_NONBLOCK; every byte taken starts the
// patience anew. 0, error::kDeviceTimeout when the printer took nothing for that long, or the
// number of the host's failure.
int WriteToPrinter(int handle, const char* data, std::size_t size, const PrinterPatience& patience);

// Waits at most the patience for the command to end: true, with its wait status, when it has.
bool AwaitCommandEnd(pid_t pid, int& status, const PrinterPatience& patience);

// True for a parallel port, the only printer that can be asked for its state.
bool IsParallelPort(int handle);
// A parallel port's state: error::kOutOfPaper, kDeviceFault (off line), kDeviceTimeout (not
// ready) or 0.
int ParallelPortState(int handle);

}  // namespace dos
