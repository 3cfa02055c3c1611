// Timed tasks: next calls, the update rule and the tick-count stored forms.
#include "profile/scheduled_task.h"

#include <charconv>
#include <cstring>
#include <stdexcept>

#include "platform/log.h"
#include "profile/true_time.h"

namespace chipfall {

// Holds one pending call per task, runs it when due, and converts tick counts to and from XML and
// JSON. Initialize takes the first call from OnStart, and Update tests it against the clock. A
// call is not removed after it runs, so an action that neither replaces it nor unschedules the
// task runs again on the next tick. The readers throw on malformed values but log and drop whole
// numbers that are no valid date.
ScheduledTask::NextCall::NextCall(std::function<void()> a, DateTime t)
    : time(t), action(std::move(a)) {}

ScheduledTask::NextCall::NextCall(std::function<void()> a, TimeSpan span)
    : time(TrueTime::Now() + span), action(std::move(a)) {}

ScheduledTask::NextCall::NextCall(std::function<void()> a, double seconds)
    : time(TrueTime::Now() + TimeSpan::FromSeconds(seconds)), action(std::move(a)) {}

ScheduledTask::NextCall::NextCall(std::function<void()> a)
    : time(DateTime::MinValue()), action(std::move(a)) {
  // Tested first because calling an empty std::function throws.
  if (action) action();
}

void ScheduledTask::Initialize(DateTime time) {
  nextCall = OnStart(time);
}

void ScheduledTask::Update(DateTime currentTime) {
  if (!nextCall) {
    // shared_from_this needs a task already owned by a shared_ptr; on any other it throws.
    TrueTime::Unschedule(shared_from_this());
    return;
  }
  if (nextCall->time <= currentTime && nextCall->action) {
    // The action may replace nextCall; run a copy so the running function stays alive.
    auto action = nextCall->action;
    action();
  }
}

void ScheduledTask::SetNextCall(std::function<void()> action, DateTime time) {
  // emplace destroys the old call together with its function, which is why Update runs a copy.
  nextCall.emplace(std::move(action), time);
}
void ScheduledTask::SetNextCall(std::function<void()> action, TimeSpan span) {
  nextCall.emplace(std::move(action), span);
}
void ScheduledTask::SetNextCall(std::function<void()> action, double seconds) {
  nextCall.emplace(std::move(action), seconds);
}

void WriteTicksAttribute(pugi::xml_node element, const char* name, std::optional<int64_t> ticks) {
  if (ticks) element.append_attribute(name).set_value(static_cast<long long>(*ticks));
}

namespace {

[[noreturn]] void ThrowNotTicks(pugi::xml_node element, const char* name, const char* text) {
  throw std::runtime_error("attribute \"" + std::string(name) + "\" of <" + element.name() +
                           "> is not a tick count: \"" + text + "\"");
}

// The whole text of a tick-count attribute as a number; none for a whole number beyond 64 bits.
// Anything else throws, naming the attribute.
std::optional<int64_t> ParseTicks(pugi::xml_node element, const char* name, const char* text) {
  const char* end = text + std::strlen(text);
  int64_t value = 0;
  auto [p, ec] = std::from_chars(text, end, value);
  // from_chars moves past all digits even on overflow, so this test also tells an oversized number
  // from one with trailing text. "12x" stops at the x and an empty text never advances; both
  // throw.
  bool whole = p == end && p != text;
  if (ec == std::errc::result_out_of_range && whole) return std::nullopt;
  if (ec != std::errc() || !whole) ThrowNotTicks(element, name, text);
  return value;
}

}  // namespace

std::optional<int64_t> ReadTicksAttribute(pugi::xml_node element, const char* name) {
  pugi::xml_attribute a = element.attribute(name);
  if (!a) return std::nullopt;
  auto value = ParseTicks(element, name, a.value());
  // Plain tick counts have no fallback for an oversized number, so it throws here, while
  // ReadDateAttribute treats it as out of range.
  if (!value) ThrowNotTicks(element, name, a.value());
  return value;
}

bool IsDateTicks(int64_t ticks) {
  return ticks >= 0 && ticks <= DateTime::kMaxTicks;
}

std::optional<DateTime> ReadDateAttribute(pugi::xml_node element, const char* name) {
  pugi::xml_attribute a = element.attribute(name);
  if (!a) return std::nullopt;
  const char* text = a.value();
  // A whole number beyond 64 bits is out of range like any other.
  int64_t value = ParseTicks(element, name, text).value_or(-1);
  // An oversized number arrives as -1 and fails this test like a negative one. The log quotes the
  // original text because the number itself is lost by then.
  if (!IsDateTicks(value)) {
    Log::Error("Stored profile: attribute \"" + std::string(name) + "\" of <" + element.name() +
               "> holds \"" + text + "\", not a date from 0001 to 9999; it is not read");
    return std::nullopt;
  }
  return DateTime(value);
}

JsonValue TicksToJson(std::optional<int64_t> ticks) {
  return ticks ? JsonValue(*ticks) : JsonValue(nullptr);
}

std::optional<int64_t> TicksFromJson(const JsonMap& map, const char* key) {
  const JsonValue* v = map.Find(key);
  if (!v || v->IsNone()) return std::nullopt;
  // A string or a fraction throws instead of passing for an absent value.
  if (!v->IsInt()) throw JsonError("key \"" + std::string(key) + "\" is not a tick count");
  return v->AsInt();
}

std::optional<DateTime> DateFromJson(const JsonMap& map, const char* key) {
  auto ticks = TicksFromJson(map, key);
  // Absent and null end here without a log entry; only a present number outside the date range is
  // reported.
  if (!ticks) return std::nullopt;
  if (!IsDateTicks(*ticks)) {
    Log::Error("Profile: key \"" + std::string(key) + "\" holds " + std::to_string(*ticks) +
               ", not a date from 0001 to 9999; it is not read");
    return std::nullopt;
  }
  return DateTime(*ticks);
}

}  // namespace chipfall
