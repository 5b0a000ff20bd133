#include "protocol/base64.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace protocol {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotInAlphabet = -1;

constexpr std::array<int, 256> MakeValues() {
  std::array<int, 256> values{};
  values.fill(kNotInAlphabet);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  return values;
}
constexpr std::array<int, 256> kValues = MakeValues();

// The 24 bits of four characters; negative when one is outside the alphabet.
std::int32_t GroupValue(const char* in) {
  const int a = kValues[static_cast<unsigned char>(in[0])], b = kValues[static_cast<unsigned char>(in[1])],
            c = kValues[static_cast<unsigned char>(in[2])], d = kValues[static_cast<unsigned char>(in[3])];
  if ((a | b | c | d) < 0) return -1;
  return a << 18 | b << 12 | c << 6 | d;
}

// The first `count` of a group's three bytes.
void WriteBytes(std::int32_t group, char* out, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) out[k] = static_cast<char>((group >> (16 - 8 * k)) & 0xFF);
}

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (std::size_t k = 0; k < 4; ++k) text.push_back(k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=');
  }
  return text;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  if (text.empty()) return std::string();
  // Padding may only end the text: "xx==" or "xxx=".
  const std::size_t padding = text.back() != '=' ? 0 : text[text.size() - 2] == '=' ? 2 : 1;
  std::string bytes(text.size() / 4 * 3 - padding, '\0');
  char* out = bytes.data();
  const char* in = text.data();
  const char* last = text.data() + text.size() - 4;
  // Whole groups straight into place: a backup check decodes every save.
  for (; in != last; in += 4, out += 3) {
    const std::int32_t group = GroupValue(in);
    if (group < 0) return std::nullopt;
    WriteBytes(group, out, 3);
  }
  // The last group with its padding read as "A", which stands for zero bits.
  std::array<char, 4> end = {in[0], in[1], in[2], in[3]};
  std::fill(end.end() - static_cast<std::ptrdiff_t>(padding), end.end(), 'A');
  const std::int32_t group = GroupValue(end.data());
  if (group < 0) return std::nullopt;
  // "Zh==" would decode as "Zg==" does: only the spelling the encoder writes is taken.
  const std::int32_t unusedBits = padding == 2 ? 0xFFFF : padding == 1 ? 0xFF : 0;
  if ((group & unusedBits) != 0) return std::nullopt;
  WriteBytes(group, out, 3 - padding);
  return bytes;
}

}  // namespace protocol
