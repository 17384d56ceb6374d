#pragma once
// Drives a real program in a real terminal: a private tmux server (tmux -L NAME) with one
// window of the given size and no status line. After the program ends the pane stays, with
// its last screen, and the exit status can be read. The destructor ends that server only.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zmt_test {

// How one cell is shown, in DOS colour numbers (0-15); -1: the terminal's default colour.
struct CellLook {
  int foreground = -1;
  int background = -1;
  bool blink = false;
  bool operator==(const CellLook&) const = default;
};

struct TmuxOptions {
  int width = 80;
  int height = 25;
  std::string term = "tmux-256color";                    // the TERM the program sees
  std::vector<std::pair<std::string, std::string>> env;  // added to the program's environment
  std::string directory;                                 // working directory; empty: unchanged
};

class TmuxSession {
 public:
  // `command` is a shell command line, run by /bin/sh in the pane.
  explicit TmuxSession(const std::string& command, TmuxOptions options = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // tmux key names, each one key: "Escape", "Enter", "Down", "NPage", "BTab", "F1", "M-x",
  // "C-h", "BSpace", "DC" ...
  void SendKeys(const std::vector<std::string>& keys) const;
  // Text typed as it stands (UTF-8).
  void SendLiteral(std::string_view text) const;
  // Raw bytes into the program's input (mouse reports, odd sequences).
  void SendBytes(std::string_view bytes) const;
  // Text pasted as the terminal pastes it: bracketed where the program asked for that.
  void Paste(std::string_view text) const;
  // An SGR mouse report for a screen cell (row, column from 1): button 0 left, 1 middle,
  // 2 right.
  void SendMouse(int button, bool press, int row, int column) const;

  // The screen as UTF-8 text, one string per row, padded with blanks to the width.
  std::vector<std::string> Rows() const;
  std::string Row(int row) const;  // row from 1
  // The rows framed by "|", one a line: the screen for a failure message.
  std::string Screen() const;
  // capture-pane -p -e: the rows with their colour escapes.
  std::string CaptureEscapes() const;
  std::vector<std::string> EscapedRows() const;
  // The look of every cell, [row - 1][column - 1], from the colour escapes of the capture.
  std::vector<std::vector<CellLook>> Looks() const;

  // Polls the screen until `text` appears anywhere on it; false after the timeout.
  bool WaitFor(std::string_view text, int timeout_ms = 5000) const;
  // Polls until the screen no longer shows `text`.
  bool WaitForGone(std::string_view text, int timeout_ms = 5000) const;
  // Polls until the program has ended and gives its exit status (128 + the signal's number
  // when a signal ended it); nothing when it still runs after the timeout.
  std::optional<int> WaitForExit(int timeout_ms = 5000) const;
  bool Running() const;
  // Polls until the program has rung the terminal's bell `count` times since it started.
  bool WaitForBells(int count, int timeout_ms = 5000) const;

  // Cursor position (row, column from 1) and visibility as the terminal holds them.
  int CursorRow() const;
  int CursorColumn() const;
  bool CursorVisible() const;

  // Any tmux format of the pane, e.g. "#{alternate_on}", "#{mouse_any_flag}".
  std::string Format(std::string_view format) const;
  // Resizes the window.
  void Resize(int width, int height) const;
  // The program's process id (for signals): the command's shell, or the program it execs.
  int ProgramPid() const;

 private:
  std::string Tmux(const std::vector<std::string>& args) const;

  std::string server_;
  std::string config_;
  std::string status_file_;
  std::string pid_file_;
  std::string bells_file_;
  int width_ = 80;
};

}  // namespace zmt_test
