/*
 * Runs a program in a detached tmux session and drives it by running one tmux command after
 * another. The constructor writes a config, builds a shell line and starts the server; from then
 * on server_ is the key by which each command reaches it. Input goes in through send-keys and
 * paste-buffer, and the screen comes back as captured text that is parsed anew at each call.
 * Process id, exit status and bells come back through files in /tmp, written by the shell or by a
 * tmux hook. The waiting methods poll either the capture or these files until a condition holds or
 * time runs out.
 */
#include "support/tmux_session.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "support/child_process.h"

namespace zmt_test {
namespace {

// Takes an unsigned char so that 0xe9 prints as "e9"; a negative char would be widened to an int
// with leading f digits. The buffer holds two digits and the terminator.
std::string Hex(unsigned char byte) {
  char text[3];
  std::snprintf(text, sizeof text, "%02x", byte);
  return text;
}

// Shell-quotes one word.
std::string Quote(std::string_view word) {
  std::string quoted = "'";
  for (char c : word) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one added
      // and a new one opened: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// Tests the condition before the deadline, so it runs at least once even with a timeout of 0, and
// once more after the sleep in which the time ran out.
template <class Done>
bool Poll(int timeout_ms, Done done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// DOS numbers the colours in another order than ANSI.
int DosColour(int ansi) {
  // The low three bits choose the colour and bit 3 keeps the brightness: ANSI 12 (bright blue)
  // gives entry 4, which is 1, plus 8, so 9.
  static constexpr int kDosOfAnsi[] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kDosOfAnsi[ansi & 7] + (ansi & 8);
}

// Changes look and bold in place, since a sequence alters only what it names. Bold stays apart
// from the colour because either may be set first; Looks joins them for each cell.
void ApplySgr(const std::vector<int>& codes, CellLook& look, bool& bold) {
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const int code = codes[i];
    if (code == 0) {
      look = {};
      bold = false;
    } else if (code == 1 || code == 22) {
      bold = code == 1;
    } else if (code == 5 || code == 25) {
      look.blink = code == 5;
    } else if (code >= 30 && code <= 37) {
      look.foreground = DosColour(code - 30);
    } else if (code >= 90 && code <= 97) {
      look.foreground = DosColour(code - 90 + 8);
    } else if (code >= 40 && code <= 47) {
      look.background = DosColour(code - 40);
    } else if (code == 39) {
      look.foreground = -1;
    } else if (code == 49) {
      look.background = -1;
    } else if ((code == 38 || code == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
      (code == 38 ? look.foreground : look.background) = DosColour(codes[i + 2]);
      // Steps over the 5 and the index: in 38;5;12 the 5 would otherwise be read as blink.
      i += 2;
    }
  }
}

// Tells the sessions of one process apart; the process id in the name tells apart test processes
// that run at once.
int unique_counter = 0;

// A whole number written to a file by the shell; -1 while there is none yet.
int ReadNumber(const std::string& file) {
  std::ifstream in(file);
  int number = -1;
  std::string line;
  // The shell creates the file before echo fills it, so an empty first line also means no number
  // yet.
  if (std::getline(in, line) && !line.empty()) number = std::stoi(line);
  return number;
}

}  // namespace

TmuxSession::TmuxSession(const std::string& command, TmuxOptions options) {
  width_ = options.width;
  server_ = "zmt-" + std::to_string(getpid()) + "-" + std::to_string(++unique_counter);
  config_ = "/tmp/" + server_ + ".conf";
  bells_file_ = "/tmp/" + server_ + ".bells";
  {
    // The enclosing block closes the stream, so the config is complete on disk before tmux reads
    // it.
    std::ofstream config(config_);
    config << "set -g default-terminal " << options.term << "\n"
           << "set -g status off\n"
           << "set -g remain-on-exit on\n"
           << "set -g escape-time 0\n"
           << "set-hook -g alert-bell 'run-shell \"echo >> " << bells_file_ << "\"'\n";
  }
  status_file_ = "/tmp/" + server_ + ".status";
  pid_file_ = "/tmp/" + server_ + ".pid";
  // The shell writes its own id and is then replaced by env, which is replaced by the command, so
  // the id stays that of the program.
  std::string program = "echo $$ > " + pid_file_ + "; exec env ";
  for (const auto& [name, value] : options.env) program += name + "=" + Quote(value) + " ";
  program += command;
  // tmux does not always collect the exit status of a pane's program, and a dead pane scrolls
  // its last screen: a shell outside the program records the status and keeps the pane.
  std::string shell_command =
      "sh -c " + Quote(program) + "; echo $? > " + status_file_ + "; exec sleep 86400";
  // When cd fails the program is skipped, and the status file gets the failure status of cd.
  if (!options.directory.empty())
    shell_command = "cd " + Quote(options.directory) + " && " + shell_command;
  // The config is named only here, because tmux reads it when the server starts. A detached
  // session has no client to take its size from, so both dimensions are given.
  Tmux({"-f", config_, "new-session", "-d", "-s", "main", "-x", std::to_string(options.width), "-y",
        std::to_string(options.height), shell_command});
}

TmuxSession::~TmuxSession() {
  // A killed server leaves its socket behind: thousands of runs would fill the directory.
  std::string socket = Tmux({"display-message", "-p", "#{socket_path}"});
  socket.erase(socket.find_last_not_of('\n') + 1);
  Tmux({"kill-server"});
  for (const auto& file : {config_, status_file_, pid_file_, bells_file_, socket}) {
    std::remove(file.c_str());
  }
}

// The hook appends one line per bell, so lines are counted. Before the first bell there is no file
// and the count is 0.
bool TmuxSession::WaitForBells(int count, int timeout_ms) const {
  return Poll(timeout_ms, [&] {
    std::ifstream in(bells_file_);
    return std::count(std::istreambuf_iterator<char>(in), {}, '\n') >= count;
  });
}

std::string TmuxSession::Tmux(const std::vector<std::string>& args) const {
  std::vector<std::string> argv = {"tmux", "-L", server_};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunChild({.argv = argv}).output;
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) const {
  for (const auto& key : keys) Tmux({"send-keys", "-t", "main", key});
}

// With -l tmux looks up no key names: "Enter" is typed as five letters.
void TmuxSession::SendLiteral(std::string_view text) const {
  Tmux({"send-keys", "-t", "main", "-l", std::string(text)});
}

void TmuxSession::SendBytes(std::string_view bytes) const {
  std::vector<std::string> args = {"send-keys", "-t", "main", "-H"};
  for (char c : bytes) args.push_back(Hex(static_cast<unsigned char>(c)));
  Tmux(args);
}

void TmuxSession::Paste(std::string_view text) const {
  Tmux({"set-buffer", "-b", "zmt", std::string(text)});
  Tmux({"paste-buffer", "-p", "-d", "-b", "zmt", "-t", "main"});
}

// The report puts the column before the row: a left press at row 3, column 7 is sent as ESC
// [<0;7;3M.
void TmuxSession::SendMouse(int button, bool press, int row, int column) const {
  SendBytes("\x1b[<" + std::to_string(button) + ";" + std::to_string(column) + ";" +
            std::to_string(row) + (press ? "M" : "m"));
}

std::vector<std::string> TmuxSession::Rows() const {
  std::vector<std::string> rows;
  std::istringstream lines(Tmux({"capture-pane", "-p", "-N", "-t", "main"}));
  for (std::string line; std::getline(lines, line);) {
    // Cells never written come back empty: pad to the width, counted in characters.
    int characters = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a box-drawing character
    // of three bytes counts once.
    for (char c : line) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    line.append(static_cast<std::size_t>(std::max(0, width_ - characters)), ' ');
    rows.push_back(line);
  }
  return rows;
}

std::string TmuxSession::Row(int row) const {
  const auto rows = Rows();
  return row >= 1 && row <= static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row - 1)]
                                                          : std::string();
}

std::string TmuxSession::Screen() const {
  std::string text;
  for (const std::string& row : Rows()) text += "|" + row + "|\n";
  return text;
}

std::string TmuxSession::CaptureEscapes() const {
  return Tmux({"capture-pane", "-p", "-e", "-N", "-t", "main"});
}

std::vector<std::string> TmuxSession::EscapedRows() const {
  std::vector<std::string> rows;
  std::istringstream lines(CaptureEscapes());
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  return rows;
}

std::vector<std::vector<CellLook>> TmuxSession::Looks() const {
  std::vector<std::vector<CellLook>> looks;
  // capture-pane -e carries a colour change over into the following rows.
  CellLook look;
  bool bold = false;
  for (const std::string& row : EscapedRows()) {
    looks.emplace_back();
    for (std::size_t i = 0; i < row.size(); ++i) {
      const auto byte = static_cast<unsigned char>(row[i]);
      if (byte == 0x1b && i + 1 < row.size() && row[i + 1] == '[') {
        // Starts with one 0, so that a sequence without numbers is a reset; each semicolon opens
        // another: "1;33" gives 1 and 33.
        std::vector<int> codes{0};
        for (i += 2; i < row.size() && !(row[i] >= 0x40 && row[i] <= 0x7e); ++i) {
          if (row[i] == ';') {
            codes.push_back(0);
          } else if (row[i] >= '0' && row[i] <= '9') {
            codes.back() = codes.back() * 10 + (row[i] - '0');
          }
        }
        if (i < row.size() && row[i] == 'm') ApplySgr(codes, look, bold);
      } else if ((byte & 0xc0) != 0x80) {
        CellLook shown = look;
        // Brightens the copy only, so that a later code 22 brings the plain colour back. The
        // default colour, -1, stays as it is.
        if (bold && shown.foreground >= 0 && shown.foreground < 8) shown.foreground += 8;
        looks.back().push_back(shown);
      }
    }
  }
  return looks;
}

// Each row is searched by itself, so a text that wraps onto the next row is not found.
bool TmuxSession::WaitFor(std::string_view text, int timeout_ms) const {
  return Poll(timeout_ms, [&] {
    for (const auto& row : Rows()) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  });
}

bool TmuxSession::WaitForGone(std::string_view text, int timeout_ms) const {
  return Poll(timeout_ms, [&] {
    for (const auto& row : Rows()) {
      if (row.find(text) != std::string::npos) return false;
    }
    return true;
  });
}

bool TmuxSession::Running() const { return ReadNumber(status_file_) < 0; }

std::optional<int> TmuxSession::WaitForExit(int timeout_ms) const {
  int exit_code = -1;
  // Status 0 is a valid end, so only -1 counts as still running.
  if (!Poll(timeout_ms, [&] { return (exit_code = ReadNumber(status_file_)) >= 0; })) return {};
  return exit_code;
}

std::string TmuxSession::Format(std::string_view format) const {
  std::string value = Tmux({"display-message", "-p", "-t", "main", std::string(format)});
  while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
  return value;
}

// tmux counts cells from 0, callers from 1.
int TmuxSession::CursorRow() const { return std::stoi(Format("#{cursor_y}")) + 1; }
int TmuxSession::CursorColumn() const { return std::stoi(Format("#{cursor_x}")) + 1; }
bool TmuxSession::CursorVisible() const { return Format("#{cursor_flag}") == "1"; }

void TmuxSession::Resize(int width, int height) const {
  Tmux({"resize-window", "-t", "main", "-x", std::to_string(width), "-y", std::to_string(height)});
}

// The shell may not have written its id yet, hence the wait. The result is -1 if none came; check
// for it before sending a signal, as kill takes -1 for every process it may reach.
int TmuxSession::ProgramPid() const {
  int pid = -1;
  Poll(5000, [&] { return (pid = ReadNumber(pid_file_)) >= 0; });
  return pid;
}

}  // namespace zmt_test
