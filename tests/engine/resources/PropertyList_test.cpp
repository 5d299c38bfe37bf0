/*
 * Pins how property lists are read into Value trees and written back. Fragments are wrapped into
 * whole XML documents and parsed, then the kind and content are compared with an expected Value. A
 * shared sample tree goes through the XML and the binary writer and back, while cut, malformed or
 * over-deep input must give no value and leave a reason in the caller's string. The tests share no
 * state, so their order does not matter.
 */
#include "engine/resources/PropertyList.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::PropertyList;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// Puts one value between the plist tags behind a valid declaration and doctype, so when a row
// fails the cause lies in its body.
std::string wrap(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">" +
         body + "</plist>\n";
}

TEST(PropertyList, XmlValuesMapToTheirKinds) {
  struct Row {
    const char* name;
    std::string body;
    Value expected;
  };
  // Integers take the first kind that holds them: int, then unsigned, then double. 4294967295 is
  // 2^32 - 1 and still unsigned; 8589934592 is 2^33 and becomes a double. 2^64 - 1 has no exact
  // double, so the parsed text and the literal both round to 2^64. The int minimum is spelt as a
  // subtraction because 2147483648 does not fit an int, and negating it would give a wider type.
  const Row rows[] = {
      {"string", "<string>Hello &amp; bye</string>", Value("Hello & bye")},
      {"empty string", "<string></string>", Value("")},
      {"utf-8 string", "<string>\xe4\xbd\xa0\xe5\xa5\xbd</string>", Value("\xe4\xbd\xa0\xe5\xa5\xbd")},
      {"integer", "<integer>42</integer>", Value(42)},
      {"negative integer", "<integer>-7</integer>", Value(-7)},
      {"int minimum", "<integer>-2147483648</integer>", Value(-2147483647 - 1)},
      {"above int is unsigned", "<integer>4294967295</integer>", Value(4294967295u)},
      {"beyond 32 bits is a double", "<integer>8589934592</integer>", Value(8589934592.0)},
      {"2^63 is unsigned, not negative", "<integer>9223372036854775808</integer>", Value(9223372036854775808.0)},
      {"2^64 - 1 is unsigned, not -1", "<integer>18446744073709551615</integer>", Value(18446744073709551615.0)},
      {"int64 minimum", "<integer>-9223372036854775808</integer>", Value(-9223372036854775808.0)},
      {"beyond 64 bits is the nearest double", "<integer>-36893488147419103233</integer>", Value(-36893488147419103232.0)},
      {"leading zeros stay decimal", "<integer>010</integer>", Value(10)},
      {"hex", "<integer>0x1F</integer>", Value(31)},
      {"blanks around a number", "<integer>\n\t 42 </integer>", Value(42)},
      {"exponent real", "<real>-2.5e3</real>", Value(-2500.0)},
      {"infinite real", "<real>-infinity</real>", Value(-HUGE_VAL)},
      {"real beyond the double range", "<real>1e400</real>", Value(HUGE_VAL)},
      {"real", "<real>0.25</real>", Value(0.25)},
      {"true", "<true/>", Value(true)},
      {"false", "<false/>", Value(false)},
      {"data as base64", "<data>AAEC/w==</data>", Value("AAEC/w==")},
      {"array keeps order, skips dates",
       "<array><integer>3</integer><date>2020-01-01T00:00:00Z</date><string>b</string></array>",
       Value(ValueVector{Value(3), Value("b")})},
      {"nested dictionary",
       "<dict><key>frames</key><dict><key>a.png</key><dict><key>rotated</key><true/></dict></dict></dict>",
       Value(ValueMap{{"frames", Value(ValueMap{{"a.png", Value(ValueMap{{"rotated", Value(true)}})}})}})},
  };
  for (const Row& row : rows) {
    std::string whyNot;
    const std::optional<Value> parsed = PropertyList::parse(wrap(row.body), &whyNot);
    // An assertion rather than an expectation, because the next line dereferences the optional.
    ASSERT_TRUE(parsed.has_value()) << row.name << ": " << whyNot;
    EXPECT_EQ(*parsed, row.expected) << row.name << ": got " << parsed->asString();
  }
}

Value sampleTree() {
  // Values that a careless writer would change: 3000000000 lies above the int maximum 2147483647
  // and must stay unsigned, 1/3 has no finite decimal form, the text holds characters that XML
  // must escape, and the empty list and dictionary must survive although nulls are dropped.
  return Value(ValueMap{
      {"int", Value(-12)},
      {"uint", Value(3000000000u)},
      {"real", Value(1.0 / 3.0)},
      {"flag", Value(true)},
      {"text", Value("<tag> & \"quote\"")},
      {"list", Value(ValueVector{Value(1), Value(ValueMap{{"inner", Value("x")}}), Value(ValueVector{})})},
      {"empty", Value(ValueMap{})},
  });
}

TEST(PropertyList, XmlNumbersThatDoNotParseWholeAreDamagedAndNameTheirKey) {
  // A number must be used up to its last character, so 12abc is not read as 12. Hex is accepted
  // only for integers without a sign: 0x1F parses in the table above, while -0x10, a bare 0x and a
  // real of 0x10 are damaged.
  const char* const bodies[] = {
      "<real>__x__</real>",      "<real></real>",        "<real/>",           "<real>1e</real>",
      "<real>0x10</real>",       "<real>1.5.2</real>",   "<integer>12abc</integer>", "<integer></integer>",
      "<integer>1.5</integer>", "<integer>- 5</integer>", "<integer>0x</integer>",    "<integer>-0x10</integer>",
  };
  for (const char* body : bodies) {
    std::string whyNot;
    // The sound entry comes first, so the reason has to name the key being read and not simply the
    // first one in the dictionary.
    const std::string text = wrap(std::string("<dict><key>ok</key><integer>1</integer><key>speed</key>") + body + "</dict>");
    EXPECT_FALSE(PropertyList::parse(text, &whyNot).has_value()) << body;
    EXPECT_NE(whyNot.find("\"speed\""), std::string::npos) << body << ": " << whyNot;
  }
}

TEST(PropertyList, XmlAndBinaryWritersRoundTrip) {
  const Value tree = sampleTree();
  const std::optional<Value> fromXml = PropertyList::parse(PropertyList::toXml(tree));
  ASSERT_TRUE(fromXml.has_value());
  EXPECT_EQ(*fromXml, tree);

  const std::vector<std::uint8_t> binary = PropertyList::toBinary(tree);
  // Must hold before the next line steps six bytes into the vector.
  ASSERT_GE(binary.size(), 8u);
  EXPECT_EQ(std::string(binary.begin(), binary.begin() + 6), "bplist");
  const std::optional<Value> fromBinary = PropertyList::parse(binary);
  ASSERT_TRUE(fromBinary.has_value());
  EXPECT_EQ(*fromBinary, tree);
}

TEST(PropertyList, FloatsAreWrittenAsRealsAndNullsAreLeftOut) {
  // 0.5 is exact both as float and as double, so the value read back can be compared without any
  // rounding.
  const Value tree(ValueMap{{"f", Value(0.5f)}, {"gone", Value()}});
  const std::optional<Value> back = PropertyList::parse(PropertyList::toXml(tree));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, Value(ValueMap{{"f", Value(0.5)}}));
  // A null root becomes an empty dictionary. The optional itself is compared, so a failed parse
  // fails here too: an empty optional equals no Value.
  EXPECT_EQ(PropertyList::parse(PropertyList::toXml(Value())), Value(ValueMap{}));
}

TEST(PropertyList, BadBytesGiveNoValueAndAReason) {
  std::string deep;
  // As many closing tags as opening ones keep the document well formed, which leaves its depth as
  // the ground for refusing it.
  for (int i = 0; i < PropertyList::kMaxDepth + 10; ++i) deep += "<array>";
  for (int i = 0; i < PropertyList::kMaxDepth + 10; ++i) deep += "</array>";
  const std::string good = PropertyList::toXml(sampleTree());
  std::vector<std::uint8_t> binary = PropertyList::toBinary(sampleTree());
  // A binary list ends in a 32-byte trailer that tells where its offset table is, so the first
  // half alone cannot be resolved.
  const std::vector<std::uint8_t> truncatedBinary(binary.begin(), binary.begin() + binary.size() / 2);

  struct Row {
    const char* name;
    std::string bytes;
  };
  const Row rows[] = {
      {"empty", ""},
      {"garbage", "\x13\x37 garbage \xff\xfe"},
      {"truncated XML", good.substr(0, good.size() / 2)},
      {"unclosed tag", wrap("<dict><key>a</key><string>b</dict>")},
      {"binary header only", "bplist00"},
      {"truncated binary", std::string(truncatedBinary.begin(), truncatedBinary.end())},
      {"nested too deeply", wrap(deep)},
  };
  for (const Row& row : rows) {
    std::string whyNot;
    EXPECT_FALSE(PropertyList::parse(row.bytes, &whyNot).has_value()) << row.name;
    EXPECT_FALSE(whyNot.empty()) << row.name;
  }
}

}  // namespace
