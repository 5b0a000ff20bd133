#pragma once
// The engine's log. Game code logs through here; tests can capture lines.

#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine::log {

enum class Level { Debug, Info, Warning, Error };

/// Receives every line at or above the minimum level.
using Sink = std::function<void(Level, std::string_view)>;

/// Replaces the sink (stderr by default); returns the previous one.
Sink SetSink(Sink sink);
void SetMinimumLevel(Level level);
void Write(Level level, std::string_view text);

template <class... A>
void Debug(fmt::format_string<A...> f, A&&... a) { Write(Level::Debug, fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) { Write(Level::Info, fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void Warning(fmt::format_string<A...> f, A&&... a) { Write(Level::Warning, fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) { Write(Level::Error, fmt::format(f, std::forward<A>(a)...)); }

}  // namespace engine::log
