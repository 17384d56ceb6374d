#include <string>
#include <string_view>

#include "dos/channels.h"
#include "dos/files.h"
#include "dos/printers.h"

namespace dos {
namespace {

// A line goes out in writes of about this size; a line of up to this length in one write.
constexpr std::size_t kSendSize = 64 * 1024;
// The pieces of a line are added in parts of at most this size, so that the pending bytes,
// CR LFs of a printer included, never outgrow the buffer.
constexpr std::size_t kPartSize = 8 * 1024;
constexpr std::size_t kBufferSize = kSendSize + kPartSize + kPartSize / 40 + 2;

// Takes the line's pieces and sends them on as WriteFileLine would send the whole line.
class LineSender final : public LineConsumer {
 public:
  explicit LineSender(Channel& channel) : channel_(channel), pending_(PendingBytes()) {}

  // Each try of the service starts a sender of its own, so nothing is left to reset here.
  void Start() override { CheckPrinterReady(channel_); }

  bool Take(std::string_view piece) override {
    while (!piece.empty()) {
      const std::string_view part = piece.substr(0, kPartSize);
      piece.remove_prefix(part.size());
      if (channel_.printer()) {
        wrapping_.Append(part, pending_);
      } else {
        pending_ += part;
      }
      if (pending_.size() >= kSendSize) Send();
    }
    return true;
  }

  void Finish() {
    pending_ += "\r\n";
    Send();
  }

 private:
  void Send() {
    SendBytes(channel_, pending_);
    pending_.clear();
  }

  // One buffer for every line of every print: a line costs no allocation.
  static std::string& PendingBytes() {
    static std::string bytes = [] {
      std::string reserved;
      reserved.reserve(kBufferSize);
      return reserved;
    }();
    bytes.clear();
    return bytes;
  }

  Channel& channel_;
  std::string& pending_;
  PrinterWrapping wrapping_;
};

}  // namespace

void PassLineOn(std::int16_t from, std::int16_t to) {
  ReadingService(from, [&](Channel& source) {
    LineSender sender(WriteChannel(to));
    ReadLineFrom(source, sender);
    sender.Finish();
  });
}

}  // namespace dos
