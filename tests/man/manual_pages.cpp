/*
 * Supplies both sides of a comparison: pages rendered to one long line of text through a shell
 * pipeline, and source files stripped down to the code worth scanning.
 */
#include "manual_pages.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "text_scan.h"

namespace man_test {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The exit status is dropped, so a command that fails silently and a pipe that cannot open both
// give an empty string.
std::string Output(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.append(buffer, n);
  pclose(pipe);
  return output;
}

std::string Groff(const std::string& page, const std::string& options) {
  return "groff -k -t -ww -man -Tutf8 " + options + " '" + (kSource / "man" / page).string() + "'";
}

std::string Collapsed(const std::string& text) { return Replaced(text, "\\s+", " "); }

std::string Rendered(const std::string& page) {
  // The -P options reach the terminal driver and turn off overstriking and underlining, which
  // would otherwise split words with backspaces.
  return Collapsed(Output(Groff(page, "-rLL=4000n -P-cbou") + " 2>/dev/null"));
}

std::vector<fs::path> Sources(const std::string& area) {
  std::vector<fs::path> files;
  // The iterator does not descend, so a subdirectory needs its own call.
  for (const auto& entry : fs::directory_iterator(kSource / "src" / area)) {
    const auto extension = entry.path().extension();
    if (entry.path().filename() == "texts.h") continue;
    if (extension == ".cpp" || extension == ".h") files.push_back(entry.path());
  }
  return files;
}

std::string Code(const fs::path& file) {
  std::string code = ReadFile(file);
  if (const auto usage = code.find("kUsage[] ="); usage != std::string::npos) {
    code.erase(usage, code.find("\";", usage) - usage);
  }
  return Replaced(code, "//[^\n]*|/\\*[\\s\\S]*?\\*/", "");
}

}  // namespace man_test
