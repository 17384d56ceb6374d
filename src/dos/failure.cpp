/*
 * Carries a failure from the place that raises it to whoever answers it. Fail throws out of a
 * service body, and HandleFailure passes the number to the installed handler, whose return means a
 * retry and whose exceptions travel on up to RunProgram. The handler and the pending number live
 * in the shared state that State() returns, and scope objects put the former values back.
 */
#include "dos/failure.h"

#include <cstdio>
#include <exception>
#include <string>

#include "dos/dos_state.h"

namespace dos {
namespace {

FailureHandler& InstalledHandler() { return State().installed.handler; }

int& PendingNumber() { return State().installed.pending_number; }

// Restores the pending number however the handler leaves.
class PendingScope {
 public:
  // Failures nest: when 53 arises while 24 is being handled, 53 is pending until its handler
  // leaves, then 24 again.
  explicit PendingScope(int number) : saved_(PendingNumber()) { PendingNumber() = number; }
  ~PendingScope() { PendingNumber() = saved_; }
  PendingScope(const PendingScope&) = delete;
  PendingScope& operator=(const PendingScope&) = delete;

 private:
  int saved_;
};

}  // namespace

void Fail(int number) { throw Failure{number}; }

void FailIf(int number) {
  if (number != 0) Fail(number);
}

void Abandon(int number) { throw AbandonProcedure{number}; }

// Handlers form a stack through previous_, so these objects must end in the reverse order of their
// making.
ScopedFailureHandler::ScopedFailureHandler(FailureHandler handler)
    : previous_(std::exchange(InstalledHandler(), std::move(handler))) {}

ScopedFailureHandler::~ScopedFailureHandler() { InstalledHandler() = std::move(previous_); }

int PendingErrorNumber() { return PendingNumber(); }

void HandleFailure(int number) {
  // A copy: the handler may install another one while it runs.
  FailureHandler handler = InstalledHandler();
  if (!handler) throw UnhandledFailure{number};
  PendingScope pending(number);
  handler(number);
}

int RunProgram(const std::function<void()>& main_routine, const std::function<void()>& at_end) {
  std::string message;
  try {
    main_routine();
    if (at_end) at_end();
    return 0;
  } catch (const ProgramEnd& end) {
    if (at_end) at_end();
    return end.exit_code;
  } catch (const UnhandledFailure& failure) {
    message = "Laufzeitfehler " + std::to_string(failure.number);
  } catch (const AbandonProcedure& abandoned) {
    // No procedure to leave: as good as unhandled.
    message = "Laufzeitfehler " + std::to_string(abandoned.number);
  } catch (const std::exception& unexpected) {
    message = std::string("Laufzeitfehler: ") + unexpected.what();
  } catch (...) {
    message = "Laufzeitfehler";
  }
  // Runs before the message is written, so that the line appears on the terminal already given
  // back.
  if (at_end) at_end();
  std::fprintf(stderr, "%s\n", message.c_str());
  return 1;
}

}  // namespace dos
