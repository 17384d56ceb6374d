#pragma once
// Files and printer channels, addressed by numbers 1 to 255. Every failure is raised through
// the failure mechanism (dos/failure.h) with its run-time error number; each call is one
// service, so a retry runs it again from its start with the file position it began with.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dos {

enum class FileMode { Read, Write };

// File positions are 64-bit, 1-based: the number of the byte the next read takes.
using FilePos = std::int64_t;

// The lowest file number from 1 that is not open.
std::int16_t NextFreeFileNumber();

// Opens a DOS name ("C:\SUITE\ZEITOMAT.CFG", "LPT2:") under `number`. LPT1: to LPT3: are
// printers and are opened for writing. Opening never waits (a FIFO is refused with 75).
// Writing creates or empties a file. A number already open: 55. Reading from a number opened
// for writing, or writing to one opened for reading: 54.
void OpenFile(std::string_view name, std::int16_t number, FileMode mode);

// The next line: bytes up to a CR, which ends it (one LF right after the CR is consumed); a LF
// without a CR before it stays in the text, and so does a CR right after such LFs; NUL bytes
// are dropped. End of data or byte 26 ends the last line; with nothing left: error 62.
std::string ReadLine(std::int16_t number);

// Takes one line as ReadLine reads it, in pieces, without holding it whole.
class LineConsumer {
 public:
  virtual ~LineConsumer() = default;
  // The line (re)starts: called before its first piece, and again when a retry reads it anew.
  virtual void Start() = 0;
  // One piece of the line's text (never empty, never holding NUL). Returning false stops the
  // read: the file position then stands behind this piece (and maybe NUL bytes after it),
  // inside the line, and the caller positions the file before its next read.
  virtual bool Take(std::string_view piece) = 0;
  // False for a consumer that needs only where the line ends: it is then given no pieces, and
  // the line's bytes are passed over without taking its text out of them.
  virtual bool KeepsText() const { return true; }
};

// Takes a line and keeps nothing of it: for readers that need only where lines end.
class SkipLine final : public LineConsumer {
 public:
  void Start() override {}
  bool Take(std::string_view) override { return true; }
  bool KeepsText() const override { return false; }
};

// ReadLine for a consumer. Returns true when the whole line was read (the position is then at
// the next line, as after ReadLine), false when the consumer stopped it.
bool ReadLine(std::int16_t number, LineConsumer& consumer);

// Whether a line was left to read, and whether it was read whole.
enum class LineRead { None, Whole, Stopped };

// ReadLine for a consumer after the test of AtEndOfFile, in one service: None where ReadLine
// would raise 62, else Whole or Stopped as ReadLine returns true or false.
LineRead ReadLineIfAny(std::int16_t number, LineConsumer& consumer);

// Passes over the next line as ReadLine reads it, keeping nothing of it, in one service: the
// position of the line after it, or none when AtEndOfFile holds then. With nothing left: 62.
std::optional<FilePos> NextLineStart(std::int16_t number);

// One item as the configuration and job files hold them: blanks skipped; a number ends at a
// blank, comma or CR, a text at a comma or CR, a text opening with a double quote at the next
// one; an unquoted text loses trailing blanks. Then blanks and one comma or CR (with its LF)
// are consumed. A number is read from the item's start (optional sign, digits; 0 when none);
// outside 16 bits: error 6. Memory stays flat whatever an item's length: a text longer than
// kLongestItemText reads as its first kLongestItemText characters and a NUL byte, which no
// name takes, so that it fails in every use as the whole text would.
std::int16_t ReadItemNumber(std::int16_t number);
std::string ReadItemText(std::int16_t number);

// Longer than any use of a text item: a directory (a host path is at most 4095 bytes) or a
// command (at most 124 characters).
inline constexpr std::size_t kLongestItemText = 4096;

FilePos FilePosition(std::int16_t number);
// Makes byte `position` (1 or more; below 1: 63) the next one and forgets an end met before;
// the next read takes the file as it is now (nothing read before is reused).
void SetFilePosition(std::int16_t number, FilePos position);

// True when no byte can be read: end of data, or the next byte is 26 (which is not read).
bool AtEndOfFile(std::int16_t number);

// Writes what is pending and frees the number; a number that is not open is ignored. A
// printer command is waited for (25 when it ended badly) for about 10 s at most.
void CloseFile(std::int16_t number);
void CloseAllFiles();

// Writes the text and CR LF. To a printer every call's bytes are sent before it returns, and a
// CR LF is inserted after every 80th printable character (code 32 and up) of a printed line.
// A failed write is raised whole: a retry sends the whole line again. A printer that takes no
// byte for about 10 s is not ready: 24.
void WriteFileLine(std::int16_t number, std::string_view text);

// Reads the next line of `from` as ReadLine does and writes it to `to` as WriteFileLine does,
// in pieces, so that a line of any length passes through a buffer of fixed size. Each call's
// bytes are written before it returns (one write for a line that fits the buffer). A failed
// read or write is raised once for the whole: a retry reads the line again from its start and
// sends all of it again. With nothing left to read: 62.
void PassLineOn(std::int16_t from, std::int16_t to);

}  // namespace dos
