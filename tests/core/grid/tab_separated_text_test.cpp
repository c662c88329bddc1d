/*
 * Checks that what TabSeparatedText::encode writes decodes back to the same rows and cells,
 * including cells holding tabs, line breaks and quotes, and that decode reads plain tab-separated
 * text from other programs.
 */
#include "grid/tab_separated_text.h"

#include <gtest/gtest.h>

namespace quendal {
namespace {

TEST(TabSeparatedText, BlocksSurviveEncodeAndDecode) {
    const std::vector<TabSeparatedText::Block> blocks = {
        {{"1", "G1 X100", ""}},
        {{"a", "b"}, {"c", "d"}},
        {{"tab\there", "two\r\nlines", "say \"hi\""}},
        {{"\xE4\xF6\xFC", ""}},
    };
    for (const auto& block : blocks)
        EXPECT_EQ(TabSeparatedText::decode(TabSeparatedText::encode(block)), block);
}

TEST(TabSeparatedText, DecodesTextOfOtherPrograms) {
    using Block = TabSeparatedText::Block;
    EXPECT_EQ(TabSeparatedText::decode("a\tb\r\nc\td"), (Block{{"a", "b"}, {"c", "d"}}));
    EXPECT_EQ(TabSeparatedText::decode("single"), (Block{{"single"}}));
    // The trailing line break ends the row without adding an empty one, while the tab before it
    // still yields an empty last cell.
    EXPECT_EQ(TabSeparatedText::decode("x\t\n"), (Block{{"x", ""}}));
    EXPECT_EQ(TabSeparatedText::decode("mid\"quote"), (Block{{"mid\"quote"}}));
    EXPECT_TRUE(TabSeparatedText::decode("").empty());
    // A quote that never closes opens no quoted cell: the lines stay apart.
    EXPECT_EQ(TabSeparatedText::decode("\"PRINT\tx\nG1\n"), (Block{{"\"PRINT", "x"}, {"G1"}}));
    EXPECT_EQ(TabSeparatedText::decode("a\t\"b\"\n\"c"), (Block{{"a", "b"}, {"\"c"}}));
}

} // namespace
} // namespace quendal
