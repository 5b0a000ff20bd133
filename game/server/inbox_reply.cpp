/*
 * Turns the raw body of an inbox reply into typed models without throwing on bad JSON. The three
 * Read functions start from a default model and let ParseReply parse the body and take the status;
 * the count and list readers then go on through DataOf to the payload. Take copies a field only
 * when its JSON type matches, so a bad body, a missing key or a wrong type leaves the default in
 * place.
 */
#include "game/server/inbox_reply.h"

#include <limits>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace game::XEOServerPlugins::Inbox {
namespace {

using Json = nlohmann::json;

/// An integer that fits `T`; a wider one would wrap.
template <class T>
bool Fits(const Json& value) {
  // The parser stores non-negative integers as unsigned, so these are tested first: read as int64,
  // a value above 2^63-1 would turn negative and could pass. For a 32-bit field, 3000000000
  // exceeds 2147483647 and is refused.
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<T>::max());
  if (!value.is_number_integer()) return false;
  const auto v = value.get<std::int64_t>();
  return v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
}

template <class T>
void Take(const Json& object, const char* key, T& field) {
  const auto it = object.find(key);
  if (it == object.end()) return;
  if constexpr (std::is_same_v<T, std::string>) {
    if (it->is_string()) field = it->get<std::string>();
  } else if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) field = it->get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (Fits<T>(*it)) field = it->get<T>();
  } else {
    if (!it->is_array()) return;
    // An array replaces the old contents even when none of its elements is kept.
    field.clear();
    for (const Json& item : *it)
      if (Fits<std::int64_t>(item)) field.push_back(item.get<std::int64_t>());
  }
}

XEOInboxModel ReadMessage(const Json& m) {
  XEOInboxModel out;
  Take(m, "_id", out._id);
  Take(m, "id", out.id);
  Take(m, "tId", out.tId);
  Take(m, "name", out.name);
  Take(m, "ava", out.ava);
  Take(m, "title", out.title);
  Take(m, "content", out.content);
  Take(m, "lkA", out.lkA);
  Take(m, "itsT", out.itsT);
  Take(m, "itsA", out.itsA);
  Take(m, "read", out.read);
  Take(m, "clm", out.clm);
  Take(m, "glb", out.glb);
  Take(m, "time", out.time);
  return out;
}

// The reply as an object with its status taken into `out`; null when the body is no object.
Json ParseReply(std::string_view text, XEOResponseModel& out) {
  // With exceptions off, a syntax error yields a discarded value, which is not an object, so `out`
  // keeps status -1.
  Json reply = Json::parse(text, nullptr, false);
  if (!reply.is_object()) return Json();
  Take(reply, "status", out.status);
  return reply;
}

// The reply's "data" object, when it has one.
const Json* DataOf(const Json& reply) {
  if (!reply.is_object()) return nullptr;
  const auto data = reply.find("data");
  // The pointer refers into `reply`, so callers hold the parsed reply in a local while they use
  // it.
  return data != reply.end() && data->is_object() ? &*data : nullptr;
}

}  // namespace

XEOResponseModel ReadResponse(std::string_view text) {
  XEOResponseModel out;
  ParseReply(text, out);
  return out;
}

XEOCountNewInboxResponseModel ReadCountNewInboxResponse(std::string_view text) {
  XEOCountNewInboxResponseModel out;
  const Json reply = ParseReply(text, out);
  if (const Json* data = DataOf(reply)) Take(*data, "count", out.data.count);
  return out;
}

XEOFetchInboxResponseModel ReadFetchInboxResponse(std::string_view text) {
  XEOFetchInboxResponseModel out;
  const Json reply = ParseReply(text, out);
  const Json* data = DataOf(reply);
  if (!data) return out;
  const auto arr = data->find("arr");
  if (arr != data->end() && arr->is_array())
    for (const Json& m : *arr)
      if (m.is_object()) out.data.arr.push_back(ReadMessage(m));
  return out;
}

}  // namespace game::XEOServerPlugins::Inbox
