// A whole game without a window: load a level, step frames, drive the pointer, read the board.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_world.h"
#include "app/player_action.h"
#include "board/playing_mode.h"
#include "framework/grid.h"
#include "platform/settings_store.h"
#include "platform/vec.h"

namespace chipfall {

class LevelDesign;
class LevelRule;
class MatchThreeSwapRule;
class IBot;

class HeadlessGame {
 public:
  struct Options {
    std::filesystem::path contentRoot;
    uint64_t seed = 1;
    std::unique_ptr<ISettingsStore> store;
    bool saveSessions = false;
    /// Leaves the levels' dialogues out (tutorials then play like any other level).
    bool skipDialogues = false;
    /// Passes over frames in which nothing would happen (FrameLoop::StepOrSkip): the same
    /// game to the last bit, faster. `run`, `sim` and the benchmarks use it.
    bool skipIdleFrames = false;
    /// Levels read once and shared by the games of several threads (GameWorldOptions::levels).
    std::shared_ptr<const LevelCatalogue> levels;
    /// Reads the levels into a catalogue for later games (GameWorldOptions::shareLevels).
    bool shareLevels = false;
  };
  explicit HeadlessGame(Options options);
  ~HeadlessGame();

  GameWorld& world() { return *world_; }

  /// The design of a level file path, or of a catalogue number; none with a message.
  std::shared_ptr<LevelDesign> FindLevel(const std::string& level, std::string* error);
  /// Makes the next Start behave like the first one of a game built with `seed`: the play's
  /// class-wide facts reset (ResetWhen::NewPlay), no page left over from the last play, the
  /// random sources restarted, a new colour seed.
  void PrepareNewPlay(uint64_t seed);
  /// Starts a session for the design.
  void Start(const LevelDesign& design);

  void Step(int frames = 1);
  int64_t frames() const { return frames_; }
  /// Steps until the session waits for the player, or ends; false when `maxFrames` pass first.
  /// The pre-level booster page is passed with its start button (no booster chosen), unless
  /// `stopAtBoosterMenu`: then it counts as waiting for the player.
  bool RunUntilWaiting(int maxFrames = 6000, bool stopAtBoosterMenu = false);
  /// The pre-level booster page waits for the player's choice. Stepping the game takes the
  /// page's start button at once (no booster), unless a caller about to choose there holds it
  /// (RunUntilWaiting with stopAtBoosterMenu, the booster driver).
  bool AtBoosterMenu() const;
  /// Why the last action was refused, in words, when its driver said ("" otherwise); reading
  /// it clears it.
  std::string TakeRefusal();
  void SetRefusal(std::string why) { refusal_ = std::move(why); }

  /// What became of a swap: the outcomes of every player action.
  using SwapOutcome = ActionOutcome;
  /// Plays one swap through the pointer: press on the slot's centre, drag past half a cell
  /// towards the neighbour, release; then steps until the turn is over.
  ActionOutcome Swap(int2 from, Side direction, int maxFrames = 6000);

  /// Plays any player action: the one dispatch point of the headless game. The drivers of
  /// ActionDrivers() are asked in turn; an action that no driver takes for this level's rule
  /// is Unsupported and changes nothing on the board.
  ActionOutcome Play(const PlayerAction& action, int maxFrames = 6000);

  /// Lets a bot play until the level ends (at most `maxActions` actions), then lets the end of
  /// the level play out; `onAction` hears every action. Stops at once when the bot does not
  /// play this level's rule, and when it finds nothing to play for 6000 frames in a row.
  /// Returns the number of actions.
  int PlayWith(
      IBot& bot,
      const std::function<void(int index, const PlayerAction&, ActionOutcome)>& onAction = {},
      int maxActions = 10000);

  /// The board point of a slot's centre, where the pointer presses it.
  float2 SlotPoint(int2 slot) const;
  /// Drives the pointer through `points`, one frame each: pressed on the first, held over the
  /// next ones, released over the last (a single point is a tap). For action drivers.
  void DrivePointer(const std::vector<float2>& points);
  /// Restarts the platform random source for the turn that begins now, from the seed and the
  /// moves left, so a turn plays the same whether or not the game was saved and resumed before
  /// it. The moves left are counted against the move limit of the catalogue level with the
  /// session's number (0 when there is none, as for most level files): every turn of a play
  /// still gets its own seed. A driver calls it just before its action reaches the board.
  void SeedTurn();

  PlayingMode mode() const;
  bool playing() const;
  /// The play has ended (won, lost, left or could not be built) and the board is gone.
  bool ended() const;
  /// "win", "lose", "playing", or "error" for a play that could not be built or never
  /// settled (its message in error()).
  std::string result() const;
  std::string error() const;
  int movesLeft() const;
  /// Moves left when the goals were reached (before the completion bonus spent them); -1 if not.
  int movesLeftAtTarget() const;
  int score() const;
  int stars() const;
  /// The current session's rule; none between sessions.
  LevelRule* rule() const;
  MatchThreeSwapRule* swapRule() const;

  /// One line per row, top row first; each slot a two-character token: the piece's short name
  /// and its colour letter, "." for an empty slot, blanks for a hole.
  std::string BoardText() const;
  uint64_t BoardHash() const;

 private:
  std::unique_ptr<GameWorld> world_;
  uint64_t seed_ = 1;
  int64_t frames_ = 0;
  bool skipIdleFrames_ = false;
  double playingSince_ = -1;
  std::string lastPage_;
  std::string refusal_;
  bool holdAtBoosterMenu_ = false;
};

}  // namespace chipfall
