#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

namespace gameserver {

// Builds one JSON text by appending to a string: the replies are small and flat, so no
// tree of them is built. Compact, as the game has always been sent: no spaces, keys in the
// order written. The caller pairs begin and end, and gives each member its key.
class JsonWriter {
 public:
  explicit JsonWriter(std::size_t expectedBytes = 64) { out_.reserve(expectedBytes); }

  JsonWriter& beginObject() { return open('{'); }
  JsonWriter& endObject() { return close('}'); }
  JsonWriter& beginArray() { return open('['); }
  JsonWriter& endArray() { return close(']'); }

  JsonWriter& key(std::string_view name) {
    text(name);
    out_ += ':';
    afterValue_ = false;
    return *this;
  }

  // Escaped as JSON needs; invalid UTF-8 (operator texts are not checked on the way in)
  // becomes U+FFFD, a sequence cut short once, so a reply never fails on a stored text.
  JsonWriter& text(std::string_view value);

  JsonWriter& number(std::integral auto value) {
    separate();
    char digits[24];
    out_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    return *this;
  }

  JsonWriter& boolean(bool value) {
    separate();
    out_ += value ? "true" : "false";
    return *this;
  }

  std::string take() { return std::move(out_); }

  // The bytes written so far.
  std::size_t size() const { return out_.size(); }
  // Where the text is now; rewinding to it takes back everything written after.
  struct Mark {
    std::size_t size = 0;
    bool afterValue = false;
  };
  Mark mark() const { return {out_.size(), afterValue_}; }
  void rewind(Mark at) {
    out_.resize(at.size);
    afterValue_ = at.afterValue;
  }

 private:
  // A comma before every element but a container's first.
  void separate() {
    if (afterValue_) out_ += ',';
    afterValue_ = true;
  }
  JsonWriter& open(char bracket) {
    separate();
    out_ += bracket;
    afterValue_ = false;
    return *this;
  }
  JsonWriter& close(char bracket) {
    out_ += bracket;
    afterValue_ = true;
    return *this;
  }

  std::string out_;
  bool afterValue_ = false;
};

}  // namespace gameserver
