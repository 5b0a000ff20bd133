#pragma once
// The engine's web client: requests run on libcurl's multi interface, pumped
// once a frame before Update, so every completion is raised on the main thread.

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/web/web_request.h"

namespace engine {

/// How long one request may hold the frames of a run that steps faster than real time. Past it,
/// a silent server no longer holds the run, and the game's own time-outs take it from there.
inline constexpr std::chrono::milliseconds kReplyHold = std::chrono::seconds(5);

class WebRequests final : public Subsystem {
 public:
  explicit WebRequests(Context& context);
  ~WebRequests() override;

  /// Starts a request; it completes in a later frame.
  std::shared_ptr<WebRequest> Send(WebRequestDef def);
  /// A GET with a time-out.
  std::shared_ptr<WebRequest> Get(std::string url, double timeoutSeconds = 0);
  /// A POST of `body` with its content type.
  std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType,
                                   double timeoutSeconds = 0);

  /// Requests not finished yet.
  std::size_t inFlight() const { return active_.size(); }

  /// Drives the transfers in flight until each has its reply or has been in flight `heldAtMost`.
  /// The replies are raised in the next frame, as always. A run that steps its clock faster than
  /// real time calls this between frames, so a reply lands in the same frame on any machine.
  void AwaitReplies(std::chrono::milliseconds heldAtMost);

  void PreUpdate() override;

 private:
  friend class WebRequest;
  void Forget(WebRequest& request);
  /// Moves curl's news of ended transfers into `ended_`.
  void CollectEnded();
  bool HasEnded(const WebRequest& request) const;

  void* multi_ = nullptr;
  std::vector<std::shared_ptr<WebRequest>> active_;
  /// Transfers curl has ended whose completion the next frame raises, with curl's result code.
  std::vector<std::pair<std::shared_ptr<WebRequest>, int>> ended_;
};

}  // namespace engine
