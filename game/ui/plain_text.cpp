/*
 * Copies a string byte by byte, which suits UTF-8: '<' and '>' never occur inside a multi-byte
 * character.
 */
#include "game/ui/plain_text.h"

namespace game {

std::string PlainText(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (char c : text) {
    if (c == '<') plain += "\u2039";
    else if (c == '>') plain += "\u203A";
    else plain += c;
  }
  return plain;
}

}  // namespace game
