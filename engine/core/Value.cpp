/*
 * Stores a type tag beside a scalar union, a string and two heap-held containers, and converts
 * between kinds on reading. The tag decides which storage is meaningful, so each change of kind
 * must set both together. Copies are deep, while moves leave the source null. Const reads leave
 * the value alone, but the non-const container accessors can change its kind.
 */
#include "engine/core/Value.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace engine {

const Value Value::Null;

Value::Value() = default;
Value::Value(int v) : _type(Type::INTEGER) { _scalar.i = v; }
Value::Value(unsigned v) : _type(Type::UNSIGNED) { _scalar.u = v; }
Value::Value(float v) : _type(Type::FLOAT) { _scalar.f = v; }
Value::Value(double v) : _type(Type::DOUBLE) { _scalar.d = v; }
Value::Value(bool v) : _type(Type::BOOLEAN) { _scalar.b = v; }
// A null pointer gives an empty STRING, not a null value; std::string cannot be built from null.
Value::Value(const char* v) : _type(Type::STRING), _string(v ? v : "") {}
Value::Value(std::string v) : _type(Type::STRING), _string(std::move(v)) {}
Value::Value(ValueVector v) : _type(Type::VECTOR), _vector(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : _type(Type::MAP), _map(std::make_unique<ValueMap>(std::move(v))) {}

// The member initialisers have already made this an empty value, so assignment can do the rest.
Value::Value(const Value& other) { *this = other; }
Value::Value(Value&& other) noexcept { *this = std::move(other); }
Value::~Value() = default;

void Value::reset() {
  _type = Type::NONE;
  _scalar = {};
  _string.clear();
  _vector.reset();
  _map.reset();
}

Value& Value::operator=(const Value& other) {
  // Without this check, reset would wipe the very data about to be copied.
  if (this == &other) return *this;
  reset();
  _type = other._type;
  _scalar = other._scalar;
  _string = other._string;
  if (other._vector) _vector = std::make_unique<ValueVector>(*other._vector);
  if (other._map) _map = std::make_unique<ValueMap>(*other._map);
  return *this;
}

Value& Value::operator=(Value&& other) noexcept {
  if (this == &other) return *this;
  _type = other._type;
  _scalar = other._scalar;
  _string = std::move(other._string);
  _vector = std::move(other._vector);
  _map = std::move(other._map);
  // Clears the tag as well: a moved-from VECTOR would otherwise keep its type with a null pointer,
  // which operator== dereferences.
  other.reset();
  return *this;
}

double Value::asDouble() const {
  switch (_type) {
    case Type::INTEGER: return _scalar.i;
    case Type::UNSIGNED: return _scalar.u;
    case Type::FLOAT: return _scalar.f;
    case Type::DOUBLE: return _scalar.d;
    case Type::BOOLEAN: return _scalar.b ? 1.0 : 0.0;
    // Parses the leading number and ignores the rest: "12px" gives 12, "px" gives 0.
    case Type::STRING: return std::strtod(_string.c_str(), nullptr);
    default: return 0.0;
  }
}

int Value::asInt() const {
  switch (_type) {
    case Type::INTEGER: return _scalar.i;
    // Values above the int range wrap: 4294967295 reads as -1.
    case Type::UNSIGNED: return static_cast<int>(_scalar.u);
    case Type::BOOLEAN: return _scalar.b ? 1 : 0;
    case Type::STRING: return static_cast<int>(std::strtol(_string.c_str(), nullptr, 10));
    case Type::FLOAT:
    case Type::DOUBLE: {
      const double v = asDouble();
      // The cast drops the fraction, so the bounds lie one beyond the int range: 2147483647.9
      // still gives 2147483647. NaN fails both comparisons, hence the negated test.
      if (!(v > -2147483649.0 && v < 2147483648.0)) return 0;  // out of range or NaN
      return static_cast<int>(v);
    }
    default: return 0;
  }
}

unsigned Value::asUnsignedInt() const {
  switch (_type) {
    case Type::UNSIGNED: return _scalar.u;
    case Type::STRING: return static_cast<unsigned>(std::strtoul(_string.c_str(), nullptr, 10));
    // A negative INTEGER wraps here: -1 reads as 4294967295.
    default: return static_cast<unsigned>(asInt());
  }
}

float Value::asFloat() const {
  if (_type == Type::FLOAT) return _scalar.f;
  // Parsed straight to float so that it is rounded once, not first to double and then again.
  if (_type == Type::STRING) return std::strtof(_string.c_str(), nullptr);
  return static_cast<float>(asDouble());
}

bool Value::asBool() const {
  switch (_type) {
    case Type::BOOLEAN: return _scalar.b;
    // The words match by exact case; other text counts by its number, so "1" is true while "0" and
    // "True" are false.
    case Type::STRING: return _string == "true" || _string == "YES" || asDouble() != 0.0;
    case Type::NONE:
    case Type::VECTOR:
    case Type::MAP: return false;
    default: return asDouble() != 0.0;
  }
}

std::string Value::asString() const {
  std::ostringstream out;
  switch (_type) {
    case Type::STRING: return _string;
    case Type::INTEGER: return std::to_string(_scalar.i);
    case Type::UNSIGNED: return std::to_string(_scalar.u);
    case Type::BOOLEAN: return _scalar.b ? "true" : "false";
    // Nine significant digits are enough to read the same float back, and 17 do so for a double;
    // the cost is that 0.1f prints as 0.100000001.
    case Type::FLOAT: out.precision(9); out << _scalar.f; return out.str();
    case Type::DOUBLE: out.precision(17); out << _scalar.d; return out.str();
    default: return "";
  }
}

// Shared by all values, so the const accessors can return a reference without allocating.
static const ValueVector kEmptyVector;
static const ValueMap kEmptyMap;

const ValueVector& Value::asValueVector() const { return _vector ? *_vector : kEmptyVector; }
const ValueMap& Value::asValueMap() const { return _map ? *_map : kEmptyMap; }

// Turns a value of another kind into an empty VECTOR: an INTEGER 5 loses its 5. A non-const Value
// picks this overload even when the caller only means to read.
ValueVector& Value::asValueVector() {
  if (!_vector) {
    reset();
    _type = Type::VECTOR;
    _vector = std::make_unique<ValueVector>();
  }
  return *_vector;
}

ValueMap& Value::asValueMap() {
  if (!_map) {
    reset();
    _type = Type::MAP;
    _map = std::make_unique<ValueMap>();
  }
  return *_map;
}

bool Value::operator==(const Value& other) const {
  // No conversion takes place here, so Value(1) differs from Value(1.0) and from Value(1u).
  if (_type != other._type) return false;
  switch (_type) {
    case Type::NONE: return true;
    case Type::INTEGER: return _scalar.i == other._scalar.i;
    case Type::UNSIGNED: return _scalar.u == other._scalar.u;
    case Type::FLOAT: return _scalar.f == other._scalar.f;
    case Type::DOUBLE: return _scalar.d == other._scalar.d;
    case Type::BOOLEAN: return _scalar.b == other._scalar.b;
    case Type::STRING: return _string == other._string;
    // The tag VECTOR is only ever set together with a container, so the pointer is not null;
    // elements compare recursively.
    case Type::VECTOR: return *_vector == *other._vector;
    case Type::MAP: return *_map == *other._map;
  }
  return false;
}

}  // namespace engine
