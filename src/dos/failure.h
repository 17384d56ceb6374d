#pragma once
// Failures are raised, not returned. A service that fails raises its run-time error number
// (dos/error_numbers.h). The failed service's body has unwound by then (so it must undo what
// it began: a reading service puts the file position back), but the service itself and its
// callers have not: the handler installed at that moment runs inside the service and decides:
//   - return normally: the failed service runs again from its start (retry);
//   - throw AbandonProcedure: the procedure that installed a Procedure() frame is left;
//   - throw ProgramEnd (ExitProgram does): the program ends with that exit code.
#include <functional>
#include <utility>

namespace dos {

using FailureHandler = std::function<void(int number)>;

// Thrown inside a service's body only; Service() turns it into a call of the handler.
struct Failure {
  int number;
};

struct AbandonProcedure {
  int number = 0;  // the failure that made a handler abandon, when there was one
};

struct ProgramEnd {
  int exit_code;
};

// Raised inside a service body: leaves the body, which must have undone what it began.
[[noreturn]] void Fail(int number);

// Raises a host call's result unless it is 0 (no failure).
void FailIf(int number);

// Installs a handler for as long as this object lives; the previous one comes back after it.
class ScopedFailureHandler {
 public:
  explicit ScopedFailureHandler(FailureHandler handler);
  ~ScopedFailureHandler();
  ScopedFailureHandler(const ScopedFailureHandler&) = delete;
  ScopedFailureHandler& operator=(const ScopedFailureHandler&) = delete;

 private:
  FailureHandler previous_;
};

// A handler for procedures that show nothing and retry nothing: every failure abandons the
// procedure it happened in.
[[noreturn]] void Abandon(int number);

// The number of the failure being handled; 0 when none is pending.
int PendingErrorNumber();

// Hands a failure to the installed handler. Without one the program ends (exit code 1 after
// a one-line message on standard error, written by RunProgram).
void HandleFailure(int number);

// Runs one service: a Failure thrown by the body goes to the handler, and when the handler
// returns the body runs again from its start.
template <class Body>
decltype(auto) Service(Body&& body) {
  for (;;) {
    try {
      return body();
    } catch (const Failure& failure) {
      HandleFailure(failure.number);
    }
  }
}

// A procedure that a handler may abandon: AbandonProcedure thrown inside ends it quietly.
// Returns false when it was abandoned.
template <class Body>
bool Procedure(Body&& body) {
  try {
    body();
    return true;
  } catch (const AbandonProcedure&) {
    return false;
  }
}

// A failure nobody handled, carried to RunProgram.
struct UnhandledFailure {
  int number;
};

// Runs a program's main routine: ProgramEnd gives its exit code; an unhandled failure, a
// procedure abandoned outside any Procedure() or any other exception ends it with code 1
// after one line on standard error. `at_end` (the terminal given back) runs on every way out.
int RunProgram(const std::function<void()>& main_routine, const std::function<void()>& at_end);

}  // namespace dos
