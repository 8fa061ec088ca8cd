/*
 * Checks htmlColorToColor: up to six hex digits are read as RRGGBB and stored reversed as
 * 0x00BBGGRR, so "ABCD" gives 0x0000CDAB; characters after the sixth are ignored, and empty text
 * or a non-hex character among the first six gives 0x00CECECE.
 */
#include "client/core/colors.h"

#include <gtest/gtest.h>

namespace {

// --- Colours

TEST(HtmlColorTest, TextToColourValue) {
  struct Case {
    const char* text;
    std::uint32_t color;
  };
  const Case cases[] = {
      {"FF8000", 0x000080FF},   {"cecece", 0x00CECECE}, {"ABCD", 0x0000CDAB},
      {"12345G", 0x00CECECE},   {"", 0x00CECECE},       {"0000FF", 0x00FF0000},
      {"FF8000zz", 0x000080FF}, {"A", 0x0000000A},      {"12 456", 0x00CECECE},
      {"-12345", 0x00CECECE},   {"$FF000", 0x00CECECE}, {"aBcDeF", 0x00EFCDAB},
  };
  for (const Case& c : cases)
    EXPECT_EQ(htmlColorToColor(c.text), c.color) << '"' << c.text << '"';
}

} // namespace
