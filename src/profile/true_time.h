// The trusted clock: network time taken once per run, then advanced by each frame's real duration.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/event.h"
#include "framework/singleton.h"
#include "platform/routine.h"
#include "profile/date_time.h"

namespace chipfall {

class Config;
class ScheduledTask;

/// The clock the timed features trust. Constructing it starts its clock routine (the query,
/// the retries, then one tick per frame). All state is class-wide.
class TrueTime : public SingletonAssistant<TrueTime> {
 public:
  TrueTime();
  ~TrueTime() override;

  /// Scheduled tasks, in scheduling order.
  static inline thread_local std::vector<std::shared_ptr<ScheduledTask>> tasks;
  /// Tasks dropped at the next tick.
  static inline thread_local std::vector<std::shared_ptr<ScheduledTask>> unscheduledTasks;
  /// The device's offset of local time from universal time, taken when the routine starts.
  static inline thread_local TimeSpan timeZone;
  /// Universal time; empty until the network time has been obtained.
  static inline thread_local std::optional<DateTime> now;
  /// Raised once, when the time is obtained.
  static inline thread_local Event<DateTime> onGetTime;
  /// The servers asked when neither the configuration nor the command line names any.
  static inline const std::vector<std::string> kDefaultServers{"time.google.com", "pool.ntp.org"};
  static constexpr int kDefaultTimeoutMs = 3000;
  static constexpr float kDefaultRetrySeconds = 20;

  /// Network time servers tried in order: "host" or "host:port" (configuration).
  static inline thread_local std::vector<std::string> ntpServers = kDefaultServers;
  /// Servers named on the command line; when set they are asked instead of the configured ones
  /// for the whole run, whatever configuration is read later.
  static inline thread_local std::vector<std::string> commandLineServers;
  /// Time endpoints the browser build asks over HTTPS instead of the UDP servers (it has no
  /// UDP): the reply's Date header, or a JSON answer {"unixtime": seconds} or {"time": ms}.
  /// None configured: the clock stays unknown, as when offline.
  static inline thread_local std::vector<std::string> httpsEndpoints;
  /// How long one server may take to answer, milliseconds.
  static inline thread_local int ntpTimeoutMs = kDefaultTimeoutMs;
  /// Game-time seconds between failed queries.
  static inline thread_local float retrySeconds = kDefaultRetrySeconds;
  /// Servers that sent a kiss-o'-death this run; they are not asked again.
  static inline thread_local std::set<std::string> refusedServers;

  /// Reads `server` children (attribute "host"), "timeoutMs" and "retrySeconds".
  static void Configure(Config& config);

  /// The servers a query asks: the command line's when given, else the configured ones.
  static const std::vector<std::string>& Servers();

  static bool IsKnown() { return now.has_value(); }
  static TimeSpan Zone() { return timeZone; }
  /// Throws std::logic_error "Current time is unknow. NTP servers are not avaliable." while the
  /// clock is unknown; callers test IsKnown first.
  static DateTime Now();
  static DateTime NowLocal() { return Now() + Zone(); }

  /// Replaces any task with the same id and starts the task now, or once the time is known.
  static void Schedule(std::shared_ptr<ScheduledTask> task);
  /// Drops the task at the next tick.
  static void Unschedule(std::shared_ptr<ScheduledTask> task);

  /// One tick: advances `now` by `elapsed`, drops unscheduled tasks, updates every task.
  /// The routine calls it once per frame; tests call it to move the clock across hours.
  static void Tick(TimeSpan elapsed);
  /// Test hook (and for a platform with a trusted clock of its own): makes the clock known at
  /// `utc` at once, raising onGetTime when it was unknown. The routine stops querying.
  static void SetTrustedTime(DateTime utc);
  /// Forgets everything class-wide (time, tasks, handlers, refused servers) and puts the
  /// settings (servers, time-out, retry delay) back to their defaults.
  static void Reset();

  /// The clock routine (started by the constructor).
  static Routine ClockRoutine();
};

}  // namespace chipfall
