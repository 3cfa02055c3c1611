// Forwarding events and error reports to the analytics back-ends.
#include "services/zelbo_analytics.h"

#include "framework/config.h"
#include "platform/log.h"
#include "presentation/scene_config.h"

namespace chipfall {

// Passes events recorded through Analytics to the configured back-ends and turns logged errors
// into events as well. Configure builds the back-ends, then Start initialises them and attaches
// the event and log listeners, which the destructor removes. The static Event forms do not call
// back-ends directly: they record through Analytics, whose listener leads to Forward.
ZelboAnalytics::ZelboAnalytics() {
  name = "ZelboAnalytics";
}

ZelboAnalytics::~ZelboAnalytics() {
  Analytics::listeners().RemoveOwner(this);
  if (logToken_) Log::RemoveListener(logToken_);
}

void ZelboAnalytics::Configure(Config& c) {
  c.Value("log", log);
  // Collected aside, then swapped in, so configuring again replaces the old set. An unknown class
  // is skipped and the rest are kept. New back-ends are not initialised until Start runs.
  std::vector<std::unique_ptr<IAnalyticsIntegration>> read;
  c.ForEachChild("backend", [&](Config& b) {
    std::string cls;
    b.Value("class", cls);
    auto backend = AnalyticsIntegrations::Make(cls);
    if (!backend) {
      std::string known;
      for (auto& k : AnalyticsIntegrations::Names()) known += (known.empty() ? "" : ", ") + k;
      b.Fail("\"" + cls + "\" is not an analytics back-end (known: " + known + ")");
      return;
    }
    backend->Configure(b);
    read.push_back(std::move(backend));
  });
  integrations = std::move(read);
}

std::vector<std::string> ZelboAnalytics::LoadScene(std::string_view resource) {
  return ConfigureFromSceneResource(resource, "ZelboAnalytics",
                                    [this](Config& c) { Configure(c); });
}

void ZelboAnalytics::Start() {
  for (auto& i : integrations) i->Initialize();
  // Removing the earlier listeners first keeps a second Start from delivering events twice.
  Analytics::listeners().RemoveOwner(this);
  Analytics::listeners().Add([this](const AnalyticsRecord& r) { Forward(r); }, this);
  if (logToken_) Log::RemoveListener(logToken_);
  logToken_ = Log::AddListener([](LogLevel level, const std::string& message) {
    // Warnings are left out, so the write failure that JsonLinesAnalytics logs does not become
    // another event.
    if (level != LogLevel::Error && level != LogLevel::Exception) return;
    Analytics::Event(
        level == LogLevel::Error ? "Error" : "Exception",
        {"Condition:" + message, "Stack Trace:", std::string("Version:") + CHIPFALL_VERSION});
  });
}

void ZelboAnalytics::Forward(const AnalyticsRecord& r) {
  // A back-end that reports an error while handling an event must not loop back into itself.
  if (!log || forwarding_) return;
  // Events arriving while this is set are dropped for every back-end, not queued.
  forwarding_ = true;
  for (auto& i : integrations) {
    // The presence of a value decides the form, so a value of 0 still goes out as a sum.
    if (r.value && !r.keys.empty())
      i->Event(r.name, static_cast<float>(*r.value), r.keys);
    else if (r.value)
      i->Event(r.name, static_cast<float>(*r.value));
    else if (!r.keys.empty())
      i->Event(r.name, r.keys);
    else
      i->Event(r.name);
  }
  forwarding_ = false;
}

void ZelboAnalytics::Event(const std::string& name) {
  Analytics::Event(name);
}
void ZelboAnalytics::Event(const std::string& name, float sum) {
  Analytics::Event(name, {}, sum);
}
void ZelboAnalytics::Event(const std::string& name,
                           const IAnalyticsIntegration::Segmentation& keys) {
  std::vector<std::string> texts;
  // The pair "Level" and "3" travels as "Level:3" and is split again at the first colon, so keys
  // must not contain one: key "a:b" with value "1" would come back as "a" with "b:1".
  for (const auto& [k, v] : keys) texts.push_back(k + ":" + v);
  Analytics::Event(name, std::move(texts));
}
void ZelboAnalytics::Event(const std::string& name, const std::vector<std::string>& keys) {
  Analytics::Event(name, keys);
}
void ZelboAnalytics::Event(const std::string& name, float sum,
                           const std::vector<std::string>& keys) {
  // Here the keys come before the sum, the reverse of this method's own order.
  Analytics::Event(name, keys, sum);
}

}  // namespace chipfall
