/*
 * Checks UTF-8 validation, repair and conversion from UTF-16 against fixed byte strings.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, IllFormedTextIsRepairedAndWellFormedTextKept) {
  // U+FFFD, the replacement character, in UTF-8. One stands for a whole bad sequence here: the
  // three bytes of an encoded surrogate yield one, not three.
  const std::string fffd = "\xef\xbf\xbd";
  struct Row {
    const char* name;
    std::string in;
    std::string out;
  };
  const Row rows[] = {
      {"ascii", "Play", "Play"},
      {"two, three and four bytes", "\xc3\xa9\xe5\xbc\x80\xf0\x9f\x8e\xac", "\xc3\xa9\xe5\xbc\x80\xf0\x9f\x8e\xac"},
      {"stray continuation", "a\x80z", "a" + fffd + "z"},
      {"lead without its continuation", "a\xe5z", "a" + fffd + "z"},
      {"truncated at the end", "a\xe5\xbc", "a" + fffd},
      {"overlong slash", "\xc0\xaf", fffd},
      {"encoded surrogate", "\xed\xa0\x80", fffd},
      {"above U+10FFFF", "\xf4\x90\x80\x80", fffd},
      {"0xff byte", "\xff", fffd},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(engine::toValidUtf8(row.in), row.out) << row.name;
    EXPECT_EQ(engine::isValidUtf8(row.in), row.in == row.out) << row.name;
    EXPECT_TRUE(engine::isValidUtf8(engine::toValidUtf8(row.in))) << row.name;
  }
}

TEST(Utf8, Utf16PairsJoinAndLoneSurrogatesAreReplaced) {
  EXPECT_EQ(engine::utf16ToUtf8(u"\u5f00\u59cb"), "\xe5\xbc\x80\xe5\xa7\x8b");
  // The pair joins as 0x10000 + 0x3C * 0x400 + 0x3AC = 0x1F3AC, which takes four bytes in UTF-8.
  EXPECT_EQ(engine::utf16ToUtf8(std::u16string{0xD83C, 0xDFAC}), "\xf0\x9f\x8e\xac");
  // The literal is split because \xbd followed by b would be read as one longer hex escape.
  EXPECT_EQ(engine::utf16ToUtf8(std::u16string{u'a', 0xD83C, u'b'}), "a\xef\xbf\xbd" "b");
  EXPECT_EQ(engine::utf16ToUtf8(std::u16string{0xDFAC}), "\xef\xbf\xbd");
}

}  // namespace
