#include "lister/printing.h"

namespace lister {

void ChoosePrinter() {}
void PrintFile(const std::string&) {}

}  // namespace lister
