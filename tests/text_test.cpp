#include "main_window/text.h"

#include <gtest/gtest.h>

#include <string>

using main_window::firstLine;

namespace {

// Both front ends keep this of a paste: up to the first CR or LF, whichever comes first, and nothing trimmed.
TEST(TextTest, FirstLineEndsAtTheFirstLineBreak) {
    EXPECT_EQ(firstLine(u"41\r\nzz"), u"41");
    EXPECT_EQ(firstLine(u"41\rzz\n"), u"41");
    EXPECT_EQ(firstLine(u"41\nzz\r"), u"41");
    EXPECT_EQ(firstLine(u"\n41"), u"");
    EXPECT_EQ(firstLine(u" 4 1\t"), u" 4 1\t");
    const std::u16string withNul{u'4', u'\0', u'1', u'\n'};
    EXPECT_EQ(firstLine(withNul), withNul.substr(0, 3));
    EXPECT_EQ(firstLine(u""), u"");
}

} // namespace
