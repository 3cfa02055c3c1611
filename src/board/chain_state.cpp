// What the pieces may read of the chain being drawn, without knowing the rule that draws it.
#include "board/chain_state.h"

#include "board/level_rule.h"
#include "board/session_info.h"
#include "framework/cached_cast.h"

namespace chipfall {

IChainState* IChainState::OfSession() {
  auto& session = SessionInfo::current;
  if (!session) return nullptr;
  LevelRule* rule = session->rule.get();
  return rule ? CachedCast<IChainState>(rule) : nullptr;
}

}  // namespace chipfall
