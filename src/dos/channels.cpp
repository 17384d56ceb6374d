/*
 * Keeps the open files in a table indexed by their number and moves bytes between them and the
 * host. A reading service gets its channel from ReadChannel and takes bytes out of its buffer,
 * which Fill loads again once the cursor has reached the end. A writing service gets its channel
 * from WriteChannel and passes its bytes to SendBytes. What the host reports goes through FailIf,
 * a wrong number or mode through Fail.
 */
#include "dos/channels.h"

#include <algorithm>

#include "dos/activity.h"
#include "dos/codepage437.h"
#include "dos/dos_state.h"
#include "dos/error_numbers.h"
#include "dos/host.h"

namespace dos {
namespace {

// The number is the index itself, so slot 0 exists but stays unused.
std::array<std::unique_ptr<Channel>, kHighestFileNumber + 1>& Table() {
  return State().kept.channels;
}

bool InRange(std::int16_t number) { return number >= 1 && number <= kHighestFileNumber; }

std::unique_ptr<Channel>& Slot(std::int16_t number) {
  return Table()[static_cast<std::size_t>(number)];
}

}  // namespace

Channel::Channel(int handle, FileMode mode, bool printer, bool takes_utf8)
    : handle_(handle), mode_(mode), printer_(printer), takes_utf8_(takes_utf8) {}

void Channel::SeekTo(FilePos offset) {
  // Nothing read before is reused: the file may have changed on disk since.
  buffer_start_ = offset;
  // Equal length and cursor make the next Available() call Fill, while Offset() already gives
  // `offset`.
  length_ = cursor_ = 0;
  read_size_ = kFirstReadSize;
}

// With `next` at 5000 and a read size of 4096, `skip` is 904 and `size` 8192: the read starts at
// 4096 and the cursor at 904, which is offset 5000 again.
void Channel::Fill() {
  if (!buffer_) buffer_.reset(new (std::align_val_t{kPage}) char[kBufferSize]);
  const FilePos next = buffer_start_ + static_cast<FilePos>(length_);
  const auto skip = static_cast<std::size_t>(next % static_cast<FilePos>(kPage));
  // Set before the read: if that fails or brings nothing beyond `next`, the buffer is empty and
  // Offset() still right.
  buffer_start_ = next;
  length_ = cursor_ = 0;
  // The bytes before `next` on its page are read too and passed over.
  const std::size_t size = std::min(kBufferSize, (skip + read_size_ + kPage - 1) / kPage * kPage);
  std::size_t got = 0;
  FailIf(TheHost().Read(handle_, next - static_cast<FilePos>(skip), buffer_.get(), size, got));
  NoteLongWork();
  if (got > skip) {
    buffer_start_ = next - static_cast<FilePos>(skip);
    length_ = got;
    cursor_ = skip;
  }
  read_size_ = std::min(read_size_ * 2, kBufferSize);
}

Channel* FindChannel(std::int16_t number) { return InRange(number) ? Slot(number).get() : nullptr; }

// The number must be in range already, as Slot does not check it; a channel still in the slot is
// destroyed.
void AddChannel(std::int16_t number, std::unique_ptr<Channel> channel) {
  Slot(number) = std::move(channel);
}

// Destroying a Channel does not close its handle, so that is left to the caller.
std::unique_ptr<Channel> RemoveChannel(std::int16_t number) {
  return InRange(number) ? std::move(Slot(number)) : nullptr;
}

Channel& OpenChannel(std::int16_t number) {
  Channel* channel = FindChannel(number);
  if (!channel) Fail(error::kBadFileNameOrNumber);
  return *channel;
}

Channel& ReadChannel(std::int16_t number) {
  Channel& channel = OpenChannel(number);
  if (channel.mode() != FileMode::Read) Fail(error::kBadFileMode);
  return channel;
}

Channel& WriteChannel(std::int16_t number) {
  Channel& channel = OpenChannel(number);
  if (channel.mode() != FileMode::Write) Fail(error::kBadFileMode);
  return channel;
}

void CheckPrinterReady(const Channel& channel) {
  if (!channel.printer()) return;
  FailIf(TheHost().PrinterStatus(channel.handle()));
}

void SendBytes(Channel& channel, std::string_view bytes) {
  // Control bytes stay as they are: they are the printer's TAB, FF, CR and LF.
  const std::string text = channel.takes_utf8() ? Utf8(bytes) : std::string();
  const std::string_view sent = channel.takes_utf8() ? std::string_view(text) : bytes;
  FailIf(TheHost().Write(channel.handle(), sent.data(), sent.size()));
  // Counts the code page 437 bytes, not the UTF-8 sent: "ü" goes out as two bytes and counts as
  // one. A failed write is not counted.
  channel.Wrote(bytes.size());
  NoteLongWork();
}

}  // namespace dos
