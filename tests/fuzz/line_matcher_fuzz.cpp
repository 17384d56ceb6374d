// The search matcher against a plain search (std::string::find over the whole line, a to z
// folded): whether the text is found, and that the read stops at the piece where the first
// match ends, for any cut of the line into pieces; a retried line starts afresh.
//
// Header: [0] the length of the text (its bytes come first, the line's after them), [1] the
// length of the pieces (0: the line whole), [2] how often the line repeats (0: once; a
// crafted line grows long this way), [3] a partial line taken before Start() (0: none).
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "lister/line_matcher.h"

namespace {

std::string PlainUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// Pieces never hold NUL: the line reading drops it.
std::string WithoutNul(std::string_view bytes) {
  std::string kept;
  for (const char c : bytes) {
    if (c != '\0') kept += c;
  }
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const zmt_fuzz::FuzzInput input(data, size, 4);
  const std::string_view rest = input.rest();
  const std::size_t text_length = std::min<std::size_t>(input.Choice(0), rest.size());
  const std::string typed = WithoutNul(rest.substr(0, text_length));
  std::string line;
  for (int copy = 0; copy <= input.Choice(2); ++copy) line += WithoutNul(rest.substr(text_length));

  const std::string text = lister::UpperCase(typed);
  if (text != PlainUpper(typed)) zmt_fuzz::Broken("another upper case", typed);
  // Where the first match ends; the empty text is found in the first character.
  const std::size_t at = PlainUpper(line).find(text);
  const bool expected = at != std::string::npos && !line.empty();
  const std::size_t match_end = at + std::max<std::size_t>(text.size(), 1);

  lister::LineMatcher matcher(text);
  if (input.Choice(3) != 0) {
    matcher.Start();
    matcher.Take(std::string(input.Choice(3), text.empty() ? 'x' : text[0]));
  }
  matcher.Start();
  const std::size_t length =
      input.Choice(1) == 0 ? std::max<std::size_t>(line.size(), 1) : input.Choice(1);
  bool stopped = false;
  for (std::size_t start = 0; start < line.size() && !stopped; start += length) {
    const std::string_view piece = std::string_view(line).substr(start, length);
    stopped = !matcher.Take(piece);
    const bool ends_here = expected && match_end <= start + piece.size();
    if (stopped != ends_here)
      zmt_fuzz::Broken("stopped where no match ends, or not", text + "|" + line);
  }
  if (matcher.Found() != expected)
    zmt_fuzz::Broken("found is not as the plain search", text + "|" + line);
  return 0;
}
