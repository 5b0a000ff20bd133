#pragma once
// Stand-in for the system clipboard: holds the last text the game copied.

#include <string>

#include "engine/core/subsystem.h"

namespace platform {

class Clipboard final : public engine::Subsystem {
 public:
  explicit Clipboard(engine::Context& context) : Subsystem(context) {}

  /// Puts a text on the clipboard, replacing what was there.
  void Copy(std::string text) { text_ = std::move(text); }
  /// The clipboard's text; empty when nothing was copied.
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace platform
