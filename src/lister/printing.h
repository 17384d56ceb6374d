#pragma once
#include <string>

namespace lister {

// D: asks for LPT1, LPT2 or LPT3 and prints the whole file there.
void ChoosePrinter();
void PrintFile(const std::string& printer_name);

}  // namespace lister
