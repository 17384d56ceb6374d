#pragma once
#include <string>
#include <string_view>

namespace lister {

// D: asks for LPT1, LPT2 or LPT3 and prints the whole file there.
void ChoosePrinter();
void PrintFile(const std::string& printer_name);

// The printing box with its two texts; drawn at the start of a print and before each retry.
void ShowPrintProgressBox();

// "00001:00250": the line about to be printed and the total, 5 digits each.
std::string PrintProgressText(int line, int total);

// The handler of every failure while a print runs: names the failure with the port in it,
// then retries (returns) or abandons the print (throws dos::AbandonProcedure).
void PrinterErrorHandler(int number, std::string_view printer_name);

}  // namespace lister
