#include "code_texts.h"

#include <cctype>
#include <cstdint>
#include <map>
#include <sstream>
#include <vector>

#include "dos/codepage437.h"
#include "manual_pages.h"
#include "text_scan.h"

namespace man_test {
namespace {

namespace fs = std::filesystem;

// A string literal's bytes as the screen shows them: \x escapes are code page 437 glyphs.
std::string Decoded(const std::string& literal) {
  std::string text;
  for (std::size_t at = 0; at < literal.size(); ++at) {
    if (literal[at] != '\\') {
      text += literal[at];
      continue;
    }
    const char escape = literal[++at];
    if (escape == 'x') {
      const auto byte =
          static_cast<std::uint8_t>(std::stoi(literal.substr(at + 1, 2), nullptr, 16));
      dos::AppendUtf8(text, dos::Cp437Glyph(byte));
      at += 2;
    } else if (escape == 'u') {
      dos::AppendUtf8(text,
                      static_cast<char32_t>(std::stoi(literal.substr(at + 1, 4), nullptr, 16)));
      at += 4;
    } else if (escape == 'n' || escape == 'r' || escape == 't') {
      text += '\n';
    } else {
      text += escape;
    }
  }
  return text;
}

// A to Z either case, or a Latin letter such as ä or ß (UTF-8 lead bytes C3 to C9); frame
// characters and arrows are no letters.
bool HasLetter(const std::string& text) {
  for (const char byte : text) {
    const auto c = static_cast<unsigned char>(byte);
    if (std::isalpha(c) || (c >= 0xC3 && c <= 0xC9)) return true;
  }
  return false;
}

// What a user reads or sets: a piece of text that holds a letter and a blank (a message), or
// that is a name in capitals (a file, a variable, a word of a job file).
void AddUserText(std::set<std::string>& texts, std::string piece) {
  static const std::set<std::string> kNoText = {"QXYJVPZKFWBOMGCLUHDTARSINE"};
  piece = Replaced(Collapsed(piece), "^ | $", "");
  const bool message = HasLetter(piece) && piece.find(' ') != std::string::npos;
  if ((message || WhollyMatches(piece, "[A-Z][A-Z0-9_.]{2,}")) && !kNoText.contains(piece)) {
    texts.insert(piece);
  }
}

}  // namespace

std::set<std::string> UserTexts(std::span<const dos::Cp437Text> table) {
  std::set<std::string> texts;
  for (const dos::Cp437Text text : table) {
    std::string shown;
    for (const char byte : text.bytes()) {
      dos::AppendUtf8(shown, dos::Cp437Glyph(static_cast<std::uint8_t>(byte)));
    }
    AddUserText(texts, shown);
  }
  return texts;
}

std::set<std::string> UserTexts(const fs::path& file) {
  std::set<std::string> texts;
  for (const auto& literal : Matches(Code(file), "\"((?:[^\"\\\\\n]|\\\\.)*)\"")) {
    const std::string& raw = literal[1];
    if (raw.find("\\x1B[") != std::string::npos) continue;  // a terminal's control sequence
    std::istringstream pieces(Replaced(Decoded(raw), "%[-0-9.]*[sd]", "\n"));
    for (std::string piece; std::getline(pieces, piece);) AddUserText(texts, piece);
  }
  return texts;
}

std::set<int> KeysOfTheLister() {
  std::map<std::string, int> named;
  for (const auto& constant :
       Matches(ReadFile(kSource / "src/console/key_codes.h"), "\\b(k[A-Z]\\w*) = (\\d+)")) {
    named[constant[1]] = std::stoi(constant[2]);
  }
  std::vector<fs::path> files = Sources("lister");
  files.push_back(kSource / "src/console/line_editor.cpp");
  std::set<int> keys;
  for (const fs::path& file : files) {
    const std::string code = Code(file);
    for (const auto& identifier : Matches(code, "\\bk[A-Z]\\w*")) {
      if (const auto found = named.find(identifier[0]); found != named.end())
        keys.insert(found->second);
    }
    for (const auto& character : Matches(code, "(?:case |== |, )'([0-9A-Za-z])'")) {
      keys.insert(character[1][0]);
    }
  }
  return keys;
}

std::set<std::string> ClickZonesOfTheLister() {
  std::set<std::string> ranges;
  for (const fs::path& file : Sources("lister")) {
    for (const auto& zone :
         Matches(Code(file), "\\{\\s*(\\d+)\\s*,\\s*(\\d+)\\s*,\\s*[^,{}]+\\}")) {
      ranges.insert(zone[1] + "\u2013" + zone[2]);
    }
  }
  return ranges;
}

}  // namespace man_test
