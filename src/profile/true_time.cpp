// The trusted clock: its routine, scheduling and ticking of timed tasks.
#include "profile/true_time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/config.h"
#include "platform/class_reset.h"
#include "platform/game_time.h"
#include "platform/log.h"
#include "platform/scheduler.h"
#include "presentation/item_counter.h"
#include "profile/scheduled_task.h"
#include "profile/sntp_client.h"

namespace chipfall {

// Keeps a universal time that does not depend on the device clock and runs timed tasks against it.
// The constructor starts ClockRoutine, which queries servers until a time arrives or
// SetTrustedTime supplies one, then calls Tick once per frame. Tasks scheduled before the time is
// known wait as onGetTime handlers and enter the task list when it is raised. The state is static
// but thread_local, so all calls must come from the same thread to see the same clock.
TrueTime::TrueTime() {
  Scheduler::Start(ClockRoutine(), this);
}

TrueTime::~TrueTime() {
  Scheduler::StopOwnedBy(this);
}

void TrueTime::Configure(Config& c) {
  std::vector<std::string> servers;
  c.ForEachChild("server", [&](Config& s) {
    std::string host;
    s.Value("host", host);
    if (host.empty())
      s.Fail("a <server> needs a \"host\" (name or name:port)");
    else
      servers.push_back(host);
  });
  // Without <server> children the current list stays, while the endpoint list below is replaced
  // even by an empty one.
  if (!servers.empty()) ntpServers = std::move(servers);
  std::vector<std::string> endpoints;
  c.ForEachChild("endpoint", [&](Config& e) {
    std::string url;
    e.Value("url", url);
    if (url.rfind("https://", 0) != 0)
      e.Fail("an <endpoint> needs a \"url\" starting with https://");
    else
      endpoints.push_back(url);
  });
  httpsEndpoints = std::move(endpoints);
  c.Value("timeoutMs", ntpTimeoutMs);
  c.Value("retrySeconds", retrySeconds);
  if (ntpTimeoutMs <= 0) c.Fail("setting \"timeoutMs\" must be above 0");
  if (retrySeconds < 0) c.Fail("setting \"retrySeconds\" must not be negative");
}

const std::vector<std::string>& TrueTime::Servers() {
#if defined(__EMSCRIPTEN__)
  // The browser asks its time endpoints (see NetworkTimeQuery).
  return commandLineServers.empty() ? httpsEndpoints : commandLineServers;
#endif
  return commandLineServers.empty() ? ntpServers : commandLineServers;
}

DateTime TrueTime::Now() {
  if (!now) throw std::logic_error("Current time is unknow. NTP servers are not avaliable.");
  return *now;
}

void TrueTime::Schedule(std::shared_ptr<ScheduledTask> task) {
  if (!task) return;
  if (IsKnown()) {
    // Tasks with an empty id never replace each other.
    if (!task->uniqueID.empty())
      std::erase_if(tasks, [&](const auto& t) { return t->uniqueID == task->uniqueID; });
    tasks.push_back(task);
    task->Initialize(Now());
    return;
  }
  // Add returns the token only after the handler is built, so both share a heap slot that is
  // filled afterwards; the handler needs it to remove itself.
  auto token = std::make_shared<Event<DateTime>::Token>(0);
  *token = onGetTime.Add([task, token](DateTime) {
    onGetTime.Remove(*token);
    Schedule(task);
  });
}

// Tasks are matched by pointer and not by id, so a new task that took over the same id stays.
void TrueTime::Unschedule(std::shared_ptr<ScheduledTask> task) {
  if (task) unscheduledTasks.push_back(std::move(task));
}

void TrueTime::Tick(TimeSpan elapsed) {
  // Unschedule requests are kept while the time is unknown and take effect at the first tick after
  // it is set.
  if (!now) return;
  *now += elapsed;
  if (!unscheduledTasks.empty()) {
    auto dropped = std::move(unscheduledTasks);
    unscheduledTasks.clear();
    std::erase_if(tasks, [&](const auto& t) {
      return std::find(dropped.begin(), dropped.end(), t) != dropped.end();
    });
  }
  // Tasks may schedule or unschedule others while they run.
  auto running = tasks;
  // The copy also keeps each task alive if another one replaces it meanwhile. A task added during
  // this loop gets its first update at the next tick.
  for (auto& task : running) task->Update(Now());
}

void TrueTime::SetTrustedTime(DateTime utc) {
  bool wasKnown = IsKnown();
  // Set before the event is raised, so that handlers calling Schedule find the clock known. Later
  // calls move the time without raising it again.
  now = utc;
  if (!wasKnown) onGetTime.Raise(utc);
}

void TrueTime::Reset() {
  tasks.clear();
  unscheduledTasks.clear();
  now.reset();
  onGetTime.Clear();
  refusedServers.clear();
  timeZone = TimeSpan();
  ntpServers = kDefaultServers;
  commandLineServers.clear();
  httpsEndpoints.clear();
  ntpTimeoutMs = kDefaultTimeoutMs;
  retrySeconds = kDefaultRetrySeconds;
}

Routine TrueTime::ClockRoutine() {
  timeZone = DateTime::DeviceZoneOffset();
  while (!IsKnown()) {
    // Built anew for each attempt, so servers refused in the last one drop out. If none is left,
    // the query fails at once and the retry delay still applies.
    std::vector<std::string> servers;
    for (const auto& s : Servers())
      if (!refusedServers.count(s)) servers.push_back(s);
    auto query = std::make_unique<NetworkTimeQuery>(servers, ntpTimeoutMs);
    while (!query->finished() && !IsKnown()) co_yield Wait::Frame;
    if (IsKnown()) break;  // set directly meanwhile
    // Reached only with a finished query, which messages() and kissedServers() require.
    for (const auto& message : query->messages()) Log::Warning(message);
    for (const auto& s : query->kissedServers()) refusedServers.insert(s);
    if (auto time = query->result()) {
      // Raises onGetTime, so waiting tasks are already scheduled when the counters refresh.
      SetTrustedTime(*time);
      Log::Info("True time is " + time->ToString() + " UTC");
      ItemCounter::RefreshAll();
      break;
    }
    Log::Warning("All NTP servers are not avaliable");
    // Released before the delay, not after it; the worker has finished, so this joins it.
    query.reset();
    // Game time, frame by frame, so a time set directly meanwhile starts the ticks at once.
    double retryAt = GameTime::time() + retrySeconds;
    while (GameTime::time() < retryAt && !IsKnown()) co_yield Wait::Frame;
  }
  while (true) {
    // The real time the frame took, not the game's clamped step: a stalled or suspended game
    // must not lose time. Whole ticks, not whole milliseconds: rounding every 1/60 s frame to
    // 17 ms would run the clock 2% fast.
    Tick(TimeSpan(std::llround(GameTime::realDeltaTime() * TimeSpan::kTicksPerSecond)));
    co_yield Wait::Frame;
  }
}

namespace {

const ClassReset::Registrar kReset{"TrueTime", ResetWhen::NewWorld, reset_order::kClocks,
                                   [] { TrueTime::Reset(); }};

}  // namespace

}  // namespace chipfall
