#pragma once
// The screen above the interactive command interpreter.

namespace launcher {

// Title on row 1, hint on row 3, both centred; leaves the cursor at row 7, column 1, where the
// interpreter shows its prompt.
void ShowShellBanner();

// The column from which a text of `length` characters stands centred on the 80 columns, a half
// rounded to the even neighbour.
int CentredColumn(int length);

}  // namespace launcher
