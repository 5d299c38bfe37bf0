#pragma once
#include <string>
#include <variant>

namespace engine {

// One value of the key-value store, kept in the kind it was written as.
using StoredValue = std::variant<int, float, double, bool, std::string>;

}  // namespace engine
