#pragma once
// Stand-in for the phone's "open this link": records what the game asked to
// open. A link of a scheme no installed app takes (a social app's own link on
// a phone without that app) fails, as the phone's call would.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/subsystem.h"

namespace platform {

class LinkOpener final : public engine::Subsystem {
 public:
  explicit LinkOpener(engine::Context& context) : Subsystem(context) {}

  /// Opens `url`; false with `error` set when no app takes its scheme.
  bool Open(const std::string& url, std::string& error) {
    const std::string scheme = url.substr(0, url.find(':'));
    if (missingApps_.count(scheme)) {
      error = "no app opens " + scheme + " links";
      return false;
    }
    opened_.push_back(url);
    return true;
  }
  /// No app takes links of `scheme` from now on.
  void SetMissingApp(std::string scheme) { missingApps_.insert(std::move(scheme)); }
  /// What was opened, in order (recorder).
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::set<std::string, std::less<>> missingApps_;
  std::vector<std::string> opened_;
};

}  // namespace platform
