#pragma once
// A host for tests linked against the DOS services: it passes every call to the real host,
// except the calls told to fail, which return the run-time error number given (drive not
// ready 71, write-protected 70, out of paper 27 ...). It is in place while it lives.
//
//   zmt_test::FaultHost host;
//   host.FailAt(zmt_test::HostCall::Read, 71);        // the next read: drive not ready
//   host.FailAt(zmt_test::HostCall::Write, 25, 3, 2);  // the 3rd and 4th writes from now
//   host.SetVariable("COMSPEC", "/no/such/shell");     // environment as the services see it
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dos/host.h"

namespace zmt_test {

enum class HostCall {
  Inspect,
  ListDirectory,
  WorkingDirectory,
  ChangeWorkingDirectory,
  RealPath,
  OpenRead,
  OpenWrite,
  OpenAppend,
  OpenCommand,
  Read,
  Write,
  PrinterStatus,
  Close,
  RunChild,
  Exec,
  kCount
};

class FaultHost final : public dos::Host {
 public:
  // Passes to `real`: the host's own, or one made by dos::NewPosixHost.
  explicit FaultHost(dos::Host& real = dos::PosixHost()) : real_(real), installed_(*this) {}

  // The `nth` call of `call` from now on (1: the next one) and the `times` - 1 after it fail
  // with `number`. Calls to a failing operation do not reach the real host.
  void FailAt(HostCall call, int number, int nth = 1, int times = 1) {
    Plan& plan = plans_[Index(call)];
    plan.number = number;
    plan.first = calls_[Index(call)] + nth;
    plan.last = plan.first + times - 1;
  }

  // Calls of `call` since this host was put in place (failed ones included).
  int Calls(HostCall call) const { return calls_[Index(call)]; }

  // What Variable() reports for `name` from now on; none: unset.
  void SetVariable(const std::string& name, std::optional<std::string> value) {
    variables_[name] = std::move(value);
  }
  void SetOnSearchPath(bool found) { on_search_path_ = found; }

  std::optional<std::string> Variable(const std::string& name) override {
    if (auto found = variables_.find(name); found != variables_.end()) return found->second;
    return real().Variable(name);
  }
  // Kept here, as SetVariable: children of a test do not see it.
  void PutVariable(const std::string& name, const std::string& value) override {
    SetVariable(name, value);
  }
  bool OnSearchPath(const std::string& command) override {
    return on_search_path_ ? *on_search_path_ : real().OnSearchPath(command);
  }
  int Inspect(const std::string& path, dos::EntryInfo& info) override {
    return Pass(HostCall::Inspect, [&] { return real().Inspect(path, info); });
  }
  int ListDirectory(const std::string& path, std::vector<std::string>& names) override {
    return Pass(HostCall::ListDirectory, [&] { return real().ListDirectory(path, names); });
  }
  int WorkingDirectory(std::string& path) override {
    return Pass(HostCall::WorkingDirectory, [&] { return real().WorkingDirectory(path); });
  }
  int ChangeWorkingDirectory(const std::string& path) override {
    return Pass(HostCall::ChangeWorkingDirectory,
                [&] { return real().ChangeWorkingDirectory(path); });
  }
  int RealPath(const std::string& path, std::string& resolved) override {
    return Pass(HostCall::RealPath, [&] { return real().RealPath(path, resolved); });
  }
  int OpenRead(const std::string& path, int& handle) override {
    return Pass(HostCall::OpenRead, [&] { return real().OpenRead(path, handle); });
  }
  int OpenWrite(const std::string& path, int& handle) override {
    return Pass(HostCall::OpenWrite, [&] { return real().OpenWrite(path, handle); });
  }
  int OpenAppend(const std::string& path, int& handle) override {
    return Pass(HostCall::OpenAppend, [&] { return real().OpenAppend(path, handle); });
  }
  int OpenCommand(const std::string& command, int& handle) override {
    return Pass(HostCall::OpenCommand, [&] { return real().OpenCommand(command, handle); });
  }
  int Read(int handle, std::int64_t offset, char* buffer, std::size_t size,
           std::size_t& got) override {
    return Pass(HostCall::Read, [&] { return real().Read(handle, offset, buffer, size, got); });
  }
  int Write(int handle, const char* data, std::size_t size) override {
    return Pass(HostCall::Write, [&] { return real().Write(handle, data, size); });
  }
  int PrinterStatus(int handle) override {
    return Pass(HostCall::PrinterStatus, [&] { return real().PrinterStatus(handle); });
  }
  int Close(int handle) override {
    // The handle is freed even when the close is made to fail.
    return Pass(
        HostCall::Close, [&] { return real().Close(handle); }, true);
  }
  int RunChild(const std::vector<std::string>& argv) override {
    return Pass(HostCall::RunChild, [&] { return real().RunChild(argv); });
  }
  int Exec(const std::string& path, const std::vector<std::string>& argv) override {
    return Pass(HostCall::Exec, [&] { return real().Exec(path, argv); });
  }

 private:
  struct Plan {
    int number = 0;
    int first = 0;
    int last = -1;
  };

  static std::size_t Index(HostCall call) { return static_cast<std::size_t>(call); }
  dos::Host& real() { return real_; }

  template <class Call>
  int Pass(HostCall call, Call&& pass, bool pass_also_when_failing = false) {
    const int count = ++calls_[Index(call)];
    const Plan& plan = plans_[Index(call)];
    if (count < plan.first || count > plan.last) return pass();
    if (pass_also_when_failing) pass();
    return plan.number;
  }

  std::array<int, static_cast<std::size_t>(HostCall::kCount)> calls_{};
  std::array<Plan, static_cast<std::size_t>(HostCall::kCount)> plans_{};
  std::map<std::string, std::optional<std::string>> variables_;
  std::optional<bool> on_search_path_;
  dos::Host& real_;
  dos::ScopedHost installed_;
};

}  // namespace zmt_test
