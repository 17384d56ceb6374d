// The manual pages name every message text and environment variable that the programs' code
// uses, so that they cannot fall behind it.
#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "code_texts.h"
#include "launcher/texts.h"
#include "lister/texts.h"
#include "manual_pages.h"

namespace man_test {
namespace {

namespace fs = std::filesystem;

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

}  // namespace
}  // namespace man_test
