/*
 * Reads a script of one JSON object per line into taps ordered by frame. Loading passes the whole
 * file text to the parser, which splits it into lines and has each one checked and converted. The
 * first bad line stops the parse, and its number and message go into the error.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

// Reads one line's tap; an empty message means it is good.
std::string ReadTap(const json& j, ScriptedTap& tap) {
  if (!j.is_object()) return "a line must be a JSON object";
  // Unknown keys are refused, so a misspelt "waitUpTo" is reported instead of silently ignored.
  for (const auto& [key, value] : j.items())
    if (key != "frame" && key != "tap" && key != "click" && key != "text" && key != "waitUpTo")
      return "unknown key '" + key + "'";
  const auto frame = j.find("frame");
  if (frame == j.end()) return "missing 'frame'";
  if (!frame->is_number_integer() || frame->get<std::int64_t>() < 0) return "'frame' must be a whole number of 0 or more";
  tap.frame = frame->get<std::int64_t>();

  const auto click = j.find("click");
  const auto t = j.find("tap");
  const auto text = j.find("text");
  // Each comparison counts as 0 or 1, so a sum above 1 means that the line asks for several
  // actions.
  if ((click != j.end()) + (t != j.end()) + (text != j.end()) > 1)
    return "a line has one of 'tap', 'click' and 'text', not two or more";
  // Checked ahead of the text branch, which returns early and would otherwise accept a wait on a
  // text line.
  if (const auto wait = j.find("waitUpTo"); wait != j.end()) {
    if (click == j.end()) return "only a 'click' can wait ('waitUpTo')";
    if (!wait->is_number_integer() || wait->get<std::int64_t>() < 0) return "'waitUpTo' must be a whole number of 0 or more";
    tap.waitUpTo = wait->get<std::int64_t>();
  }
  if (text != j.end()) {
    if (!text->is_string() || text->get<std::string>().empty()) return "'text' must be a non-empty text";
    tap.text = text->get<std::string>();
    return {};
  }
  if (click != j.end()) {
    if (!click->is_string() || click->get<std::string>().empty()) return "'click' must be a path of names";
    tap.click = click->get<std::string>();
    return {};
  }
  if (t == j.end()) return "missing 'tap' (or 'click' or 'text')";
  if (!t->is_object()) return "'tap' must be an object";
  const bool hasWorld = t->contains("world"), hasScreen = t->contains("screen");
  // Equal flags cover both mistakes at once: neither key given, or both.
  if (hasWorld == hasScreen) return "'tap' needs exactly one of 'world' and 'screen'";
  if (t->size() != 1) return "'tap' has keys other than 'world' or 'screen'";
  const json& point = hasWorld ? t->at("world") : t->at("screen");
  const char* name = hasWorld ? "world" : "screen";
  if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number())
    return std::string("'") + name + "' must be an array of two numbers";
  const double x = point[0].get<double>(), y = point[1].get<double>();
  if (!std::isfinite(x) || !std::isfinite(y)) return std::string("'") + name + "' must be finite";
  tap.world = hasWorld;
  tap.point = {static_cast<float>(x), static_cast<float>(y)};
  return {};
}

}  // namespace

// Clears the script first. On failure it keeps the taps read before the bad line, still in line
// order because the sort is not reached.
bool ParseInputScript(std::string_view text, InputScript& script, InputScriptError& error) {
  script.taps.clear();
  int lineNumber = 0;
  std::size_t start = 0;
  // With "<=" the empty piece after a final newline is visited too, and skipped as blank. For
  // "a\n" the start goes 0, 2, 3, and the loop ends. The min turns a missing newline into the end
  // of the text.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // The file is opened in binary mode, so a Windows line ending can leave its '\r' here.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;

    const json j = json::parse(line, nullptr, /*allow_exceptions=*/false);
    ScriptedTap tap;
    tap.line = lineNumber;
    std::string message = j.is_discarded() ? "not valid JSON" : ReadTap(j, tap);
    if (!message.empty()) {
      error = {lineNumber, std::move(message)};
      return false;
    }
    script.taps.push_back(tap);
  }
  // Must be stable: lines for frames 5, 2, 5 become 2, 5, 5 with the two fives in written order,
  // so a click stays ahead of the text that follows it in the same frame.
  std::stable_sort(script.taps.begin(), script.taps.end(),
                   [](const ScriptedTap& a, const ScriptedTap& b) { return a.frame < b.frame; });
  return true;
}

// When the file can't be opened, the script is left as it was, since only the parser clears it.
bool LoadInputScript(const std::filesystem::path& path, InputScript& script, InputScriptError& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = {0, "cannot read the file"};
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseInputScript(text.str(), script, error);
}

}  // namespace engine
