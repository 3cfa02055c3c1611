// Base of the timed features that run on the trusted clock: each says when it wants its next call.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "framework/json.h"
#include "profile/date_time.h"

namespace chipfall {

/// A timed task. The trusted clock (TrueTime) calls Update on every tick; the task runs its
/// next call's action once that call's time has come. Actions set the following call themselves.
class ScheduledTask : public std::enable_shared_from_this<ScheduledTask> {
 public:
  /// When the task wants to be called and what to run then.
  struct NextCall {
    DateTime time;
    std::function<void()> action;

    /// At a date-time.
    NextCall(std::function<void()> action, DateTime time);
    /// After a span from the trusted time now.
    NextCall(std::function<void()> action, TimeSpan span);
    /// After a number of seconds from the trusted time now (rounded to whole milliseconds).
    NextCall(std::function<void()> action, double seconds);
    /// At the earliest date-time; the action also runs once right here, so it runs again at the
    /// next tick unless it replaced the call.
    explicit NextCall(std::function<void()> action);
  };

  virtual ~ScheduledTask() = default;

  /// At most one task per id is scheduled; a newer one replaces an older one.
  std::string uniqueID;
  std::optional<NextCall> nextCall;

  /// The first call, given the trusted time at which the task is scheduled.
  virtual std::optional<NextCall> OnStart(DateTime time) = 0;
  /// Writes the task's state into the element (XML stored form).
  virtual void Serialize(pugi::xml_node element) const {}
  virtual void Deserialize(pugi::xml_node element) {}
  /// The key-value form.
  virtual JsonMap Serialize() const { return {}; }
  virtual void Deserialize(const JsonMap& map) {}

  /// nextCall = OnStart(time).
  void Initialize(DateTime time);
  /// Runs the next call's action when its time is at or before `currentTime`; without a next
  /// call the task unschedules itself.
  void Update(DateTime currentTime);

  void SetNextCall(std::function<void()> action, DateTime time);
  void SetNextCall(std::function<void()> action, TimeSpan span);
  void SetNextCall(std::function<void()> action, double seconds);
};

/// Shared helpers of the tasks' stored forms: an optional date-time or offset as a tick count.
/// XML: an attribute, omitted when empty; a missing attribute reads as empty. A present one
/// that is not a whole number throws std::runtime_error naming the attribute.
void WriteTicksAttribute(pugi::xml_node element, const char* name, std::optional<int64_t> ticks);
std::optional<int64_t> ReadTicksAttribute(pugi::xml_node element, const char* name);
/// A tick count that is a representable date-time (0001-01-01 to 9999-12-31).
bool IsDateTicks(int64_t ticks);
/// A date-time attribute: none when absent, and none (logged as an error) when the number is
/// not a representable date, as a tampered profile may hold. Throws std::runtime_error when it
/// is not a whole number.
std::optional<DateTime> ReadDateAttribute(pugi::xml_node element, const char* name);
/// Key-value: a number, or null when empty; a missing key or null reads as empty, anything but
/// an integer throws JsonError.
JsonValue TicksToJson(std::optional<int64_t> ticks);
std::optional<int64_t> TicksFromJson(const JsonMap& map, const char* key);
/// A date-time key, refused (logged, none) like ReadDateAttribute when out of range.
std::optional<DateTime> DateFromJson(const JsonMap& map, const char* key);

}  // namespace chipfall
