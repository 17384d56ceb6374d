#include "dos/cp437_text.h"

#include <gtest/gtest.h>

#include "dos/codepage437.h"

namespace {

using dos::operator""_cp437;

// The literals of the code are converted when it is compiled, as texts are at run time.
TEST(Cp437TextTest, LiteralsAreWhatTheRunTimeConversionMakes) {
  const struct {
    dos::Cp437Text literal;
    const char* utf8;
  } cases[] = {
      {"Zurück"_cp437, "Zurück"},
      {"umfaßt Datenträger"_cp437, "umfaßt Datenträger"},
      {"┌─╖│ ║╘═╝"_cp437, "┌─╖│ ║╘═╝"},
      {"[←] [→] [↑] [↓] ∙"_cp437, "[←] [→] [↑] [↓] ∙"},
      {""_cp437, ""},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(test.literal.bytes(), dos::Cp437(test.utf8)) << test.utf8;
  }
  static_assert("ä∙←"_cp437.bytes() == "\x84\xf9\x1b");
}

}  // namespace
