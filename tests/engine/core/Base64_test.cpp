/*
 * Checks that Base64 encoding and decoding undo each other on fixed pairs, including the empty
 * input.
 */
#include "engine/core/Base64.h"

#include <gtest/gtest.h>

namespace {

TEST(Base64, EncodesWithPaddingAndDecodesBack) {
  struct Row {
    std::string bytes;
    const char* text;
  };
  // Lengths of 1, 2 and 3 bytes give two, one and no padding signs; the explicit length 4 keeps
  // the leading zero byte.
  const Row rows[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"},
      {std::string("\x00\x01\x02\xff", 4), "AAEC/w=="},
  };
  for (const Row& row : rows) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(row.bytes.data());
    EXPECT_EQ(engine::encodeBase64(data, row.bytes.size()), row.text) << row.text;
    const auto back = engine::decodeBase64(row.text);
    ASSERT_TRUE(back.has_value()) << row.text;
    EXPECT_EQ(std::string(back->begin(), back->end()), row.bytes) << row.text;
  }
}

}  // namespace
