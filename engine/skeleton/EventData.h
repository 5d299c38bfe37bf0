#pragma once
#include <string>

namespace engine {

// A named event of the skeleton with its default payload; animation keys may override each value.
struct EventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;
};

}  // namespace engine
