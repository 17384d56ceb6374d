// The manual pages as their readers get them: man renders them without a warning, and they
// name every message text, environment variable, key and click zone that the programs' code
// uses, so that they cannot fall behind it.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "console/screen.h"
#include "dos/codepage437.h"
#include "launcher/texts.h"
#include "lister/page_view.h"
#include "lister/texts.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = ZMT_SOURCE_DIR;

// Below man/.
const std::string kPages[] = {"zmt_list.1", "de/zmt_list.1", "zmt_prgm.1", "de/zmt_prgm.1"};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Standard output of a shell command.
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

// Runs of white space as one blank, so that a text is found however the page lays it out.
std::string Collapsed(const std::string& text) {
  return std::regex_replace(text, std::regex("\\s+"), " ");
}

// The page as text on lines long enough that nothing is broken or hyphenated.
std::string Rendered(const std::string& page) {
  return Collapsed(Output(Groff(page, "-rLL=4000n -P-cbou") + " 2>/dev/null"));
}

// A program's table of texts is read as the program holds it, not from its source.
std::vector<fs::path> Sources(const std::string& area) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kSource / "src" / area)) {
    const auto extension = entry.path().extension();
    if (entry.path().filename() == "texts.h") continue;
    if (extension == ".cpp" || extension == ".h") files.push_back(entry.path());
  }
  return files;
}

// The code without comments and without the usage text that --help prints.
std::string Code(const fs::path& file) {
  std::string code = ReadFile(file);
  if (const auto usage = code.find("kUsage[] ="); usage != std::string::npos) {
    code.erase(usage, code.find("\";", usage) - usage);
  }
  return std::regex_replace(code, std::regex("//[^\n]*|/\\*[\\s\\S]*?\\*/"), "");
}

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
  for (unsigned char c : text) {
    if (std::isalpha(c) || (c >= 0xC3 && c <= 0xC9)) return true;
  }
  return false;
}

// What a user reads or sets: a piece of text that holds a letter and a blank (a message), or
// that is a name in capitals (a file, a variable, a word of a job file).
void AddUserText(std::set<std::string>& texts, std::string piece) {
  static const std::regex name("[A-Z][A-Z0-9_.]{2,}");
  static const std::set<std::string> kNoText = {"QXYJVPZKFWBOMGCLUHDTARSINE"};
  piece = std::regex_replace(Collapsed(piece), std::regex("^ | $"), "");
  const bool message = HasLetter(piece) && piece.find(' ') != std::string::npos;
  if ((message || std::regex_match(piece, name)) && !kNoText.contains(piece)) texts.insert(piece);
}

// The user texts of a program's table, as the screen shows them.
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

// The user texts of every string literal of a file, in pieces between printf conversions and
// line ends.
std::set<std::string> UserTexts(const fs::path& file) {
  static const std::regex literal("\"((?:[^\"\\\\\n]|\\\\.)*)\"");
  std::set<std::string> texts;
  const std::string code = Code(file);
  for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it) {
    const std::string raw = (*it)[1];
    if (raw.find("\\x1B[") != std::string::npos) continue;  // a terminal's control sequence
    const std::string text = std::regex_replace(Decoded(raw), std::regex("%[-0-9.]*[sd]"), "\n");
    std::istringstream pieces(text);
    for (std::string piece; std::getline(pieces, piece);) AddUserText(texts, piece);
  }
  return texts;
}

// groff as the lint; man as the reader runs it, in a UTF-8 locale and in plain ASCII.
TEST(ManualPages, RenderWithoutWarnings) {
  for (const std::string& page : kPages) {
    EXPECT_EQ(Output(Groff(page, "-z") + " 2>&1"), "") << page;
    EXPECT_EQ(Output(Groff(page, "") + " 2>&1 >/dev/null"), "") << page;
    for (const char* locale : {"C.UTF-8", "C"}) {
      EXPECT_EQ(Output("LC_ALL=" + std::string(locale) + " man --warnings=w -l '" +
                       (kSource / "man" / page).string() + "' 2>&1 >/dev/null"),
                "")
          << page << " in " << locale;
    }
  }
}

// Texts of a program's own code belong in its pages; those of the shared layers in one
// program's pages at least, in both languages.
TEST(ManualPages, NameEveryTextAndVariableOfTheCode) {
  std::map<std::string, std::string> rendered;
  for (const std::string& page : kPages) rendered[page] = Rendered(page);
  const auto in_page = [&](const std::string& path, const std::string& text) {
    return rendered[path].find(text) != std::string::npos;
  };
  for (const auto& [table, program] :
       std::vector<std::pair<std::span<const dos::Cp437Text>, std::string>>{
           {lister::text::kAll, "zmt_list"}, {launcher::text::kAll, "zmt_prgm"}}) {
    for (const std::string& text : UserTexts(table)) {
      for (const char* language : {"", "de/"}) {
        EXPECT_TRUE(in_page(std::string(language) + program + ".1", text))
            << "\"" << text << "\" of the texts of " << program << " is missing from the "
            << (*language ? "German" : "English") << " manual page";
      }
    }
  }
  for (const auto& [area, program] :
       std::vector<std::pair<std::string, std::string>>{{"lister", "zmt_list"},
                                                        {"launcher", "zmt_prgm"},
                                                        {"console", ""},
                                                        {"console/input", ""},
                                                        {"terminal", ""},
                                                        {"dos", ""},
                                                        {"suite", ""}}) {
    for (const fs::path& file : Sources(area)) {
      for (const std::string& text : UserTexts(file)) {
        for (const char* language : {"", "de/"}) {
          const bool found = program.empty()
                                 ? in_page(std::string(language) + "zmt_list.1", text) ||
                                       in_page(std::string(language) + "zmt_prgm.1", text)
                                 : in_page(std::string(language) + program + ".1", text);
          EXPECT_TRUE(found) << "\"" << text << "\" of " << file.filename().string()
                             << " is missing from the " << (*language ? "German" : "English")
                             << " manual page";
        }
      }
    }
  }
}

// The key codes the lister reacts to: the key names of key_codes.h and the letters and
// digits it compares key codes with, in its own files and in the line editor's.
std::set<int> KeysOfTheCode() {
  std::map<std::string, int> named;
  const std::string table = ReadFile(kSource / "src/console/key_codes.h");
  static const std::regex constant("\\b(k[A-Z]\\w*) = (\\d+)");
  for (std::sregex_iterator it(table.begin(), table.end(), constant), end; it != end; ++it) {
    named[(*it)[1]] = std::stoi((*it)[2]);
  }
  std::vector<fs::path> files = Sources("lister");
  files.push_back(kSource / "src/console/line_editor.cpp");
  static const std::regex identifier("\\bk[A-Z]\\w*");
  static const std::regex character("(?:case |== |, )'([0-9A-Za-z])'");
  std::set<int> keys;
  for (const fs::path& file : files) {
    const std::string code = Code(file);
    for (std::sregex_iterator it(code.begin(), code.end(), identifier), end; it != end; ++it) {
      if (const auto found = named.find(it->str()); found != named.end())
        keys.insert(found->second);
    }
    for (std::sregex_iterator it(code.begin(), code.end(), character), end; it != end; ++it) {
      keys.insert((*it)[1].str()[0]);
    }
  }
  return keys;
}

// How the pages name the keys that send no letter or digit: English, German.
const std::map<int, std::pair<std::string, std::string>> kKeyNames = {
    {8, {"Backspace", "Rücktaste"}},
    {9, {"Tab", "Tab"}},
    {13, {"Enter", "Eingabe"}},
    {27, {"ESC", "ESC"}},
    {1015, {"Shift+Tab", "Umschalt+Tab"}},
    {1071, {"Home", "Pos1"}},
    {1072, {"Up", "↑"}},
    {1073, {"PgUp", "Bild↑"}},
    {1075, {"Left", "←"}},
    {1077, {"Right", "→"}},
    {1079, {"End", "Ende"}},
    {1080, {"Down", "↓"}},
    {1081, {"PgDn", "Bild↓"}},
    {1083, {"Del", "Entf"}},
};

// Each key stands in the lister's pages in bold, as the pages mark keys.
TEST(ManualPages, NameEveryKeyOfTheLister) {
  const std::string english = ReadFile(kSource / "man/zmt_list.1");
  const std::string german = ReadFile(kSource / "man/de/zmt_list.1");
  const std::set<int> keys = KeysOfTheCode();
  EXPECT_TRUE(keys.contains('J') && keys.contains(13)) << "the key scan found nothing";
  for (const int key : keys) {
    std::pair<std::string, std::string> names;
    if (key < 128 && std::isalnum(key)) {
      names = {std::string(1, static_cast<char>(key)), std::string(1, static_cast<char>(key))};
    } else if (const auto found = kKeyNames.find(key); found != kKeyNames.end()) {
      names = found->second;
    } else {
      ADD_FAILURE() << "key code " << key << " is used: describe the key in the pages and "
                    << "give its names here";
      continue;
    }
    EXPECT_NE(english.find("\\fB" + names.first + "\\fR"), std::string::npos) << names.first;
    EXPECT_NE(german.find("\\fB" + names.second + "\\fR"), std::string::npos) << names.second;
  }
}

// Every click zone of the lister's code, as "first–last" columns.
TEST(ManualPages, NameEveryClickZoneOfTheLister) {
  static const std::regex zone("\\{\\s*(\\d+)\\s*,\\s*(\\d+)\\s*,\\s*[^,{}]+\\}");
  std::set<std::string> ranges;
  for (const fs::path& file : Sources("lister")) {
    const std::string code = Code(file);
    for (std::sregex_iterator it(code.begin(), code.end(), zone), end; it != end; ++it) {
      ranges.insert((*it)[1].str() + "\u2013" + (*it)[2].str());
    }
  }
  EXPECT_TRUE(ranges.contains("60\u201365")) << "the zone scan found nothing";
  for (const char* path : {"zmt_list.1", "de/zmt_list.1"}) {
    const std::string page = Rendered(path);
    for (const std::string& range : ranges) {
      EXPECT_NE(page.find(" " + range + " "), std::string::npos) << path << ": " << range;
    }
  }
}

// The lister's pages give the README's recipe for a Linux text file (which
// tests/e2e/converted_text_test.cpp runs), the German one with German file names.
TEST(ManualPages, GiveTheReadmesRecipeForLinuxTextFiles) {
  std::smatch recipe;
  const std::string readme = ReadFile(kSource / "README.md");
  ASSERT_TRUE(std::regex_search(readme, recipe, std::regex("\n(iconv [^\n]*file\\.dos)\n")));
  const std::string english = recipe[1];
  const std::string german = std::regex_replace(english, std::regex("file\\."), "datei.");
  EXPECT_NE(Rendered("zmt_list.1").find(english), std::string::npos) << english;
  EXPECT_NE(Rendered("de/zmt_list.1").find(german), std::string::npos) << german;
}

// A newcomer reads in the README what the two commands install, as scripts/packages.sh lists it.
TEST(Readme, NamesEveryPackageTheCommandsInstall) {
  const std::string readme = ReadFile(kSource / "README.md");
  std::istringstream packages(Output("bash -c 'source \"" +
                                     (kSource / "scripts/packages.sh").string() +
                                     "\"; echo ${program_packages[@]} ${test_packages[@]}'"));
  int count = 0;
  for (std::string package; packages >> package; ++count) {
    EXPECT_NE(readme.find("`" + package + "`"), std::string::npos) << package;
  }
  EXPECT_GT(count, 0);
}

// man renders a page to the terminal's width and, where it pages, breaks it into pages; at no
// width of a wide terminal does a table or a line warn.
TEST(ManualPages, RenderWithoutWarningsAtEveryTerminalWidth) {
  for (const std::string& page : kPages) {
    const std::string widths = "$(seq 80 5 200)";
    EXPECT_EQ(Output("for width in " + widths + "; do " + Groff(page, "-z -rcR=0 -rLL=${width}n") +
                     " 2>&1; done"),
              "")
        << page;
  }
}

// What apropos finds: the NAME line as man-db's index reads it names what the lister is.
TEST(ManualPages, NameTheListerAsAViewerOfDosFiles) {
  for (const auto& [page, words] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"zmt_list.1", {"viewer", "pager", "DOS", "437"}},
           {"de/zmt_list.1", {"Betrachter", "Pager", "DOS", "437"}}}) {
    const std::string index = Output("lexgrog '" + (kSource / "man" / page).string() + "'");
    for (const std::string& word : words) {
      EXPECT_NE(index.find(word), std::string::npos)
          << page << " does not name " << word << ": " << index;
    }
  }
}

// Each page has the sections a reader looks for, in its own language.
TEST(ManualPages, HaveTheUsualSections) {
  const std::vector<std::string> english = {
      "NAME",        "SYNOPSIS",        "DESCRIPTION",        "OPTIONS",     "FILES",
      "ENVIRONMENT", "\"EXIT STATUS\"", "\"REPORTING BUGS\"", "\"SEE ALSO\""};
  const std::vector<std::string> german = {"BEZEICHNUNG",   "ÜBERSICHT",         "BESCHREIBUNG",
                                           "OPTIONEN",      "DATEIEN",           "UMGEBUNG",
                                           "EXIT\\-STATUS", "\"FEHLER MELDEN\"", "\"SIEHE AUCH\""};
  for (const std::string& page : kPages) {
    const std::string source = ReadFile(kSource / "man" / page);
    for (const std::string& section : page.starts_with("de/") ? german : english) {
      EXPECT_NE(source.find("\n.SH " + section + "\n"), std::string::npos)
          << page << " lacks " << section;
    }
  }
}

// The pages give the line length that the lister shows: the last column offset and the
// window's width.
TEST(ManualPages, GiveTheVisibleLineLengthOfTheLister) {
  const int visible = lister::kLastColumnOffset + console::kColumns - 1;
  for (const auto& [page, pattern] : std::vector<std::pair<std::string, std::string>>{
           {"zmt_list.1", "first (\\d+) characters of a line"},
           {"de/zmt_list.1", "ersten (\\d+) Zeichen einer Zeile"}}) {
    const std::string text = Rendered(page);
    std::smatch length;
    ASSERT_TRUE(std::regex_search(text, length, std::regex(pattern))) << page;
    EXPECT_EQ(std::stoi(length[1]), visible) << page;
  }
}

}  // namespace
