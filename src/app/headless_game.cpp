// The headless game used by `chipfall run`, the bots and the scenario tests.
#include "app/headless_game.h"

#include "app/action_drivers.h"
#include "app/bot.h"

#include "board/booster_assistant.h"
#include "board/control_assistant.h"
#include "board/field_assistant.h"
#include "board/level_rule.h"
#include "board/piece_capabilities.h"
#include "board/project.h"
#include "board/session_assistant.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "board/slot_content.h"
#include "dialogues/dialogue.h"
#include "dialogues/speech_bubble.h"
#include "framework/cached_cast.h"
#include "framework/urandom.h"
#include "framework/xml_config.h"
#include "level/level_assistant.h"
#include "level/level_check.h"
#include "level/level_design.h"
#include "platform/class_reset.h"
#include "platform/frame_loop.h"
#include "platform/game_time.h"
#include "platform/platform_random.h"
#include "platform/settings_store.h"
#include "platform/text_file.h"
#include "presentation/ui_assistant.h"
#include "rules/match_three_swap_rule.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace chipfall {
namespace {

/// Frames in a row that a bot may find nothing to play before its play stops.
constexpr int kMaxIdleFrames = 6000;

}  // namespace

HeadlessGame::HeadlessGame(Options o) {
  GameWorldOptions w;
  w.contentRoot = o.contentRoot;
  w.seed = o.seed;
  // Kept beside the world's copy because SeedTurn mixes it into the seed of every turn.
  seed_ = o.seed;
  w.store = std::move(o.store);
  w.saveSessions = o.saveSessions;
  w.levels = std::move(o.levels);
  w.shareLevels = o.shareLevels;
  world_ = std::make_unique<GameWorld>(std::move(w));
  world_->LoadLevelsNow();
  // Set after the world is built, since its constructor resets class-wide state.
  Dialogue::skipDialogues = o.skipDialogues;
  skipIdleFrames_ = o.skipIdleFrames;
}

HeadlessGame::~HeadlessGame() = default;

// Accepts a catalogue number or a file path. `error` may be null and is written only on failure,
// when the result is null.
std::shared_ptr<LevelDesign> HeadlessGame::FindLevel(const std::string& level, std::string* error) {
  int number;
  // An existing file wins over a number: "12" means catalogue level 12 unless something named "12"
  // is in the current folder.
  if (ParseIntText(level, number) && !std::filesystem::exists(level)) {
    auto d = world_->levels->GetDesign(number);
    if (!d && error)
      *error = "there is no level " + level + " (the catalogue has " +
               std::to_string(world_->levels->count()) + ")";
    return d;
  }
  std::string why;
  auto text = ReadRegularFile(level, kMaxContentFileBytes, &why);
  if (!text) {
    if (error) *error = level + ": the file " + why;
    return nullptr;
  }
  // The same check as the catalogue's: a level that `chipfall check` refuses is never built.
  std::vector<std::string> problems;
  auto design = ReadCheckedLevel(*text, level, world_->levels->checkHooks, problems);
  // Problems are passed on only when no design came out, joined by line breaks with none at the
  // end.
  if (!design && error) {
    error->clear();
    for (const std::string& p : problems) *error += (error->empty() ? "" : "\n") + p;
  }
  return design;
}

void HeadlessGame::PrepareNewPlay(uint64_t seed) {
  // Facts that outlive a session in the game must not carry from the last play into this one.
  ClassReset::NewPlay();
  // The last play's end page would otherwise animate away over the first frames of this one
  // and shift its timing.
  if (UIAssistant::main) {
    // The pages are hidden and the history emptied, so no page of the last play can be returned
    // to.
    UIAssistant::main->HideAll(true);
    UIAssistant::main->history.clear();
  }
  // The order matters: the source is seeded, the main random source reset, and only then the
  // project's seed drawn, which makes it depend on `seed` and not on earlier plays.
  PlatformRandom::Seed(seed);
  URandom::ResetMain();
  Project::DrawRandomSeed();
}

// `selected` gets its own copy, so it stays valid when the caller's design is gone.
void HeadlessGame::Start(const LevelDesign& design) {
  LevelDesign::selected = std::make_shared<LevelDesign>(design);
  world_->sessions->StartSession(design);
}

void HeadlessGame::Step(int n) {
  for (int i = 0; i < n; ++i) {
    if (skipIdleFrames_)
      FrameLoop::StepOrSkip();
    else
      FrameLoop::Step();
    frames_++;
    // The driver reads a dialogue's line, then taps it, as a player would.
    SpeechBubble::TapWhenRead();
    // Presses the start button of the booster menu by itself, unless RunUntilWaiting has asked to
    // be stopped there.
    if (!holdAtBoosterMenu_ && AtBoosterMenu()) SessionInfo::current->boosterSelected = true;
    auto& s = SessionInfo::current;
    if (s && s->isPlaying) {
      // Holds the time at which play was first seen, and -1 while nothing is played.
      // RunUntilWaiting measures its short delay from it, so each new stretch of play starts the
      // delay afresh.
      if (playingSince_ < 0) playingSince_ = GameTime::time();
    } else {
      playingSince_ = -1;
    }
  }
}

// NA also stands for no session, no rule or a destroyed rule; ended() relies on that to see that a
// level is over.
PlayingMode HeadlessGame::mode() const {
  auto& s = SessionInfo::current;
  return s && s->rule && !s->rule->destroyed() ? s->rule->GetMode() : PlayingMode::NA;
}

bool HeadlessGame::playing() const {
  auto& s = SessionInfo::current;
  return s && s->isPlaying;
}

LevelRule* HeadlessGame::rule() const {
  auto& s = SessionInfo::current;
  return s && s->rule && !s->rule->destroyed() ? s->rule.get() : nullptr;
}

// Null for levels of another rule, which callers take as no swap being under way.
MatchThreeSwapRule* HeadlessGame::swapRule() const {
  auto& s = SessionInfo::current;
  return s ? CachedCast<MatchThreeSwapRule>(s->rule.get()) : nullptr;
}

bool HeadlessGame::AtBoosterMenu() const {
  auto* r = rule();
  return r && r->OfferingBoosters() && SessionInfo::current &&
         !SessionInfo::current->boosterSelected;
}

// The exchange leaves the stored text empty, so a refusal is handed out once.
std::string HeadlessGame::TakeRefusal() {
  return std::exchange(refusal_, std::string());
}

// True means the board waits for the player, the level has ended, or, if asked for, the booster
// menu is open. False means only that the frames ran out. Callers that want to move must therefore
// test playing() as well.
bool HeadlessGame::RunUntilWaiting(int maxFrames, bool stopAtBoosterMenu) {
  // Puts the old flag back on every way out of the function. The old value is copied here, before
  // the flag is changed below; Step() reads the flag on each frame.
  struct Hold {
    bool& flag;
    bool old;
    ~Hold() { flag = old; }
  } hold{holdAtBoosterMenu_, holdAtBoosterMenu_};
  holdAtBoosterMenu_ = stopAtBoosterMenu;
  for (int i = 0; i < maxFrames; ++i) {
    if (AtBoosterMenu()) {
      if (stopAtBoosterMenu) return true;
      // The page's start button: play begins without a booster.
      SessionInfo::current->boosterSelected = true;
    }
    auto* rule = swapRule();
    // While a dialogue talks (and until its line is tapped) the player reads and watches; it
    // moves when the dialogue waits for its move, or once it has ended. A running booster has
    // the board too.
    const bool boosterBusy =
        SessionInfo::current && (SessionInfo::current->mBooster ||
                                 (BoosterAssistant::main && BoosterAssistant::main->currentLogic));
    // The mode alone is not enough, since it can be Wait while a swap still moves or a booster or
    // dialogue holds the board. Play must also have lasted more than 0.25 seconds, about 16 frames
    // at 60 per second.
    bool settled = mode() == PlayingMode::Wait && (!rule || !rule->swaping) && playing() &&
                   !boosterBusy && playingSince_ >= 0 && GameTime::time() - playingSince_ > 0.25 &&
                   !Dialogue::AnyPresenting();
    if (settled) return true;
    // Without this a finished level, which never waits again, would use up all the frames.
    if (ended()) return true;
    Step();
  }
  return false;
}

ActionOutcome HeadlessGame::Swap(int2 from, Side direction, int maxFrames) {
  if (!RunUntilWaiting(maxFrames) || !playing()) return ActionOutcome::Ended;
  Slot* a = Slot::HasSlot(from);
  // The neighbour is looked up only if the first slot exists; it is null where the board has no
  // slot on that side.
  Slot* b = a ? (*a)[direction] : nullptr;
  if (!a || !b) return ActionOutcome::OffBoard;
  float off = Project::main ? Project::main->slot_offset : 0.7f;
  float2 start = SlotPoint(from);
  // The drag covers 0.6 of the slot offset: with an offset of 0.7 it is 0.42 long along an axis.
  float2 end = start + float2(Utils::X(direction) * off * 0.6f, Utils::Y(direction) * off * 0.6f);
  int movesBefore = movesLeft();
  // Seeding comes after the wait and just before the gesture, so random draws made while waiting
  // do not change the turn.
  SeedTurn();
  DrivePointer({start, end});
  auto* rule = swapRule();
  // The swap is over when `swaping` drops. Under another rule the pointer is null and the loop is
  // skipped.
  for (int i = 0; i < maxFrames && rule && rule->swaping; ++i) Step();
  // The move counter decides the outcome: from 20 moves, 19 left means the swap was kept, and 20
  // left means it was refused.
  bool kept = movesLeft() < movesBefore;
  if (!kept) return ActionOutcome::Refused;
  RunUntilWaiting(maxFrames);
  return playing() ? ActionOutcome::Kept : ActionOutcome::Ended;
}

// Drivers are tried in turn, and the first answer other than Unsupported is final. A driver must
// therefore answer Unsupported before it steps a frame or touches the pointer, as DriveTap does,
// or the next driver would find a changed game.
ActionOutcome HeadlessGame::Play(const PlayerAction& action, int maxFrames) {
  for (ActionDriver driver : ActionDrivers()) {
    ActionOutcome outcome = driver(*this, action, maxFrames);
    if (outcome != ActionOutcome::Unsupported) return outcome;
  }
  return ActionOutcome::Unsupported;
}

float2 HeadlessGame::SlotPoint(int2 slot) const {
  float3 c = FieldAssistant::SlotCenter(slot);
  return {c.x, c.y};
}

// Plays a gesture as a press, the moves in between and a release, each seen by one frame. The
// press flag is set on the first frame alone. A tap with one point takes 2 frames and a swap with
// two points takes 3.
void HeadlessGame::DrivePointer(const std::vector<float2>& points) {
  if (points.empty()) return;
  auto* control = ControlAssistant::main;
  control->SetPointer({true, true, false, points.front()});
  Step();
  for (size_t i = 1; i < points.size(); ++i) {
    control->SetPointer({false, true, false, points[i]});
    Step();
  }
  control->SetPointer({false, false, false, points.back()});
  Step();
}

// Gives each turn a seed that depends on the game's seed and the moves spent, not on how many
// frames or draws came before. The same action at the same point thus draws the same numbers.
void HeadlessGame::SeedTurn() {
  auto& s = SessionInfo::current;
  if (!s || !s->_design) return;
  auto catalogue = world_->levels ? world_->levels->GetDesign(s->level()) : nullptr;
  // With 25 moves in the catalogue and 22 left, 3 are spent. A level the catalogue lacks counts
  // from 0 and gives a negative number, which the unsigned cast below wraps to a distinct value.
  int64_t spent = (catalogue ? catalogue->movesCount : 0) - s->GetMovesCount();
  // The factor keeps games apart: with a plain sum, seed 1 after 2 moves would equal seed 2 after
  // 1 move.
  PlatformRandom::Seed(seed_ * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(spent) + 1);
}

// Alternates between waiting for the board and asking the bot. `onAction` may be empty; it gets
// the running number of the action, from 1, and its outcome.
int HeadlessGame::PlayWith(
    IBot& bot, const std::function<void(int, const PlayerAction&, ActionOutcome)>& onAction,
    int maxActions) {
  int actions = 0;
  int idleFrames = 0;
  while (!ended()) {
    // Stops at the booster menu, so the bot can choose there before Step() would press start.
    if (!RunUntilWaiting(6000, true) || ended()) break;
    auto* current = rule();
    if (!current || !bot.Plays(*current)) break;
    if (AtBoosterMenu()) {
      if (auto pre = bot.ChooseBeforeLevel(*this)) {
        auto outcome = Play(*pre);
        ++actions;
        if (onAction) onAction(actions, *pre, outcome);
      }
      // Nothing chosen (or the choice refused): the page's start button.
      if (AtBoosterMenu()) SessionInfo::current->boosterSelected = true;
      // Goes back to the wait, because the board has to settle before the bot is asked for a move.
      continue;
    }
    auto action = bot.Choose(*this);
    if (!action) {
      // Nothing to play on a board that waits for the player: the level may still end by
      // itself (a timer), which the closing frames below allow for; else the play stops here.
      if (++idleFrames >= kMaxIdleFrames) break;
      Step(1);
      continue;
    }
    // The limit is on idle frames in a row, so every action found starts the count again.
    idleFrames = 0;
    auto outcome = Play(*action);
    ++actions;
    if (onAction) onAction(actions, *action, outcome);
    if (actions >= maxActions) break;
  }
  // The end of the level plays out: the completion bonus, the pages.
  for (int i = 0; i < 20000 && !ended(); ++i) Step();
  // Refused actions are included in the count.
  return actions;
}

std::string HeadlessGame::result() const {
  auto& s = SessionInfo::current;
  if (!s) return "playing";
  // An outcome of -2 without a message falls through and is reported as "playing".
  if (s->outcome == -2 && !s->errorMessage.empty()) return "error";
  if (s->outcome == 1) return "win";
  if (s->outcome == -1) return "lose";
  return "playing";
}

std::string HeadlessGame::error() const {
  auto& s = SessionInfo::current;
  return s && s->outcome == -2 ? s->errorMessage : std::string();
}

// The outcome is set before the level is really over, while bonus and pages still run, so the mode
// must have gone to NA too.
bool HeadlessGame::ended() const {
  auto& s = SessionInfo::current;
  return s && s->outcome != 0 && mode() == PlayingMode::NA;
}

int HeadlessGame::movesLeft() const {
  auto& s = SessionInfo::current;
  return s ? s->GetMovesCount() : 0;
}

int HeadlessGame::movesLeftAtTarget() const {
  // Without a session the answer is -1, which cannot be mistaken for a count of moves.
  auto& s = SessionInfo::current;
  return s ? s->movesLeftAtTarget : -1;
}

int HeadlessGame::score() const {
  auto& s = SessionInfo::current;
  return s ? s->score : 0;
}

int HeadlessGame::stars() const {
  auto& s = SessionInfo::current;
  return s ? s->GetStarCount() : 0;
}

// Draws the active area from the top row down, two characters a slot with a space between. Blanks
// mean no slot and a dot an empty one; a piece shows the first character of its short name, or
// "?", then its colour letter, or "-" when it has no physical colour.
std::string HeadlessGame::BoardText() const {
  auto& s = SessionInfo::current;
  if (!s || !s->_design || Slot::all().empty()) return "";
  const LevelDesign& d = s->design();
  area a = s->activeArea();
  std::string out;
  for (int y = a.up(); y >= a.down(); --y) {
    std::string line;
    for (int x = a.left(); x <= a.right(); ++x) {
      if (x > a.left()) line += ' ';
      Slot* slot = Slot::HasSlot(x, y);
      if (!slot) {
        line += "  ";
        continue;
      }
      ISlotContent* c = slot->GetCurrentContent();
      if (!c) {
        line += ". ";
        continue;
      }
      std::string token = c->shortName.empty() ? std::string("?") : c->shortName.substr(0, 1);
      IColored* col = c->colored();
      token += col && ItemColorUtils::IsPhysicalColor(col->color()) ? ItemColorLetter(col->color())
                                                                    : '-';
      line += token;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // Trailing blanks are cut, but a row without slots still gives an empty line, so line numbers
    // keep matching rows.
    out += line + "\n";
  }
  (void)d;
  return out;
}

// Takes in the text byte by byte, XOR first and then the multiplication, which wraps modulo 2^64.
// Only what BoardText shows counts: two boards that differ in something it leaves out hash alike,
// and an empty text gives the start value.
uint64_t HeadlessGame::BoardHash() const {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char ch : BoardText()) h = (h ^ ch) * 1099511628211ull;
  return h;
}

}  // namespace chipfall
