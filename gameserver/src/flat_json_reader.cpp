/*
 * Checks a JSON body in one forward pass and copies out just the top-level values that were asked
 * for. For each member, object() reads the key into key_, then hands the value to keep() when the
 * key is wanted or to skip_value() when it is not. Both use the same string, number and literal
 * readers, which take a null output when the value is not needed, so a skipped value meets the
 * same grammar as a kept one. A false passes straight up and ends the read, so fields may already
 * be partly filled when a body is refused.
 */
#include "flat_json_reader.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "utf8.hpp"

namespace gameserver {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Expects a code point up to 0x10FFFF that is no surrogate; escape() sees to both. The lead byte
// carries the top bits and each later byte six more: 0xE9 gives 0xC3 (0xC0 | 3), then 0xA9 (0x80 |
// 0x29).
void append_utf8(std::string& out, std::uint32_t codepoint) {
  if (codepoint < 0x80) {
    out += static_cast<char>(codepoint);
  } else if (codepoint < 0x800) {
    out += static_cast<char>(0xC0 | (codepoint >> 6));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  } else if (codepoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codepoint >> 12));
    out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codepoint >> 18));
    out += static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  }
}

// A cursor over the body; every read checks the grammar and fails on the first fault.
class Reader {
 public:
  explicit Reader(std::string_view body) : at_(body.data()), end_(body.data() + body.size()) {}

  // `fields` must be at least as long as `keys`, as a match at index i writes fields[i]. A field
  // whose key does not occur is left as the caller passed it.
  bool object(std::span<const std::string_view> keys, std::span<JsonField> fields) {
    if (!skip_byte_order_mark() || token() != '{') return false;
    ++at_;
    if (token() == '}') {
      ++at_;
    } else {
      for (;;) {
        if (!key()) return false;
        JsonField* field = nullptr;
        for (std::size_t i = 0; i < keys.size(); ++i)
          if (keys[i] == key_) field = &fields[i];
        if (!(field ? keep(*field) : skip_value())) return false;
        const char next = token();
        if (next != ',' && next != '}') return false;
        // After a comma the loop goes back to key(), which insists on a quote, so {"a":1,} is
        // refused.
        ++at_;
        if (next == '}') break;
      }
    }
    // Only white space may follow the closing brace, up to the end or a NUL.
    return token() == '\0';
  }

 private:
  // The next token's first byte after white space; '\0' at the end, which ends the body too.
  char token() {
    while (at_ != end_ && (*at_ == ' ' || *at_ == '\t' || *at_ == '\n' || *at_ == '\r')) ++at_;
    return at_ == end_ ? '\0' : *at_;
  }

  bool skip_byte_order_mark() {
    if (at_ == end_ || *at_ != '\xEF') return true;
    if (end_ - at_ < 3 || at_[1] != '\xBB' || at_[2] != '\xBF') return false;
    at_ += 3;
    return true;
  }

  // A member's key and its colon, into key_.
  bool key() {
    if (token() != '"') return false;
    // string() appends, so the previous member's key has to go first.
    key_.clear();
    if (!string(&key_) || token() != ':') return false;
    ++at_;
    return true;
  }

  bool keep(JsonField& field) {
    // A repeated key starts afresh: "x" followed by 5 leaves no text behind beside the number.
    field = JsonField{};
    switch (token()) {
      case '"':
        field.kind = JsonField::Kind::Text;
        return string(&field.text);
      case '{':
      case '[':
        field.kind = JsonField::Kind::Nested;
        // token() only looked at the bracket, so skip_value() still finds it under the cursor.
        return skip_value();
      case 't':
        field.kind = JsonField::Kind::Boolean;
        field.boolean = true;
        return literal("true");
      case 'f':
        field.kind = JsonField::Kind::Boolean;
        return literal("false");
      case 'n':
        field.kind = JsonField::Kind::Null;
        return literal("null");
      default:
        // Whatever else stands here, the end of the body included, is refused by number() unless
        // it starts with a minus or a digit.
        return number(&field);
    }
  }

  // Any value, nested as deep as it goes: the open containers are counted in a string of
  // their closing brackets, not on the call stack.
  bool skip_value() {
    // For {"a":[1,2]} this grows to "}" and then "}]"; the 2 is followed by ], which pops one,
    // then by }, which pops the other, and empty means the value is complete.
    std::string open;
    for (;;) {
      const char first = token();
      bool done = false;  // a whole value was read
      if (first == '{' || first == '[') {
        ++at_;
        const char close = first == '{' ? '}' : ']';
        if (token() == close) {
          ++at_;
          done = true;
        } else {
          open += close;
          // An object's key is read ahead here and after each comma, so every pass of the outer
          // loop starts at a value.
          if (close == '}' && !key()) return false;
        }
      } else if (first == '"') {
        if (!string(nullptr)) return false;
        done = true;
      } else if (first == 't' || first == 'f' || first == 'n') {
        if (!literal(first == 't' ? "true" : first == 'f' ? "false" : "null")) return false;
        done = true;
      } else {
        if (!number(nullptr)) return false;
        done = true;
      }
      // One finished value can close several containers in a row, so this repeats until a comma
      // asks for another value or nothing is open.
      while (done) {
        if (open.empty()) return true;
        const char next = token();
        if (next == open.back()) {
          ++at_;
          open.pop_back();
        } else if (next == ',') {
          ++at_;
          if (open.back() == '}' && !key()) return false;
          done = false;
        } else {
          return false;
        }
      }
    }
  }

  // Does not look at what follows the word: "truex" passes here and fails in the caller, which
  // finds x where a comma or a closing bracket belongs.
  bool literal(std::string_view word) {
    if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  // A number by the JSON grammar; with `field`, also its kind and value.
  bool number(JsonField* field) {
    const char* const start = at_;
    bool integral = true;
    if (at_ != end_ && *at_ == '-') ++at_;
    if (at_ == end_ || !is_digit(*at_)) return false;
    // A leading zero stands alone: for 012 the cursor stops at the 1, and the caller refuses it as
    // a separator.
    if (*at_ == '0') {
      ++at_;
    } else {
      while (at_ != end_ && is_digit(*at_)) ++at_;
    }
    if (at_ != end_ && *at_ == '.') {
      integral = false;
      ++at_;
      if (!digits()) return false;
    }
    if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
      integral = false;
      ++at_;
      if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
      if (!digits()) return false;
    }
    if (integral && fits_an_integer(start, field)) return true;
    // A fraction, or an integer past 64 bits: refused where it overflows a double.
    const std::string text(start, at_);
    // strtod needs a terminated string, hence the copy. 18446744073709551616 passes as a fraction,
    // 1e400 becomes infinite and is refused, and 1e-400 passes because a value too small is still
    // finite. The number itself is not kept, only its kind.
    if (!std::isfinite(std::strtod(text.c_str(), nullptr))) return false;
    if (field) field->kind = JsonField::Kind::Fraction;
    return true;
  }

  bool digits() {
    if (at_ == end_ || !is_digit(*at_)) return false;
    while (at_ != end_ && is_digit(*at_)) ++at_;
    return true;
  }

  // The text from start to at_ has passed the grammar, so from_chars can fail only on range: below
  // -2^63 with a minus sign, above 2^64-1 without. The variable not parsed stays 0, so both fields
  // can be stored either way; -0 is kept as an Integer of 0.
  bool fits_an_integer(const char* start, JsonField* field) {
    std::int64_t negative = 0;
    std::uint64_t positive = 0;
    const bool isNegative = *start == '-';
    const bool fits = (isNegative ? std::from_chars(start, at_, negative).ec : std::from_chars(start, at_, positive).ec) ==
                      std::errc{};
    if (fits && field) {
      field->kind = isNegative ? JsonField::Kind::Integer : JsonField::Kind::Unsigned;
      field->integerValue = negative;
      field->unsignedValue = positive;
    }
    return fits;
  }

  // A string from its opening quote; with `out`, its text unescaped.
  bool string(std::string* out) {
    // Steps over the opening quote unchecked; callers must have seen it.
    ++at_;
    for (;;) {
      // Plain ASCII is appended a run at a time; a quote, a backslash, a control byte or a byte
      // from 0x80 up ends the run and is handled below.
      const char* run = at_;
      while (at_ != end_ && *at_ != '"' && *at_ != '\\' && static_cast<unsigned char>(*at_) >= 0x20 &&
             static_cast<unsigned char>(*at_) < 0x80)
        ++at_;
      if (out) out->append(run, at_);
      if (at_ == end_) return false;
      const auto c = static_cast<unsigned char>(*at_);
      if (c == '"') {
        ++at_;
        return true;
      }
      // A raw control byte is not allowed inside a string; it has to come as an escape.
      if (c < 0x20) return false;
      if (c == '\\') {
        if (!escape(out)) return false;
      } else {
        const char* sequence = at_;
        if (!utf8_sequence()) return false;
        if (out) out->append(sequence, at_);
      }
    }
  }

  // Enters with the cursor on the backslash and leaves it just past the whole escape.
  bool escape(std::string* out) {
    if (++at_ == end_) return false;
    char plain = 0;
    switch (*at_) {
      case '"': plain = '"'; break;
      case '\\': plain = '\\'; break;
      case '/': plain = '/'; break;
      case 'b': plain = '\b'; break;
      case 'f': plain = '\f'; break;
      case 'n': plain = '\n'; break;
      case 'r': plain = '\r'; break;
      case 't': plain = '\t'; break;
      case 'u': {
        ++at_;
        std::uint32_t codepoint = 0;
        if (!hex4(codepoint)) return false;
        // A low surrogate with no high one before it encodes no character.
        if (codepoint >= 0xDC00 && codepoint <= 0xDFFF) return false;
        if (codepoint >= 0xD800 && codepoint <= 0xDBFF) {
          // A high surrogate takes its low one from the escape right after it.
          std::uint32_t low = 0;
          if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') return false;
          at_ += 2;
          if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
          codepoint = 0x10000 + ((codepoint - 0xD800) << 10) + (low - 0xDC00);
        }
        if (out) append_utf8(*out, codepoint);
        // hex4() has already moved past the last digit, so the step shared by the one-letter
        // escapes must not run.
        return true;
      }
      default: return false;
    }
    ++at_;
    if (out) *out += plain;
    return true;
  }

  // Shifts digits into `value` as it stands, so the caller passes it as 0.
  bool hex4(std::uint32_t& value) {
    if (end_ - at_ < 4) return false;
    for (int i = 0; i < 4; ++i, ++at_) {
      const char c = *at_;
      const int digit = is_digit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
      if (digit < 0) return false;
      value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return true;
  }

  bool utf8_sequence() {
    // The qualified name reaches the free function; unqualified, it would find this member.
    const int length = gameserver::utf8_sequence(std::string_view(at_, end_), 0);
    if (length < 0) return false;
    at_ += length;
    return true;
  }

  const char* at_;
  const char* const end_;
  std::string key_;  // the member being read, unescaped
};

}  // namespace

bool read_flat_object(std::string_view body, std::span<const std::string_view> keys, std::span<JsonField> fields) {
  return Reader(body).object(keys, fields);
}

}  // namespace gameserver
