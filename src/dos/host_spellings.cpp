/*
 * Keeps a table in the shared state from code page 437 texts to what the host meant by them.
 * FromHost and DirectoryTextFor add entries as they hand texts out; HostSpelling later looks a
 * name up there, and FullName passes its answer to CanonicalName. A name finds a spelling only if
 * its text was handed out earlier.
 */
#include "dos/host_spellings.h"

#include "dos/codepage437.h"
#include "dos/dos_names.h"
#include "dos/dos_state.h"
#include "dos/drives.h"
#include "dos/failure.h"

namespace dos {
namespace {

std::map<std::string, Spelling, std::less<>>& Remembered() { return State().kept.spellings; }

// True when `name` starts with `text` and the text ends there at a component's end.
bool StartsWith(std::string_view name, std::string_view text) {
  if (!name.starts_with(text)) return false;
  // A text "C:\A" fits "C:\A" and "C:\A\X" but not "C:\AB"; a text that itself ends in a separator
  // fits whatever follows it.
  return name.size() == text.size() || IsSeparator(text.back()) || IsSeparator(name[text.size()]);
}

bool ReadsAs(const std::string& text, const DosName& directory) {
  try {
    // Goes past the remembered texts, since the question is whether the plain text alone leads
    // back.
    return CanonicalName({Utf8(text), std::nullopt}, Drives()) == directory;
  } catch (const Failure&) {
    return false;
  }
}

}  // namespace

std::string FromHost(std::string_view host_text) {
  std::string text = Cp437(host_text);
  if (Utf8(text) != host_text) Remembered()[text] = {std::string(host_text), std::nullopt};
  return text;
}

std::string DirectoryTextFor(const DosName& directory) {
  std::string text = DirectoryText(directory);
  if (!ReadsAs(text, directory)) Remembered()[text] = {std::string(), directory};
  return text;
}

SpelledName HostSpelling(std::string_view dos_name) {
  const std::pair<const std::string, Spelling>* found = nullptr;
  for (const auto& entry : Remembered()) {
    if ((!found || entry.first.size() > found->first.size()) && StartsWith(dos_name, entry.first)) {
      found = &entry;
    }
  }
  if (!found) return {Utf8(dos_name), std::nullopt};
  const std::string rest = Utf8(dos_name.substr(found->first.size()));
  const Spelling& spelling = found->second;
  if (spelling.directory) return {rest, spelling.directory};
  return {spelling.host_text + rest, std::nullopt};
}

DosName FullName(std::string_view dos_name, bool wildcards) {
  return CanonicalName(HostSpelling(dos_name), Drives(), wildcards);
}

}  // namespace dos
