// Named feedback bonuses: points for remarkable moves, with a caption and a sound.
#include "goals/feedback.h"

#include "board/session_info.h"
#include "framework/config.h"
#include "platform/scheduler.h"
#include "presentation/audio_assistant.h"

namespace chipfall {

// Awards named score bonuses and shows a caption for them. Play looks the name up in the current
// rule; with a display it starts FeedbackRoutine, which adds the points itself, and without one it
// adds them directly. Configure reads the clip that the routine plays.
void Feedback::Configure(Config& c) {
  c.Value("animation", animation);
  animator.Configure(c);
}

std::string Feedback::Caption(const ScoreBonus& bonus) {
  return bonus.text + "\n<size=60%>+" + std::to_string(bonus.score) + "</size>";
}

void Feedback::Play(std::string_view name) {
  auto& session = SessionInfo::current;
  if (!session || !session->rule) return;
  const ScoreBonus* found = nullptr;
  for (const ScoreBonus& b : session->rule->scoreBonus) {
    if (b.name == name) {
      found = &b;
      break;
    }
  }
  if (!found) return;
  if (main)
    Scheduler::Start(main->FeedbackRoutine(*found), main);
  else
    session->AddScorePoint(found->score);
}

Routine Feedback::FeedbackRoutine(ScoreBonus bonus) {
  // Points come before the playing check, so a busy display drops the caption but not the score.
  if (SessionInfo::current) SessionInfo::current->AddScorePoint(bonus.score);
  if (animator.IsPlaying()) co_return;
  text = Caption(bonus);
  AudioAssistant::Shot(bonus.clip);
  animator.Play(animation);
  while (animator.IsPlaying()) co_yield Wait::Frame;
}

}  // namespace chipfall
