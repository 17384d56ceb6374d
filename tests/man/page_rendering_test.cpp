// The manual pages as their readers get them: man renders them without a warning, at every
// width, with the index line and the sections a reader looks for.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "manual_pages.h"

namespace man_test {
namespace {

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

}  // namespace
}  // namespace man_test
