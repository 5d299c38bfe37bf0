/*
 * Checks how a value reads as another kind and that copying one copies its nested containers.
 */
#include "engine/core/Value.h"

#include <gtest/gtest.h>

#include <cstring>

using engine::Value;
using engine::ValueMap;

TEST(Value, ConvertsBetweenKinds) {
  struct Case {
    const char* name;
    Value value;
    int asInt;
    bool asBool;
    std::string asString;
  };
  // Reading as another kind falls back instead of failing: "abc" is 0 as a number and false as a
  // bool, and a null value is an empty string.
  const Case cases[] = {
      {"int", Value(42), 42, true, "42"},
      {"zero int reads false", Value(0), 0, false, "0"},
      {"true reads 1", Value(true), 1, true, "true"},
      {"numeric string parses", Value("17"), 17, true, "17"},
      {"non-numeric string", Value("abc"), 0, false, "abc"},
      {"float truncates", Value(2.75f), 2, true, "2.75"},
      {"null", Value(), 0, false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.asInt(), c.asInt) << c.name;
    EXPECT_EQ(c.value.asBool(), c.asBool) << c.name;
    EXPECT_EQ(c.value.asString(), c.asString) << c.name;
  }
}

TEST(Value, CopiesContainersDeeply) {
  ValueMap inner{{"a", Value(1)}};
  Value original(ValueMap{{"inner", Value(inner)}});
  Value copy = original;
  // Writes two levels down in the copy; were the inner map shared, the original would read 2.
  copy.asValueMap()["inner"].asValueMap()["a"] = Value(2);
  EXPECT_EQ(original.asValueMap().at("inner").asValueMap().at("a").asInt(), 1);
  EXPECT_EQ(copy.asValueMap().at("inner").asValueMap().at("a").asInt(), 2);
  // A value that is not a map reads as an empty one.
  EXPECT_TRUE(Value(5).asValueMap().empty());
}
