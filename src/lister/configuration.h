#pragma once
#include <cstdint>

namespace lister {

struct ColourScheme {
  std::int16_t text;   // foreground of the cleared screen
  std::int16_t alert;  // foreground of error messages
  std::int16_t back;   // background of the screen and the window
  std::int16_t bar;    // background of the banner line and the button row
};

// Reads lines 5 and 7 of ZEITOMAT.CFG in the home directory into ConfigValue5 / 7.
void ReadConfig();

// The colour or the monochrome scheme, by the values ReadConfig found.
ColourScheme Scheme();

}  // namespace lister
