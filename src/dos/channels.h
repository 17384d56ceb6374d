#pragma once
// The open files behind the numbers 1 to 255, and the buffered reading under the line and
// item services.
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>

#include "dos/activity.h"
#include "dos/failure.h"
#include "dos/files.h"

namespace dos {

// Byte 26 ends a DOS text file's data; it is never read.
inline constexpr char kEndOfText = 26;

class Channel {
 public:
  Channel(int handle, FileMode mode, bool printer, bool takes_utf8 = false);

  int handle() const { return handle_; }
  FileMode mode() const { return mode_; }
  bool printer() const { return printer_; }
  // The bytes written are code page 437 text that the host wants as UTF-8 (the spooler).
  bool takes_utf8() const { return takes_utf8_; }

  // 0-based offset of the next byte to read.
  FilePos Offset() const { return buffer_start_ + static_cast<FilePos>(cursor_); }
  // The next read takes the file as it is now, from `offset`: the buffer is dropped.
  void SeekTo(FilePos offset);

  // The next byte (0 to 255), or -1 at the end of the data.
  int Peek() {
    const std::string_view data = Available();
    return data.empty() ? -1 : static_cast<unsigned char>(data.front());
  }
  // The bytes from the next one to the end of the buffer, read from the host when none are
  // left in it; empty at the end of the data. Inline, as Peek: the line services ask several
  // times for every line.
  std::string_view Available() {
    if (cursor_ == length_) Fill();
    return {buffer_.get() + cursor_, length_ - cursor_};
  }
  void Advance(std::size_t count) { cursor_ += count; }

  // Counts written bytes, so that the position of a written file is known.
  void Wrote(std::size_t count) { written_ += static_cast<FilePos>(count); }
  FilePos written() const { return written_; }

 private:
  // A pass in order then runs at the speed of the page cache.
  static constexpr std::size_t kBufferSize = 64 * 1024;
  // The buffer starts on a page, and every read starts on a page of the file, so that the
  // kernel's copy meets source and destination at the same offset within their pages: one
  // that is a few bytes ahead of the other runs several times slower.
  static constexpr std::size_t kPage = 4096;
  struct PageFree {
    void operator()(char* bytes) const { ::operator delete[](bytes, std::align_val_t{kPage}); }
  };
  // The first read after a position was set, doubled on each further one up to the buffer's
  // size: a page row mostly needs only the start of its line.
  static constexpr std::size_t kFirstReadSize = 4 * 1024;

  void Fill();

  int handle_;
  FileMode mode_;
  bool printer_;
  bool takes_utf8_;
  std::unique_ptr<char[], PageFree> buffer_;
  FilePos buffer_start_ = 0;  // file offset of buffer_[0]
  std::size_t length_ = 0;
  std::size_t cursor_ = 0;
  std::size_t read_size_ = kBufferSize;  // of the next read from the host
  FilePos written_ = 0;
};

inline constexpr std::int16_t kHighestFileNumber = 255;

// The channel under `number`, or null when that number is not open (or out of range).
Channel* FindChannel(std::int16_t number);
void AddChannel(std::int16_t number, std::unique_ptr<Channel> channel);
std::unique_ptr<Channel> RemoveChannel(std::int16_t number);

// The open channel under `number`; 52 for a number out of 1 to 255 or not open.
Channel& OpenChannel(std::int16_t number);
// A read channel; 54 for one opened for writing.
Channel& ReadChannel(std::int16_t number);
// A write channel; 54 for one opened for reading.
Channel& WriteChannel(std::int16_t number);

// Before each line to a printer: the port's state (27 out of paper, 25 off line, 24 not
// ready). Nothing for a file.
void CheckPrinterReady(const Channel& channel);
// Writes all the bytes to the channel's handle, or raises the host's failure.
void SendBytes(Channel& channel, std::string_view bytes);

// The line reading under the line services: bytes of the next line to `consumer`; see
// ReadLine (dos/files.h).
bool ReadLineFrom(Channel& channel, LineConsumer& consumer);

// Runs a reading service: a failure inside puts the position back where the service began,
// so that a retry reads the same bytes again.
template <class Body>
decltype(auto) ReadingService(std::int16_t number, Body&& body) {
  return Service([&]() -> decltype(auto) {
    // Even a line taken from the buffer is work: polls around it are not idle.
    NoteWork();
    Channel& channel = ReadChannel(number);
    const FilePos start = channel.Offset();
    try {
      return body(channel);
    } catch (const Failure&) {
      channel.SeekTo(start);
      throw;
    }
  });
}

}  // namespace dos
