/*
 * Ties file numbers to channels and raises an error number when a rule for them is broken. Apart
 * from CloseAllFiles, which calls CloseFile for each number, the public functions run their bodies
 * through Service, so a handler that returns starts the body again with its checks made anew.
 * OpenFile chooses between a printer and a named file, and WriteFileLine later forms the line to
 * suit that choice.
 */
#include "dos/files.h"

#include "dos/channels.h"
#include "dos/error_numbers.h"
#include "dos/failure.h"
#include "dos/host.h"
#include "dos/host_spellings.h"
#include "dos/name_resolution.h"
#include "dos/printers.h"

namespace dos {
namespace {

int OpenNamedFile(std::string_view name, FileMode mode) {
  const HostName host_name = ResolveName(FullName(name));
  const EntryKind kind = host_name.entry.kind;
  // A missing entry passes for Write, because OpenWrite creates the file.
  if (mode == FileMode::Read && kind == EntryKind::Missing) Fail(error::kFileNotFound);
  // A directory, FIFO or socket fails here, never at the first read, and never waits.
  if (kind == EntryKind::Directory || kind == EntryKind::Other) Fail(error::kAccessRefused);
  int handle = -1;
  Host& host = TheHost();
  FailIf(mode == FileMode::Read ? host.OpenRead(host_name.path, handle)
                                : host.OpenWrite(host_name.path, handle));
  return handle;
}

}  // namespace

std::int16_t NextFreeFileNumber() {
  return Service([]() -> std::int16_t {
    for (std::int16_t number = 1; number <= kHighestFileNumber; ++number) {
      if (!FindChannel(number)) return number;
    }
    Fail(error::kTooManyFiles);
  });
}

void OpenFile(std::string_view name, std::int16_t number, FileMode mode) {
  Service([&] {
    if (number < 1 || number > kHighestFileNumber || name.empty())
      Fail(error::kBadFileNameOrNumber);
    if (FindChannel(number)) Fail(error::kFileAlreadyOpen);
    // A nonzero port means a printer, which is opened for writing whatever `mode` says.
    if (const int port = PrinterPort(name)) {
      const PrinterHandle printer = OpenPrinter(port);
      AddChannel(number, std::make_unique<Channel>(printer.handle, FileMode::Write, true,
                                                   printer.takes_utf8));
    } else {
      // The open comes before AddChannel, so a failed one leaves the number free and a retry does
      // not meet error 55.
      AddChannel(number, std::make_unique<Channel>(OpenNamedFile(name, mode), mode, false));
    }
  });
}

FilePos FilePosition(std::int16_t number) {
  return Service([&] {
    const Channel& channel = OpenChannel(number);
    // Positions count from 1, so 10 bytes written give position 11.
    return (channel.mode() == FileMode::Read ? channel.Offset() : channel.written()) + 1;
  });
}

void SetFilePosition(std::int16_t number, FilePos position) {
  Service([&] {
    Channel& channel = ReadChannel(number);
    if (position < 1) Fail(error::kBadRecordNumber);
    channel.SeekTo(position - 1);
  });
}

void CloseFile(std::int16_t number) {
  Service([&] {
    // The channel leaves the table before its handle is closed. If Close fails and the service
    // runs again, it finds no channel and returns, so the handle is not closed twice.
    const std::unique_ptr<Channel> channel = RemoveChannel(number);
    if (!channel) return;
    if (channel->printer()) NoteWait();  // a printer command may still be at work
    FailIf(TheHost().Close(channel->handle()));
  });
}

void CloseAllFiles() {
  for (std::int16_t number = 1; number <= kHighestFileNumber; ++number) CloseFile(number);
}

void WriteFileLine(std::int16_t number, std::string_view text) {
  Service([&] {
    Channel& channel = WriteChannel(number);
    CheckPrinterReady(channel);
    SendBytes(channel, channel.printer() ? PrinterLine(text) : std::string(text) + "\r\n");
  });
}

}  // namespace dos
