#include <gtest/gtest.h>

#include <string>

#include "dos/codepage437.h"

namespace {

TEST(CodePage437Test, GlyphsOfTheBytesThatMatterOnScreen) {
  struct Case {
    int byte;
    char32_t glyph;
  } cases[] = {
      {0, U' '},   {1, U'☺'},   {24, U'↑'},  {25, U'↓'},  {26, U'→'},
      {27, U'←'},  {65, U'A'},  {127, U'⌂'}, {128, U'Ç'}, {132, U'ä'},
      {148, U'ö'}, {154, U'Ü'}, {179, U'│'}, {196, U'─'}, {201, U'╔'},
      {219, U'█'}, {225, U'ß'}, {249, U'∙'}, {250, U'·'}, {255, U'\u00A0'},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.byte);
    EXPECT_EQ(dos::Cp437Glyph(static_cast<std::uint8_t>(test.byte)), test.glyph);
  }
}

TEST(CodePage437Test, EveryByteComesBackFromItsUtf8Form) {
  for (int byte = 1; byte < 256; ++byte) {
    const std::string cp437(1, static_cast<char>(byte));
    EXPECT_EQ(dos::Cp437(dos::Utf8(cp437)), cp437) << byte;
  }
}

TEST(CodePage437Test, ConvertsTextsBothWays) {
  EXPECT_EQ(dos::Cp437("Größe: 5 €"),
            "Gr\x94\xe1"
            "e: 5 ?");  // no euro sign in 437
  EXPECT_EQ(dos::Utf8("Gr\x94\xe1"
                      "e\r\n"),
            "Größe\r\n");  // control bytes stay
  EXPECT_EQ(dos::Cp437("Lade Datei..."), "Lade Datei...");
  EXPECT_EQ(dos::Cp437("╔═╗☺"), "\xc9\xcd\xbb\x01");
  // Bytes that are not UTF-8 are taken as code page 437 already.
  EXPECT_EQ(dos::Cp437("\x84hnlich \xe1"), "\x84hnlich \xe1");
  EXPECT_EQ(dos::Cp437("\xc3"), "\xc3");  // a sequence cut short
}

// Only the shortest form is a character: other byte runs must not stand for NUL, "/" or a
// letter, so they stay the bytes they are.
TEST(CodePage437Test, OverlongFormsAndSurrogatesStayBytes) {
  EXPECT_EQ(dos::Cp437("a\xc0\x80"), "a\xc0\x80");        // NUL in two bytes
  EXPECT_EQ(dos::Cp437("\xc0\xaf"), "\xc0\xaf");          // "/" in two bytes
  EXPECT_EQ(dos::Cp437("\xc1\x81"), "\xc1\x81");          // "A" in two bytes
  EXPECT_EQ(dos::Cp437("\xe0\x80\xaf"), "\xe0\x80\xaf");  // "/" in three bytes
  EXPECT_EQ(dos::Cp437("\xf0\x80\x80\xaf"), "\xf0\x80\x80\xaf");
  EXPECT_EQ(dos::Cp437("\xed\xa0\x80"), "\xed\xa0\x80");          // a surrogate
  EXPECT_EQ(dos::Cp437("\xf4\x90\x80\x80"), "\xf4\x90\x80\x80");  // beyond Unicode
  EXPECT_EQ(dos::Cp437("\xc2\xa7\xe2\x86\x92"), "\x15\x1a");      // § and → are valid
}

TEST(CodePage437Test, UnicodeToCodePage437) {
  EXPECT_EQ(dos::Cp437FromUnicode(U'a'), 'a');
  EXPECT_EQ(dos::Cp437FromUnicode(U'Ä'), 142);
  EXPECT_EQ(dos::Cp437FromUnicode(U'♪'), 13);
  EXPECT_EQ(dos::Cp437FromUnicode(U'€'), std::nullopt);
}

}  // namespace
