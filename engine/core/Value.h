#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;
// Keys are kept sorted so iteration repeats on every machine.
using ValueMap = std::map<std::string, Value>;
using ValueVector = std::vector<Value>;

// A dynamically typed value, as property lists and tile properties hold them. Reading a value as
// another kind converts it: numbers cast, a bool is 0 or 1, a numeric string parses (0 when it does
// not), a number prints as text; reading a container as a scalar gives 0, false or "".
class Value {
 public:
  enum class Type { NONE, INTEGER, UNSIGNED, FLOAT, DOUBLE, BOOLEAN, STRING, VECTOR, MAP };

  Value();
  explicit Value(int v);
  explicit Value(unsigned v);
  explicit Value(float v);
  explicit Value(double v);
  explicit Value(bool v);
  explicit Value(const char* v);
  explicit Value(std::string v);
  explicit Value(ValueVector v);
  explicit Value(ValueMap v);
  Value(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;
  ~Value();

  Type getType() const { return _type; }
  bool isNull() const { return _type == Type::NONE; }

  int asInt() const;
  unsigned asUnsignedInt() const;
  float asFloat() const;
  double asDouble() const;
  bool asBool() const;
  std::string asString() const;
  // Empty containers for values of another kind.
  const ValueVector& asValueVector() const;
  const ValueMap& asValueMap() const;
  ValueVector& asValueVector();
  ValueMap& asValueMap();

  bool operator==(const Value& other) const;
  bool operator!=(const Value& other) const { return !(*this == other); }

  static const Value Null;

 private:
  void reset();

  Type _type = Type::NONE;
  union {
    int i;
    unsigned u;
    float f;
    double d;
    bool b;
  } _scalar{};
  std::string _string;
  std::unique_ptr<ValueVector> _vector;
  std::unique_ptr<ValueMap> _map;
};

}  // namespace engine
