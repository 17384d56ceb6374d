// The row-text builder against a plain model of the row rules, for any cut of the line into
// pieces: the row, and that the read stops exactly once the row is full.
//
// Header: [0] the length of the pieces (0: the line whole), [1] a piece taken before Start()
// that must leave no trace (0: none).
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "lister/row_text.h"

namespace {

// TAB is eight blanks, LF and VT one, other bytes below 32 nothing; the row is cut or padded
// to 256 characters.
std::string ModelRow(std::string_view line, std::size_t& full_after) {
  std::string row;
  full_after = std::string_view::npos;
  for (std::size_t i = 0; i < line.size() && row.size() < lister::kRowTextLength; ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c == 9) {
      row.append(8, ' ');
    } else if (c == 10 || c == 11) {
      row += ' ';
    } else if (c >= 32) {
      row += static_cast<char>(c);
    }
    if (row.size() >= lister::kRowTextLength) full_after = i;
  }
  row.resize(lister::kRowTextLength, ' ');
  return row;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const zmt_fuzz::FuzzInput input(data, size, 2);
  const std::string_view line = input.rest();
  std::size_t full_after = 0;  // the byte that fills the row, or npos
  const std::string expected = ModelRow(line, full_after);

  lister::RowTextBuilder builder;
  if (input.Choice(1) != 0) {
    builder.Start();
    builder.Take(std::string(input.Choice(1), 'z'));
  }
  builder.Start();
  const std::size_t length = input.Choice(0) == 0 ? line.size() : input.Choice(0);
  bool stopped = false;
  for (std::size_t start = 0; start < line.size() && !stopped; start += length) {
    const std::string_view piece = line.substr(start, length);
    const bool fills = full_after != std::string_view::npos && full_after < start + piece.size();
    stopped = !builder.Take(piece);
    if (stopped != fills)
      zmt_fuzz::Broken("the read stops where the row is not full, or not", line);
  }
  if (builder.Complete() != expected) zmt_fuzz::Broken("another row", line);
  return 0;
}
