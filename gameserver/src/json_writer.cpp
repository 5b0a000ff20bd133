/*
 * Appends a string as a quoted JSON literal: runs of plain ASCII are copied whole, and the byte
 * that ends a run is escaped or, from 0x80 up, checked as UTF-8.
 */
#include "json_writer.hpp"

#include "utf8.hpp"

namespace gameserver {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

}  // namespace

JsonWriter& JsonWriter::text(std::string_view value) {
  separate();
  out_ += '"';
  std::size_t at = 0;
  while (at < value.size()) {
    // Plain ASCII goes over in runs.
    const std::size_t run = at;
    while (at < value.size()) {
      const auto c = static_cast<unsigned char>(value[at]);
      if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
      ++at;
    }
    out_.append(value, run, at - run);
    // The run may have reached the end, where `value[at]` would be out of range.
    if (at == value.size()) break;

    const auto c = static_cast<unsigned char>(value[at]);
    if (c >= 0x80) {
      const int length = utf8_sequence(value, at);
      if (length > 0) {
        out_.append(value, at, static_cast<std::size_t>(length));
      } else {
        // The bytes read up to the fault go as one replacement; the faulty byte starts anew.
        out_ += kReplacement;
      }
      // A negative length counts the bytes to skip: -2 drops two for one replacement. It must not
      // be zero, or the loop would never advance.
      at += static_cast<std::size_t>(length > 0 ? length : -length);
      continue;
    }
    ++at;
    switch (c) {
      case '"': out_ += "\\\""; break;
      case '\\': out_ += "\\\\"; break;
      case '\b': out_ += "\\b"; break;
      case '\f': out_ += "\\f"; break;
      case '\n': out_ += "\\n"; break;
      case '\r': out_ += "\\r"; break;
      case '\t': out_ += "\\t"; break;
      default: {
        constexpr char hex[] = "0123456789abcdef";
        out_ += "\\u00";
        out_ += hex[c >> 4];
        out_ += hex[c & 0xF];
      }
    }
  }
  out_ += '"';
  return *this;
}

}  // namespace gameserver
