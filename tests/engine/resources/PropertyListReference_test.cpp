// Checks both property-list readers against a reference: Python's plistlib writes random nested values
// and edge values in XML and binary (write_reference_plists.py), and the engine must read back exactly
// the values written, and refuse exactly the files plistlib refuses. RH_PLIST_REFERENCE_SEED and
// RH_PLIST_REFERENCE_COUNT choose other runs.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "TempFolder.h"
#include "engine/resources/PropertyList.h"

namespace {

using engine::PropertyList;
using engine::Value;

// The macro has to be a string literal, because it is joined to the rest of the path at compile
// time.
const char* const kWriter = RH_TEST_DATA_DIR "/../engine/resources/write_reference_plists.py";

std::string hex(const std::string& bytes) {
  std::string out;
  char digits[3];
  for (const char c : bytes) {
    // Without the cast, a negative char would widen to an int such as ffffffe4, and the two-digit
    // buffer would keep only its first digits.
    std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(c));
    out += digits;
  }
  return out;
}

// The writer's canonical text of a value (see write_reference_plists.py).
std::string canonical(const Value& value) {
  // The longest scalar is a double: "d:", 16 digits and the terminator, 19 bytes in all.
  char buffer[32];
  switch (value.getType()) {
    case Value::Type::INTEGER:
      std::snprintf(buffer, sizeof buffer, "i:%d", value.asInt());
      return buffer;
    case Value::Type::UNSIGNED:
      std::snprintf(buffer, sizeof buffer, "u:%u", value.asUnsignedInt());
      return buffer;
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE: {
      // Comparing bits makes the check exact and tells -0.0 from 0.0; 0.5 becomes
      // d:3fe0000000000000. NaN has many bit patterns, so they all share one spelling.
      const double d = value.asDouble();
      if (std::isnan(d)) return "d:nan";
      std::uint64_t bits = 0;
      std::memcpy(&bits, &d, sizeof bits);
      std::snprintf(buffer, sizeof buffer, "d:%016" PRIx64, bits);
      return buffer;
    }
    case Value::Type::BOOLEAN: return value.asBool() ? "b:1" : "b:0";
    case Value::Type::STRING: return std::string("s:").append(hex(value.asString()));
    case Value::Type::VECTOR: {
      std::string out = "[";
      for (const Value& item : value.asValueVector()) {
        // The text starts as a lone bracket, so anything longer means an item has been written and
        // a comma is due.
        if (out.size() > 1) out += ',';
        out += canonical(item);
      }
      return out + "]";
    }
    case Value::Type::MAP: {
      std::string out = "{";
      // Entries follow the map's own iteration order and the result is compared as text, so the
      // writer must list keys in that same order.
      for (const auto& [key, item] : value.asValueMap()) {
        if (out.size() > 1) out += ',';
        // Keys are written as hex so that a comma, equals sign or brace inside one can't be
        // mistaken for structure.
        out += hex(key);
        out += '=';
        out += canonical(item);
      }
      return out + "}";
    }
    case Value::Type::NONE: break;
  }
  return "null";
}

std::string readFile(const std::string& path) {
  // Binary mode keeps bytes as they are. A file that can't be opened yields an empty string, not
  // an error.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string envOr(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  // A variable set to an empty text counts as unset.
  return value && *value ? value : fallback;
}

// Where two canonical texts first differ, with a little context, so a failure stays readable.
std::string firstDifference(const std::string& expected, const std::string& actual) {
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  // Starts 40 characters before the difference. The check prevents the unsigned subtraction from
  // wrapping when the difference comes earlier: 100 gives 60, while 10 gives 0.
  const std::size_t from = at > 40 ? at - 40 : 0;
  return "at " + std::to_string(at) + ": expected ..." + expected.substr(from, 100) + "\n  got ..." + actual.substr(from, 100);
}

TEST(PropertyListReference, ReadsWhatPlistlibWritesAndRefusesWhatItRefuses) {
  const resources_test::TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  // Converting to a number and back means that the command line receives plain digits whatever the
  // variable holds; text without a leading number becomes 0.
  const std::string seed = std::to_string(std::strtoul(envOr("RH_PLIST_REFERENCE_SEED", "24").c_str(), nullptr, 10));
  const std::string count = std::to_string(std::strtoul(envOr("RH_PLIST_REFERENCE_COUNT", "200").c_str(), nullptr, 10));
  const std::string command = std::string("/usr/bin/python3 '") + kWriter + "' '" + folder.path() + "' " + seed + " " + count;
  // The manifest and data files come from this run of the script, so nothing below makes sense
  // unless it exits with zero.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  std::istringstream manifest(readFile(folder.file("manifest.txt")));
  // Counted so that an empty or unreadable manifest, which would skip the loop, can't pass as
  // success.
  std::size_t good = 0, bad = 0;
  for (std::string line; std::getline(manifest, line);) {
    std::istringstream fields(line);
    std::string kind, file;
    // Each line holds a kind and a file name separated by white space. Only "bad" marks an
    // expected refusal; any other kind is treated as readable.
    fields >> kind >> file;
    ASSERT_FALSE(file.empty()) << "manifest line \"" << line << "\"";
    std::string whyNot;
    const std::optional<Value> parsed = PropertyList::parse(readFile(folder.file(file)), &whyNot);
    if (kind == "bad") {
      ++bad;
      // Dereferencing parsed in the message is sound because GoogleTest evaluates the streamed
      // text only on failure, and then a value exists.
      EXPECT_FALSE(parsed.has_value()) << file << " is refused by plistlib; read as " << canonical(*parsed).substr(0, 200);
      continue;
    }
    ++good;
    ASSERT_TRUE(parsed.has_value()) << file << " (seed " << seed << "): " << whyNot;
    const std::string expected = readFile(folder.file(file + ".expected"));
    const std::string actual = canonical(*parsed);
    // EXPECT_TRUE on the comparison, unlike EXPECT_EQ, doesn't print both texts in full, leaving
    // the short excerpt to explain the failure.
    EXPECT_TRUE(actual == expected) << file << " (seed " << seed << ") differs " << firstDifference(expected, actual);
  }
  // The writer ran whole: edge and random values were read, and refusals were tried.
  EXPECT_GT(good, 0u);
  EXPECT_GT(bad, 0u);
}

}  // namespace
