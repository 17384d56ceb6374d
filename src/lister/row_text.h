#pragma once
// The text of one page row, built from a line of the shown file while it is read in pieces.
#include <cstddef>
#include <string>
#include <string_view>

#include "dos/files.h"

namespace lister {

inline constexpr std::size_t kRowTextLength = 256;

// TAB becomes 8 blanks, LF and VT one blank, other control characters are dropped. Once the
// row holds 256 characters the rest of the line cannot show, so the read stops there.
class RowTextBuilder : public dos::LineConsumer {
 public:
  void Start() override;
  bool Take(std::string_view piece) override;

  // The row cut or padded with blanks to exactly 256 characters.
  const std::string& Complete();

 private:
  std::string text_;
};

}  // namespace lister
