/*
 * Checks the text helpers: UTF-8 and other encodings, splitting and trimming, and numbers. They
 * are plain functions without shared state. Bad bytes come out as U+FFFD and bad numbers as an
 * empty optional or 0, so callers get a result for damaged input too.
 */
#include "korvo/desktop/text.h"

#include <gmock/gmock.h>

#include <climits>

using testing::ElementsAre;

TEST(Text, AcceptsOnlyWellFormedUtf8) {
  for (const char* text : {"", "plain", "é里程😀"}) EXPECT_TRUE(kdutIsUtf8(text)) << text;
  // A stray tail, a cut character, an overlong form, a surrogate, a number beyond Unicode.
  for (const char* bytes : {"\x80", "\xE9\x87", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"})
    EXPECT_FALSE(kdutIsUtf8(bytes));
  // The byte E9 announces two more that do not follow. It becomes one mark, and the z after it is
  // kept.
  EXPECT_EQ(kdutCodePoints("é里\xE9z😀"), U"é里\uFFFDz😀");

  std::string text;
  for (const char32_t codePoint : {U'a', U'é', U'里', U'😀', char32_t{0xD800}}) kdutAppendUtf8(text, codePoint);
  EXPECT_EQ(text, "aé里😀\uFFFD");
}

TEST(Text, ConvertsEncodingsAndMarksWhatCannotBe) {
  EXPECT_EQ(kdutToUtf8("K\xC0\xEF\xFF\xB3\xCC\xB3", "GBK"), "K里\uFFFD程\uFFFD");
  EXPECT_EQ(kdutFromUtf8("里😀程", "GBK"), "\xC0\xEF?\xB3\xCC");
  EXPECT_EQ(kdutToUtf8("a\xC0", "no such encoding"), "a\uFFFD");
  EXPECT_EQ(kdutDecodeText("\xEF\xBB\xBF里程"), "里程");
  EXPECT_EQ(kdutDecodeText("\xC0\xEF\xB3\xCC"), "里程");

  const std::string longText = kdutReplaceAll(std::string(5000, 'x'), "x", "程");
  EXPECT_EQ(kdutToUtf8(kdutFromUtf8(longText, "GB18030"), "GB18030"), longText);
}

TEST(Text, DecodesALongFileAsItsLinesOneByOne) {
  // Lines of every length around the stretches in which a long file is decoded, with a bad byte at either end of some.
  std::string bytes, expected;
  for (int line = 0; bytes.size() < 3'000'000; ++line) {
    const bool bad = line % 7 == 0;
    const std::string text = kdutReplaceAll(std::string(line % 500, 'x'), "x", "里程");
    // 0x81 opens a two-byte character, but a line end cannot be its second byte. One mark must
    // come out, and the line end must survive.
    bytes += (bad ? "\xFF" : "") + kdutFromUtf8(text, "GB18030") + (bad ? "\x81" : "") + "\n";
    expected += (bad ? "\uFFFD" : "") + text + (bad ? "\uFFFD" : "") + "\n";
  }
  EXPECT_TRUE(kdutDecodeText(bytes) == expected);
  // Two bytes off the end are the line end and half of the last character, which in UTF-8 is 1 + 3
  // = 4 bytes. The half left behind gives one mark.
  EXPECT_TRUE(kdutDecodeText(bytes.substr(0, bytes.size() - 2)) == expected.substr(0, expected.size() - 4) + "\uFFFD");
}

TEST(Text, SplitsTrimsAndReplaces) {
  EXPECT_THAT(kdutSplitLines("a\r\n\nb\n"), ElementsAre("a", "", "b"));
  EXPECT_THAT(kdutSplitLines("a"), ElementsAre("a"));
  EXPECT_EQ(kdutTrim(" \ta b\r\n"), "a b");
  EXPECT_EQ(kdutTrim("  "), "");
  EXPECT_EQ(kdutReplaceAll("aXbX", "X", "XX"), "aXXbXX");
  // An empty pattern would match everywhere, so the text is left as it is.
  EXPECT_EQ(kdutReplaceAll("ab", "", "X"), "ab");
  EXPECT_TRUE(kdutEqualNoCase("Layer线", "LAYER线"));
  EXPECT_FALSE(kdutEqualNoCase("Layer", "Layer1"));
}

TEST(Text, ReadsAndPrintsNumbers) {
  const struct {
    const char* text;
    std::optional<double> real;
    std::optional<int> whole;
    double leadingReal;
    int leadingWhole;
  } cases[] = {{" +12 ", 12, 12, 12, 12}, {"-.5e1", -5, {}, -5, 0},
               {"3abc", {}, {}, 3, 3},    {"1,5", {}, {}, 1, 1},
               {"", {}, {}, 0, 0},        {"+-1", {}, {}, 0, 0},
               {"nan", {}, {}, 0, 0},     {"-inf", {}, {}, 0, 0},
               {"1e999", {}, {}, 0, 1},   {"-3000000000", -3e9, {}, -3e9, INT_MIN}};
  // The parse functions want the whole text to be a number; the leading ones take what they can
  // from its start and give 0 if there is nothing. For "1e999" the real is out of range and gives
  // 0, while the whole number stops at the 1. -3000000000 is held at INT_MIN.
  for (const auto& [text, real, whole, leadingReal, leadingWhole] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(kdutParseReal(text), real);
    EXPECT_EQ(kdutParseInt(text), whole);
    EXPECT_EQ(kdutLeadingReal(text), leadingReal);
    EXPECT_EQ(kdutLeadingInt(text), leadingWhole);
  }
  EXPECT_EQ(kdutFormatReal(39512345.6789), "39512345.6789");
  EXPECT_EQ(kdutFormatReal(1e-7), "0.0000001");
  EXPECT_EQ(kdutFormatReal(-0.0), "0");
  for (const double extreme : {-1.7e308, -2.2250738585072014e-308})
    EXPECT_EQ(kdutParseReal(kdutFormatReal(extreme)), extreme);
}
