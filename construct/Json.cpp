// A strict recursive-descent JSON reader with a depth limit, and string quoting.
#include "construct/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace ravlo::json {
namespace {

// Encodes one code point as UTF-8 in 1 to 4 bytes, chosen by its range. For example, 0xE9 is below
// 0x800 and gives the two bytes 0xC3 (0xC0 | 0xE9 >> 6) and 0xA9 (0x80 | 0x29). string() passes
// only code points up to 0x10FFFF and no lone surrogates.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Keeps the input view, the read position and the last error message. Each grammar method starts
// at its first character and leaves m_pos just past what it read. On failure it returns false
// through fail(), and every caller returns at once, so the first message is the one reported.
class Parser {
public:
  explicit Parser(std::string_view s) : m_s(s) {}

  // Error offsets are the value of m_pos where reading stopped. A valid value followed by anything
  // other than white space is refused, so "{} x" fails with the offset of the x.
  bool document(Value& out, std::string& error) {
    skipSpace();
    if (!value(out, 0)) {
      error = m_error + " at byte " + std::to_string(m_pos);
      return false;
    }
    skipSpace();
    if (m_pos != m_s.size()) {
      error = "unexpected text after the JSON value at byte " + std::to_string(m_pos);
      return false;
    }
    return true;
  }

private:
  // Returns false so that callers can write `return fail(...)` in one statement.
  bool fail(const char* what) {
    m_error = what;
    return false;
  }
  bool atEnd() const { return m_pos >= m_s.size(); }
  // At the end it yields '\0', which matches none of the characters tested below, so digit and
  // punctuation tests stop there without a separate end check.
  char peek() const { return atEnd() ? '\0' : m_s[m_pos]; }
  void skipSpace() {
    while (!atEnd() && (m_s[m_pos] == ' ' || m_s[m_pos] == '\t' || m_s[m_pos] == '\n' ||
                        m_s[m_pos] == '\r'))
      ++m_pos;
  }
  // Compares the whole word, so a text cut short such as "tru" at the end is refused.
  bool literal(std::string_view word) {
    if (m_s.substr(m_pos, word.size()) != word) return fail("unknown word");
    m_pos += word.size();
    return true;
  }

  // The depth is the number of containers around this value: the root is 0, and each member or
  // item is one deeper. A value inside 65 nested arrays or objects is refused. Any first character
  // not listed goes to number(), which reports "unexpected character".
  bool value(Value& out, int depth) {
    if (depth > kMaxDepth) return fail("nesting too deep");
    if (atEnd()) return fail("the text ends where a value should be");
    switch (peek()) {
      case '{':
        return object(out, depth);
      case '[':
        return array(out, depth);
      case '"':
        out.kind = Kind::String;
        return string(out.text);
      case 't':
        out.kind = Kind::Bool;
        out.boolean = true;
        return literal("true");
      case 'f':
        out.kind = Kind::Bool;
        out.boolean = false;
        return literal("false");
      case 'n':
        out.kind = Kind::Null;
        return literal("null");
      default:
        return number(out);
    }
  }

  // The empty-object shortcut applies only right after '{'. After a comma a key must follow, so a
  // trailing comma as in {"a":1,} fails with "an object key must be a string".
  bool object(Value& out, int depth) {
    out.kind = Kind::Object;
    ++m_pos;
    skipSpace();
    if (peek() == '}') {
      ++m_pos;
      return true;
    }
    for (;;) {
      skipSpace();
      if (atEnd()) return fail("the text ends inside an object");
      if (peek() != '"') return fail("an object key must be a string");
      std::string key;
      if (!string(key)) return false;
      skipSpace();
      if (atEnd()) return fail("the text ends inside an object");
      if (peek() != ':') return fail("':' expected after an object key");
      ++m_pos;
      skipSpace();
      Value member;
      if (!value(member, depth + 1)) return false;
      out.members[key] = std::move(member);
      skipSpace();
      if (atEnd()) return fail("the text ends inside an object");
      if (peek() == ',') {
        ++m_pos;
        continue;
      }
      if (peek() == '}') {
        ++m_pos;
        return true;
      }
      return fail("',' or '}' expected in an object");
    }
  }

  // After a comma a value must follow, so [1,] reaches value() at ']' and fails in number() as
  // "unexpected character".
  bool array(Value& out, int depth) {
    out.kind = Kind::Array;
    ++m_pos;
    skipSpace();
    if (peek() == ']') {
      ++m_pos;
      return true;
    }
    for (;;) {
      skipSpace();
      Value item;
      if (!value(item, depth + 1)) return false;
      out.items.push_back(std::move(item));
      skipSpace();
      if (atEnd()) return fail("the text ends inside an array");
      if (peek() == ',') {
        ++m_pos;
        continue;
      }
      if (peek() == ']') {
        ++m_pos;
        return true;
      }
      return fail("',' or ']' expected in an array");
    }
  }

  // Reads exactly four hex digits in either case, for example "00e9" gives 0xE9. It checks the
  // length first, so it never reads past the end.
  bool hex4(char32_t& out) {
    if (m_pos + 4 > m_s.size()) return fail("the text ends inside a \\u escape");
    out = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = m_s[m_pos++];
      out <<= 4;
      if (c >= '0' && c <= '9')
        out |= static_cast<char32_t>(c - '0');
      else if (c >= 'a' && c <= 'f')
        out |= static_cast<char32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        out |= static_cast<char32_t>(c - 'A' + 10);
      else
        return fail("bad \\u escape");
    }
    return true;
  }

  // Other bytes from 0x20 up are copied as they are, so UTF-8 in the text passes straight into
  // `out`.
  bool string(std::string& out) {
    ++m_pos;  // the opening quotation mark
    out.clear();
    for (;;) {
      if (atEnd()) return fail("the text ends inside a string");
      const char c = m_s[m_pos++];
      if (c == '"') return true;
      // JSON requires bytes below 0x20 inside a string to be written as escapes.
      if (static_cast<unsigned char>(c) < 0x20) return fail("control character in a string");
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (atEnd()) return fail("the text ends inside a string");
      const char e = m_s[m_pos++];
      switch (e) {
        case '"': out.push_back('"'); break;
        case '\\': out.push_back('\\'); break;
        case '/': out.push_back('/'); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'u': {
          char32_t cp = 0;
          if (!hex4(cp)) return false;
          if (cp >= 0xDC00 && cp <= 0xDFFF) return fail("lone low surrogate in a \\u escape");
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            char32_t low = 0;
            if (m_s.substr(m_pos, 2) != "\\u") return fail("lone high surrogate in a \\u escape");
            m_pos += 2;
            if (!hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return fail("bad surrogate pair in a \\u escape");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          appendUtf8(out, cp);
          break;
        }
        default:
          return fail("unknown escape in a string");
      }
    }
  }

  // Scans the JSON number grammar first: an optional minus, then either a lone 0 or digits not
  // starting with 0. So in "01" only the 0 is taken and the caller then fails at the 1. A fraction
  // or exponent needs at least one digit and marks the number as not integral, so 1.0 and 1e2 are
  // refused wherever integral numbers are required.
  bool number(Value& out) {
    const size_t start = m_pos;
    bool integral = true;
    if (peek() == '-') ++m_pos;
    if (peek() == '0') {
      ++m_pos;
    } else if (peek() >= '1' && peek() <= '9') {
      while (peek() >= '0' && peek() <= '9') ++m_pos;
    } else {
      return fail("unexpected character");
    }
    if (peek() == '.') {
      integral = false;
      ++m_pos;
      if (!(peek() >= '0' && peek() <= '9')) return fail("digits expected after '.'");
      while (peek() >= '0' && peek() <= '9') ++m_pos;
    }
    if (peek() == 'e' || peek() == 'E') {
      integral = false;
      ++m_pos;
      if (peek() == '+' || peek() == '-') ++m_pos;
      if (!(peek() >= '0' && peek() <= '9')) return fail("digits expected in an exponent");
      while (peek() >= '0' && peek() <= '9') ++m_pos;
    }
    double v = 0;
    // Converts exactly the scanned span. A value too large for a double, such as 1e999, makes
    // from_chars report an error or is caught by the finiteness test.
    const auto [end, ec] = std::from_chars(m_s.data() + start, m_s.data() + m_pos, v);
    if (ec != std::errc() || end != m_s.data() + m_pos || !std::isfinite(v))
      return fail("number out of range");
    out.kind = Kind::Number;
    out.number = v;
    out.integral = integral;
    return true;
  }

  std::string_view m_s;
  size_t m_pos = 0;
  std::string m_error;
};

}  // namespace

// Looks up members only in objects; any other kind gives nullptr, like a missing key.
const Value* Value::find(std::string_view key) const {
  if (kind != Kind::Object) return nullptr;
  const auto it = members.find(std::string(key));
  return it == members.end() ? nullptr : &it->second;
}

bool parse(std::string_view text, Value& out, std::string& error) {
  // Resets `out` so that a reused Value keeps no members or items from an earlier parse.
  out = Value{};
  return Parser(text).document(out, error);
}

std::string quote(std::string_view s) {
  std::string out = "\"";
  for (const char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"') {
      out += "\\\"";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (b < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", b);
      out += buf;
    } else {
      out.push_back(c);
    }
  }
  out += "\"";
  return out;
}

}  // namespace ravlo::json
