/*
 * Runs HTTP requests as libcurl easy handles on one multi handle. Send configures a handle and
 * puts the request in active_; PreUpdate and AwaitReplies advance the transfers, while curl's
 * callbacks fill the body and headers. CollectEnded queues finished transfers in ended_, and
 * PreUpdate alone drains that queue, detaching each handle before Complete turns curl's code into
 * a result. Abort and a failed start finish a request directly. Every ending goes through End,
 * which frees the transfer, so a handle must have left the multi handle by then.
 */
#include "engine/web/web_requests.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>
#include <utility>
#include <mutex>

#include <fmt/format.h>

#include "engine/util/log.h"

namespace engine {

namespace {

// Where curl writes the body: it stops at the cap rather than buffer a reply of any size.
struct ReplyBody {
  std::string* text = nullptr;
  std::size_t maxBytes = 0;
  // Set by OnBody when it refuses a chunk, so Complete can tell the cap from other write errors.
  bool overCap = false;
};

}  // namespace

// Exists from construction until End, so a finished request has a null transfer_. A null owner
// means the handle is not on a multi handle.
struct WebRequest::Transfer {
  CURL* easy = nullptr;
  ReplyBody body;
  curl_slist* headers = nullptr;
  WebRequests* owner = nullptr;
  std::chrono::steady_clock::time_point sentAt;
  char error[CURL_ERROR_SIZE] = {};

  // The easy handle goes first because it still refers to the header list, which curl does not
  // copy.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The subtraction cannot wrap, since text never grows past maxBytes. With a cap of 10 and 8 bytes
// held, a chunk of 2 fits exactly and a chunk of 3 is refused whole.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& body = *static_cast<ReplyBody*>(user);
  const size_t n = size * count;
  if (n > body.maxBytes - body.text->size()) {
    body.overCap = true;
    return 0;  // anything but n ends the transfer
  }
  body.text->append(data, n);
  return n;
}

// Splits at the first colon, so a value may hold colons itself: "Host: a:80" gives "Host" and
// "a:80". Trimming also drops the line's CRLF, and the blank line that ends the headers has no
// colon and is skipped.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& headers = *static_cast<WebHeaders*>(user);
  const std::string_view line(data, size * count);
  // Each status line starts a new response (a redirect, a 100 Continue): keep the last one's headers.
  if (line.starts_with("HTTP/")) headers.clear();
  else if (const auto colon = line.find(':'); colon != std::string_view::npos)
    headers.emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
  return size * count;
}

}  // namespace

WebRequest::WebRequest(WebRequestDef def) : def_(std::move(def)), transfer_(std::make_unique<Transfer>()) {}

// Defined here because unique_ptr needs the full Transfer type to delete it.
WebRequest::~WebRequest() = default;

std::string WebRequest::responseHeader(std::string_view name) const {
  for (const auto& [key, value] : responseHeaders_)
    if (SameName(key, name)) return value;
  return {};
}

// The handle must leave the multi handle before End frees it. The caller needs its own reference
// to the request, because Forget drops the one in active_.
void WebRequest::Abort() {
  if (isDone()) return;
  if (transfer_->owner) transfer_->owner->Forget(*this);
  End(WebResult::ConnectionError, WebError::Aborted, "Request aborted");
}

void WebRequest::Complete(int curlCode, const char* curlError) {
  curl_easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &responseCode_);
  const auto code = static_cast<CURLcode>(curlCode);
  // A copy, because curlError points into the transfer that End frees. Curl may leave its buffer
  // empty, and then its general text for the code is used.
  const std::string detail = curlError && *curlError ? curlError : curl_easy_strerror(code);
  // The cap shows up in two ways: curl refuses an announced length, or OnBody stops a reply that
  // outgrows it while arriving.
  const bool overCap = code == CURLE_FILESIZE_EXCEEDED || (code == CURLE_WRITE_ERROR && transfer_->body.overCap);
  if (overCap) {
    body_.clear();
    End(WebResult::ProtocolError, WebError::ReplyTooLarge,
        fmt::format("Reply too large: over {} bytes", def_.maxReplyBytes));
    return;
  }
  switch (code) {
    case CURLE_OK:
      // Curl reports OK for any complete exchange, so the status decides: 404 ends as HttpStatus
      // with its body and headers still readable, while 204 is a success.
      if (responseCode_ >= 400)
        End(WebResult::ProtocolError, WebError::HttpStatus, fmt::format("HTTP {}", responseCode_));
      else
        End(WebResult::Success, WebError::None, {});
      return;
    case CURLE_TOO_MANY_REDIRECTS:
      End(WebResult::ProtocolError, WebError::TooManyRedirects, fmt::format("More than {} redirects", kMaxRedirects));
      return;
    case CURLE_OPERATION_TIMEDOUT:
      End(WebResult::ConnectionError, WebError::TimedOut, "Request timeout: " + detail);
      return;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      End(WebResult::ConnectionError, WebError::CouldNotConnect, "Cannot connect to destination host: " + detail);
      return;
    default:
      End(WebResult::ConnectionError, WebError::Other, detail);
  }
}

// The result fields are set before Finish or Fail raises `completed`, so handlers read the final
// state.
void WebRequest::End(WebResult result, WebError kind, std::string error) {
  result_ = result;
  errorKind_ = kind;
  transfer_.reset();
  if (result == WebResult::Success) Finish();
  else Fail(std::move(error));
}

WebRequests::WebRequests(Context& context) : Subsystem(context) {
  // Curl's global set-up is per process, while several WebRequests may be made.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
}

WebRequests::~WebRequests() {
  // Requests still running end as aborted; their owners may outlive us.
  auto active = std::move(active_);
  for (auto& request : active) {
    curl_multi_remove_handle(multi_, request->transfer_->easy);
    // With no owner, Abort skips Forget; the handle was already removed on the line above.
    request->transfer_->owner = nullptr;
    request->Abort();
  }
  curl_multi_cleanup(multi_);
}

std::shared_ptr<WebRequest> WebRequests::Get(std::string url, double timeoutSeconds) {
  WebRequestDef def;
  def.url = std::move(url);
  def.timeoutSeconds = timeoutSeconds;
  return Send(std::move(def));
}

std::shared_ptr<WebRequest> WebRequests::Post(std::string url, std::string body, std::string contentType,
                                              double timeoutSeconds) {
  WebRequestDef def;
  def.method = "POST";
  def.url = std::move(url);
  def.body = std::move(body);
  def.headers.emplace_back("Content-Type", std::move(contentType));
  def.timeoutSeconds = timeoutSeconds;
  return Send(std::move(def));
}

std::shared_ptr<WebRequest> WebRequests::Send(WebRequestDef def) {
  // The constructor is private, so make_shared cannot call it. The heap object also gives curl
  // stable addresses for the body, headers and error buffer.
  std::shared_ptr<WebRequest> request(new WebRequest(std::move(def)));
  auto& t = *request->transfer_;
  const WebRequestDef& d = request->def_;
  t.easy = curl_easy_init();
  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, d.url.c_str());
  // Only the web: a URL from outside (remote values) must not reach files or other schemes.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps curl from using signals for its time-outs, which would act on the whole process.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
  curl_easy_setopt(e, CURLOPT_PRIVATE, request.get());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
  t.body = {&request->body_, d.maxReplyBytes};
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t.body);
  // A reply that announces its length past the cap is refused before its body is read.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(d.maxReplyBytes));
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &request->responseHeaders_);
  // 2.5 seconds becomes 2500 ms. Zero or less leaves the option unset, and curl then sets no limit
  // on the exchange.
  if (d.timeoutSeconds > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(d.timeoutSeconds * 1000));
  if (d.method == "POST") {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // The size must be set before COPYPOSTFIELDS: curl then copies exactly that many bytes, zero
    // bytes included, instead of stopping at the first one.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(d.body.size()));
    curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, d.body.c_str());
  } else if (d.method != "GET") {
    // Replaces only the method word. Setting post fields below makes curl send a body, as it would
    // for a POST, under this name.
    curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, d.method.c_str());
    if (!d.body.empty()) {
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(d.body.size()));
      curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, d.body.c_str());
    }
  }
  for (const auto& [name, value] : d.headers) t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
  if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);

  if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
    // End frees the transfer, so `t` and `e` are dead after this. The request is returned already
    // finished and never enters active_.
    request->End(WebResult::ConnectionError, WebError::Other, "cannot start the request");
    return request;
  }
  t.owner = this;
  t.sentAt = std::chrono::steady_clock::now();
  active_.push_back(request);
  return request;
}

// An entry already in ended_ stays there; PreUpdate passes over it because the request is done by
// then.
void WebRequests::Forget(WebRequest& request) {
  curl_multi_remove_handle(multi_, request.transfer_->easy);
  request.transfer_->owner = nullptr;
  std::erase_if(active_, [&](const auto& r) { return r.get() == &request; });
}

void WebRequests::CollectEnded() {
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    WebRequest* raw = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
    // Turns curl's raw pointer back into a shared one, so ended_ keeps the request alive until its
    // completion is raised.
    const auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& r) { return r.get() == raw; });
    if (it != active_.end()) ended_.emplace_back(*it, msg->data.result);
  }
}

// An ended request stays in active_ until PreUpdate completes it, so AwaitReplies needs this test
// to avoid waiting for it.
bool WebRequests::HasEnded(const WebRequest& request) const {
  return std::any_of(ended_.begin(), ended_.end(), [&](const auto& e) { return e.first.get() == &request; });
}

void WebRequests::AwaitReplies(std::chrono::milliseconds heldAtMost) {
  using Clock = std::chrono::steady_clock;
  while (!active_.empty()) {
    int running = 0;
    curl_multi_perform(multi_, &running);
    CollectEnded();
    // Wait for the request whose hold ends first; curl wakes the poll sooner on any news.
    const Clock::time_point now = Clock::now();
    std::optional<Clock::time_point> nextHoldEnd;
    // With a hold of 5000 ms and requests sent 1000 and 4000 ms ago, 4000 and 1000 ms remain, so
    // the poll lasts at most 1000 ms. Requests past their hold stay in flight but no longer count
    // here.
    for (const auto& request : active_) {
      const Clock::time_point holdEnd = request->transfer_->sentAt + heldAtMost;
      if (holdEnd > now && !HasEnded(*request)) nextHoldEnd = std::min(holdEnd, nextHoldEnd.value_or(holdEnd));
    }
    if (!nextHoldEnd) return;
    // Rounded up, so a remaining 0.4 ms polls for 1 ms; rounding down would give 0 and spin until
    // the hold ended.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*nextHoldEnd - now);
    curl_multi_poll(multi_, nullptr, 0, static_cast<int>(wait.count()), nullptr);
  }
}

void WebRequests::PreUpdate() {
  if (active_.empty()) return;
  int running = 0;
  curl_multi_perform(multi_, &running);
  // Adds to whatever AwaitReplies has queued since the last frame.
  CollectEnded();
  // The list holds each request alive through its completion handlers, which may abort or send others.
  for (const auto& [request, code] : std::exchange(ended_, {})) {
    if (request->isDone()) continue;  // aborted after its reply came in
    // Detaching and erasing come before Complete, which frees the handle and runs handlers: those
    // see inFlight() without this request, and may change active_ freely because the loop walks a
    // separate list.
    curl_multi_remove_handle(multi_, request->transfer_->easy);
    request->transfer_->owner = nullptr;
    std::erase(active_, request);
    request->Complete(code, request->transfer_->error);
  }
}

}  // namespace engine
