#pragma once
#include <string_view>

namespace lister {

// The handler of every failure while a print runs: names the failure with the port in it,
// then retries (returns) or abandons the print (throws dos::AbandonProcedure).
void PrinterErrorHandler(int number, std::string_view printer_name);

}  // namespace lister
