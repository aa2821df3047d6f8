// A small JSON value with a strict reader and the string escaping the ipuz writer needs.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ravlo::json {

enum class Kind { Null, Bool, Number, String, Array, Object };

// One JSON value. Objects keep the last value of a repeated key.
struct Value {
  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  bool integral = false;  // a number written without fraction or exponent
  std::string text;       // String: UTF-8
  std::vector<Value> items;
  std::map<std::string, Value> members;

  bool isNull() const { return kind == Kind::Null; }
  bool isString() const { return kind == Kind::String; }
  bool isNumber() const { return kind == Kind::Number; }
  bool isArray() const { return kind == Kind::Array; }
  bool isObject() const { return kind == Kind::Object; }
  // The member of an object, nullptr when there is none (or this is no object).
  const Value* find(std::string_view key) const;
};

// Nesting deeper than this is refused, so a hostile file cannot exhaust the stack.
inline constexpr int kMaxDepth = 64;

// Reads one JSON text (RFC 8259) that fills `text` up to trailing white space. On failure
// returns false with `error` naming what was wrong and the byte offset where it was found.
bool parse(std::string_view text, Value& out, std::string& error);

// `s` (UTF-8) as a JSON string literal with its quotation marks.
std::string quote(std::string_view s);

}  // namespace ravlo::json
