#pragma once
#include <string>

namespace lister {

// The printing box with its two texts; drawn at the start of a print and before each retry.
void ShowPrintProgressBox();

// "00001:00250": the line about to be printed and the total, 5 digits each.
std::string PrintProgressText(int line, int total);

}  // namespace lister
