// TEMPORARY in-memory record until the profile lands.
#include "board/session_record.h"
#include <map>
namespace chipfall {
namespace {
struct Memory { int lives = 5; std::map<int, int> best; int sessions = 0; };
Memory& M() { static thread_local Memory m; return m; }
}  // namespace
void SessionRecord::LevelWon(int level, int score) { M().sessions++; if (score > M().best[level]) M().best[level] = score; }
void SessionRecord::LevelLost(int) { M().sessions++; }
void SessionRecord::LevelLeft(int) { M().sessions++; }
void SessionRecord::BurnLife() { if (M().lives > 0) M().lives--; }
bool SessionRecord::HasLife() { return M().lives > 0; }
}  // namespace chipfall
