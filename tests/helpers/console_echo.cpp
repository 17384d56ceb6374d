// Draws a few cells in colours and shows every key code and mouse state it receives, for
// the end-to-end tests of the console in a real terminal.
//   console_echo [inplace|job]   (inplace: first records "stty -g" in the file "untouched";
//   job: runs in a process group of its own in the foreground, as a job-control shell starts
//   a job, so that a stop signal can stop it)
// Keys: Ctrl+Q ends, "b" rings the bell, "c" shows the cursor at row 10, column 10, "h" hides
// it, "w" works for a second without polling, "p" polls between pieces of work until ESC and
// shows how many polls it made, "r" runs "stty -g > handed_over" through the interpreter.
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>

#include "console/keyboard.h"
#include "console/mouse.h"
#include "console/screen.h"
#include "dos/activity.h"
#include "dos/codepage437.h"
#include "dos/failure.h"
#include "dos/processes.h"
#include "terminal/terminal.h"

namespace {

void At(int row, int column, int foreground, int background, std::string_view cp437) {
  console::MoveCursor(row, column);
  console::SetColours(foreground, background);
  console::WriteText(dos::Cp437Text::FromBytes(cp437));
}

void DrawSamples() {
  console::SetColours(7, 0);
  console::ClearScreen();
  At(1, 1, 14, 1, "A");
  At(1, 2, 4, 7, "B");
  At(1, 3, 20, 0, "C");   // blinking red
  At(1, 4, 15, 15, "D");  // background 15 shows as 7
  At(1, 5, 7, 0, dos::Cp437("\u2502\u00e4\u2219\u2191"));
  At(2, 1, 7, 0, "Bereit");
  At(25, 1, 0, 3, std::string(79, '=') + "|");  // a full row 25 must not scroll
}

void ShowLine(int row, const std::string& text) {
  At(row, 1, 7, 0, text + std::string(80 - text.size(), ' '));
}

void Work() {
  ShowLine(8, "Arbeit");
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (std::chrono::steady_clock::now() < end) dos::NoteLongWork();
  ShowLine(8, "fertig");
}

void PollWhileWorking() {
  ShowLine(8, "Abfrage");
  long polls = 0;
  std::int16_t key = 0, left = 0, right = 0, x = 0, y = 0;
  do {
    dos::NoteWork();
    console::ReadKeyCode(key);
    console::MouseStatus(left, right, x, y);
    ++polls;
  } while (key != 27);
  ShowLine(8, "Abfragen: " + std::to_string(polls) + " ");
}

void Echo() {
  console::SelectTextMode();
  console::SetTextWindow();
  DrawSamples();
  console::MouseReset();
  console::MouseShow();
  std::deque<int> keys;
  std::int16_t left = 0, right = 0, x = 0, y = 0;
  int presses = 0;
  bool was_down = false;
  std::string mouse_line;
  for (;;) {
    std::int16_t key = 0;
    console::ReadKeyCode(key);
    if (key == 17) return;
    if (key != 0) {
      keys.push_back(key);
      if (keys.size() > 10) keys.pop_front();
      std::string line = "K:";
      for (int k : keys) line += " " + std::to_string(k);
      ShowLine(5, line);
      if (key == 'b') console::Beep();
      if (key == 'c') console::MoveCursor(10, 10, 1);
      if (key == 'h') console::MoveCursor(10, 10, 0);
      if (key == 'w') Work();
      if (key == 'p') PollWhileWorking();
      if (key == 'r') dos::RunCommand("stty -g > handed_over");
    }
    console::MouseStatus(left, right, x, y);
    if (left == 1 && !was_down) ++presses;
    was_down = left == 1;
    const std::string line = "M: " + std::to_string(left) + " " + std::to_string(right) + " " +
                             std::to_string(x) + " " + std::to_string(y) + " P" +
                             std::to_string(presses) + " V" +
                             std::to_string(console::MousePresent());
    // Unchanged lines are not redrawn, so that the loop stays idle between events.
    if (line != mouse_line) ShowLine(6, line);
    mouse_line = line;
  }
}

}  // namespace

void BecomeForegroundJob() {
  setpgid(0, 0);
  std::signal(SIGTTOU, SIG_IGN);  // a background group may not take the terminal otherwise
  tcsetpgrp(STDIN_FILENO, getpgrp());
  std::signal(SIGTTOU, SIG_DFL);
}

int main(int argc, char** argv) {
  const bool in_place = argc > 1 && std::string_view(argv[1]) == "inplace";
  if (argc > 1 && std::string_view(argv[1]) == "job") BecomeForegroundJob();
  std::string problem;
  const auto style =
      in_place ? console::TerminalStyle::InPlace : console::TerminalStyle::FullScreen;
  if (!console::OpenTerminal(style, problem)) {
    std::fprintf(stderr, "console_echo: %s\n", problem.c_str());
    return 2;
  }
  // Before the first console call the terminal must be as the shell left it.
  if (in_place && std::system("stty -g > untouched") != 0) return 3;
  return dos::RunProgram(Echo, console::CloseTerminal);
}
