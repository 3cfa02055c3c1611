// The reference table's entries.
#include "meta/reference.h"

#include <algorithm>

#include "profile/current_user.h"
#include "profile/life_system_task.h"
#include "profile/true_time.h"
#include "services/advertising.h"

namespace chipfall {

// Maps names to small functions that compute an integer from the player's profile, the clock or
// the ad service at the moment of the lookup. Yes/no values come out as 1 or 0, and a missing
// player or ad service gives 0.
const std::map<std::string, std::function<int()>, std::less<>>& Reference::table() {
  static const std::map<std::string, std::function<int()>, std::less<>> entries{
      {"ExtraLifes",
       [] {
         if (!CurrentUser::main) return 0;
         CurrentUser& u = *CurrentUser::main;
         // Counts lives beyond the slots: 7 lives with 5 slots give 2, while 3 lives give 0, not
         // -2.
         return std::max(0, u[ItemID::life] - u[ItemID::lifeslot]);
       }},
      {"HasLife",
       [] { return CurrentUser::main && CurrentUser::main->lifeSystem->HasLife() ? 1 : 0; }},
      {"TimeIsKnown", [] { return TrueTime::IsKnown() ? 1 : 0; }},
      {"UnlimitedLifesSpan",
       [] {
         if (!CurrentUser::main) return 0;
         return std::max(0, static_cast<int>(CurrentUser::main->lifeSystem->GetUnlimitedHours()));
       }},
      {"Ready Rewarded Ad",
       [] { return Advertising::main ? Advertising::main->CountOfReadyAds(AdType::Rewarded) : 0; }},
  };
  return entries;
}

int Reference::Get(std::string_view name) {
  auto& t = table();
  // The std::less<> comparator lets find take the string_view directly, without building a
  // std::string.
  auto it = t.find(name);
  return it == t.end() ? 0 : it->second();
}

}  // namespace chipfall
