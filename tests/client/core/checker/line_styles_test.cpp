/*
 * Checks, for each line kind in the table, that styleOf gives the expected colour and bold and
 * italic flags, that rgbOf turns that colour into the expected RGB value, and that kindName gives
 * the kind's name.
 */
#include "client/core/checker/line_styles.h"

#include <gtest/gtest.h>

using namespace checker;

namespace {

TEST(LineStylesTest, EachKindHasItsColourAndStyle) {
  struct Case {
    LineKind kind;
    // Red sits in the low byte, so rgbOf is expected to swap the outer bytes: 0x0000FF becomes
    // 0xFF0000 and 0x808000 becomes 0x008080.
    std::uint32_t colour; // 0x00BBGGRR
    std::uint32_t rgb;
    bool bold, italic;
    std::string_view name;
  };
  const Case cases[] = {
      {LineKind::Error, 0x0000FF, 0xFF0000, true, false, "error"},    // red
      {LineKind::Label, 0xFF0000, 0x0000FF, true, false, "label"},    // blue
      {LineKind::Comment, 0x808000, 0x008080, true, true, "comment"}, // teal
      {LineKind::Plain, 0x000000, 0x000000, false, false, "plain"},   // black
  };
  for (const Case& c : cases) {
    const LineStyle style = styleOf(c.kind);
    // Streaming c.name into each expectation tags a failure with the case it came from.
    EXPECT_EQ(style.colour, c.colour) << c.name;
    EXPECT_EQ(rgbOf(style.colour), c.rgb) << c.name;
    EXPECT_EQ(style.bold, c.bold) << c.name;
    EXPECT_EQ(style.italic, c.italic) << c.name;
    EXPECT_EQ(kindName(c.kind), c.name);
  }
}

} // namespace
