// The manual pages and the program sources as the manual pages' tests read them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace man_test {

inline const std::filesystem::path kSource = ZMT_SOURCE_DIR;

// Below man/.
inline const std::vector<std::string> kPages = {"zmt_list.1", "de/zmt_list.1", "zmt_prgm.1",
                                                "de/zmt_prgm.1"};

std::string ReadFile(const std::filesystem::path& path);

// Standard output of a shell command.
std::string Output(const std::string& command);

std::string Groff(const std::string& page, const std::string& options);

// Runs of white space as one blank, so that a text is found however the page lays it out.
std::string Collapsed(const std::string& text);

// The page as text on lines long enough that nothing is broken or hyphenated.
std::string Rendered(const std::string& page);

// A program's table of texts is read as the program holds it, not from its source.
std::vector<std::filesystem::path> Sources(const std::string& area);

// The code without comments and without the usage text that --help prints.
std::string Code(const std::filesystem::path& file);

}  // namespace man_test
