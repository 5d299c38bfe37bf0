/*
 * Assembles small binary property lists byte by byte and checks what the parser makes of them.
 * Bplist lays out objects, offset table and trailer, while ascii and singleEntry supply the usual
 * pieces, so a row needs to spell out just the object under test. Accepted files are compared as
 * whole Value trees. Refused ones must return nothing and give a reason, including small files
 * whose shared references would expand enormously.
 */
#include "engine/resources/BinaryPropertyList.h"

#include <gtest/gtest.h>

#include "engine/resources/PropertyList.h"

namespace {

using engine::BinaryPropertyList;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using Bytes = std::vector<std::uint8_t>;

// Builds "bplist00" files object by object: one-byte references, two-byte offsets.
struct Bplist {
  // An object's index here is the number that references use, so the order of add calls fixes the
  // meaning of each reference byte.
  std::vector<Bytes> objects;
  // Index of the root object; the tests add their root first, which is why zero suits them.
  std::uint64_t top = 0;

  std::uint8_t add(Bytes object) {
    objects.push_back(std::move(object));
    return static_cast<std::uint8_t>(objects.size() - 1);
  }
  Bytes build() const {
    Bytes file = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    std::vector<std::size_t> offsets;
    for (const Bytes& object : objects) {
      offsets.push_back(file.size());
      file.insert(file.end(), object.begin(), object.end());
    }
    const std::size_t table = file.size();
    for (std::size_t offset : offsets) {
      // Offsets are big-endian and two bytes wide, so each object must start below 65536. The
      // table's own position is a 64-bit trailer field and has no such limit.
      file.push_back(static_cast<std::uint8_t>(offset >> 8));
      file.push_back(static_cast<std::uint8_t>(offset));
    }
    Bytes trailer(32, 0);
    trailer[6] = 2;  // offset width
    trailer[7] = 1;  // reference width
    // Writes big-endian by filling from the last byte backwards: 300 (0x012C) at field 24 puts
    // 0x2C in byte 31 and 0x01 in byte 30.
    auto put64 = [&trailer](std::size_t at, std::uint64_t v) {
      for (int i = 7; i >= 0; --i, v >>= 8) trailer[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v);
    };
    put64(8, objects.size());
    put64(16, top);
    put64(24, table);
    file.insert(file.end(), trailer.begin(), trailer.end());
    return file;
  }
};

Bytes ascii(const std::string& text) {
  Bytes object(text.size() + 1);
  // The low half of the marker holds the length, so "Play" starts with 0x54. This works up to 14
  // characters; a low half of 15 means that a separate count follows.
  object[0] = static_cast<std::uint8_t>(0x50 | text.size());
  for (std::size_t i = 0; i < text.size(); ++i) object[i + 1] = static_cast<std::uint8_t>(text[i]);
  return object;
}

// A one-entry dictionary {key: value} as the root.
Bytes singleEntry(const Bytes& key, const Bytes& value) {
  Bplist list;
  // 0xD1 is a dictionary with one entry: its key is object 1 and its value object 2, matching the
  // two add calls below.
  list.add({0xD1, 1, 2});
  list.add(key);
  list.add(value);
  return list.build();
}

TEST(BinaryPropertyList, ObjectsMapToTheirValues) {
  struct Row {
    const char* name;
    Bytes object;
    Value expected;
  };
  // For numbers, the low half of the marker is a power of two giving the byte count: 0x11 is
  // followed by two bytes, and 01 00 reads as 256. 0x12 has four bytes, and all ones must stay
  // 4294967295 instead of turning into -1.
  const Row rows[] = {
      {"one-byte integer", {0x10, 200}, Value(200)},
      {"two-byte integer", {0x11, 0x01, 0x00}, Value(256)},
      {"four-byte integer above int", {0x12, 0xff, 0xff, 0xff, 0xff}, Value(4294967295u)},
      {"eight-byte negative", {0x13, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xfe}, Value(-2)},
      {"sixteen-byte integer", {0x14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}, Value(7u)},
      {"four-byte real", {0x22, 0x3f, 0x40, 0x00, 0x00}, Value(0.75)},
      {"eight-byte real", {0x23, 0x3f, 0xd0, 0, 0, 0, 0, 0, 0}, Value(0.25)},
      {"true", {0x09}, Value(true)},
      {"false", {0x08}, Value(false)},
      {"ascii text", ascii("Play"), Value("Play")},
      {"utf-16 text", {0x62, 0x5f, 0x00, 0x59, 0xcb}, Value("\xe5\xbc\x80\xe5\xa7\x8b")},
      {"long text with its count after the marker", [] {
         // 0x5F says the count comes as an integer object: 0x10 announces one byte, which is 20.
         Bytes b = {0x5F, 0x10, 20};
         b.insert(b.end(), 20, 'x');
         return b;
       }(), Value(std::string(20, 'x'))},
      {"data as base64", {0x43, 0x00, 0x01, 0x02}, Value("AAEC")},
  };
  for (const Row& row : rows) {
    std::string whyNot;
    const auto parsed = BinaryPropertyList::parse(singleEntry(ascii("k"), row.object), &whyNot);
    ASSERT_TRUE(parsed.has_value()) << row.name << ": " << whyNot;
    EXPECT_EQ(*parsed, Value(ValueMap{{"k", row.expected}})) << row.name << ": got "
                                                             << parsed->asValueMap().at("k").asString();
  }
}

TEST(BinaryPropertyList, KeysMayHoldNulAndDatesAreSkipped) {
  Bplist list;
  // All key references come before all value references: keys 1 and 2 pair with values 3 and 4, so
  // "date" gets the date object and its entry disappears.
  list.add({0xD2, 1, 2, 3, 4});
  // The explicit length keeps the zero byte; building from the bare literal would stop after "a".
  list.add(ascii(std::string("a\0b", 3)));
  list.add(ascii("date"));
  list.add(ascii("x"));
  list.add({0x33, 0x41, 0xc0, 0, 0, 0, 0, 0, 0});
  const auto parsed = BinaryPropertyList::parse(list.build());
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(*parsed, Value(ValueMap{{std::string("a\0b", 3), Value("x")}}));
}

TEST(BinaryPropertyList, ReadsWhatLibplistWrites) {
  const Value tree(ValueMap{{"list", Value(ValueVector{Value(1), Value(-70000), Value("\xe4\xbd\xa0"), Value(2.5)})},
                            {"shared", Value(ValueVector{Value("{0,0}"), Value("{0,0}"), Value("{0,0}")})}});
  const auto parsed = BinaryPropertyList::parse(engine::PropertyList::toBinary(tree));
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(*parsed, tree);
}

TEST(BinaryPropertyList, SharedContainersExpandToCopies) {
  // One array stored once and held ten times by the root, as a writer that stores each object once
  // makes it; the array's text is shared too.
  Bplist list;
  // 0xAA is an array of ten references, each to object 1, the three-element array on the next
  // line.
  list.add({0xAA, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  list.add({0xA3, 2, 2, 3});
  list.add(ascii("seat"));
  list.add({0x10, 7});
  const auto parsed = BinaryPropertyList::parse(list.build());
  ASSERT_TRUE(parsed.has_value());
  const Value row(ValueVector{Value("seat"), Value("seat"), Value(7)});
  // Parentheses matter here: they ask for ten copies of row, where braces could be read as a list
  // of two elements.
  EXPECT_EQ(*parsed, Value(ValueVector(10, row)));
}

TEST(BinaryPropertyList, DamagedFilesAreRefused) {
  const Bytes good = singleEntry(ascii("k"), ascii("v"));
  Bplist cycle;  // an array holding itself
  cycle.add({0xA1, 0});
  Bplist fanOut;  // every level holds the next one twice: 2^40 values from a few dozen bytes
  // Object i refers twice to object i + 1, so the number of values doubles at each level until
  // object 40, the single boolean.
  for (std::uint8_t i = 0; i < 40; ++i) fanOut.add({0xA2, static_cast<std::uint8_t>(i + 1), static_cast<std::uint8_t>(i + 1)});
  fanOut.add({0x09});
  Bplist textFanOut;  // 2^20 copies of a 64 KiB text: far under the value count, far over the budget
  for (std::uint8_t i = 0; i < 20; ++i) textFanOut.add({0xA2, static_cast<std::uint8_t>(i + 1), static_cast<std::uint8_t>(i + 1)});
  // Data with a four-byte count, 0x00010000 or 65536. It is added last, so its start offset of 68
  // still fits the two-byte table.
  Bytes longText = {0x4F, 0x12, 0x00, 0x01, 0x00, 0x00};
  longText.resize(longText.size() + 0x10000, 0xAB);
  textFanOut.add(longText);
  Bytes badTop = good;
  // The root index occupies trailer bytes 16 to 23, so its lowest byte is ninth from the end.
  // Index 9 is out of range with three objects.
  badTop[badTop.size() - 9] = 9;  // top object beyond the count
  Bytes badTable = good;
  // The last byte is the low end of the table position, which moves from 15 to 240 in a file of 53
  // bytes.
  badTable[badTable.size() - 1] = 0xF0;  // offset table past the end
  struct Row {
    const char* name;
    Bytes bytes;
  };
  const Row rows[] = {
      {"header only", {'b', 'p', 'l', 'i', 's', 't', '0', '0'}},
      {"cut in the trailer", Bytes(good.begin(), good.end() - 5)},
      {"top object out of range", badTop},
      {"offset table past the end", badTable},
      {"reference out of range", singleEntry(ascii("k"), {0xA1, 9})},
      {"text longer than the file", singleEntry(ascii("k"), {0x5F, 0x13, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff})},
      {"count that is no integer", singleEntry(ascii("k"), {0x5F, 0x50})},
      {"key that is not text", singleEntry({0x10, 1}, ascii("v"))},
      {"unknown kind", singleEntry(ascii("k"), {0xE0})},
      {"bad real width", singleEntry(ascii("k"), {0x21, 0, 0})},
      {"self-holding array", cycle.build()},
      {"shared containers blowing up", fanOut.build()},
      {"shared text blowing up", textFanOut.build()},
  };
  for (const Row& row : rows) {
    std::string whyNot;
    EXPECT_FALSE(BinaryPropertyList::parse(row.bytes, &whyNot).has_value()) << row.name;
    EXPECT_FALSE(whyNot.empty()) << row.name;
  }
}

}  // namespace
