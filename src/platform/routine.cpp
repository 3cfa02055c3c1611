// Step sequences: nested sequences run inline, errors leave the sequence ended.
#include "platform/routine.h"

namespace chipfall {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    inner_.reset();
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
    inner_ = std::move(other.inner_);
  }
  return *this;
}

Routine::~Routine() {
  inner_.reset();
  if (handle_) handle_.destroy();
}

bool Routine::ResumeNested() {
  if (inner_->Resume()) return true;
  inner_.reset();
  handle_.resume();
  return Settle();
}

bool Routine::Settle() {
  for (;;) {
    auto& p = handle_.promise();
    if (p.error) {
      auto e = std::exchange(p.error, nullptr);
      std::rethrow_exception(e);
    }
    if (handle_.done()) return false;
    if (p.step.kind != Step::Kind::Sub) return true;
    // A nested sequence runs inline; when it ends at once, this one goes on in the same step.
    inner_ = std::move(p.step.sub);
    p.step.kind = Step::Kind::Frame;
    if (inner_->Resume()) return true;
    inner_.reset();
    handle_.resume();
  }
}

bool Routine::running() const {
  return handle_ && !handle_.done();
}

Routine EmptyRoutine() {
  co_return;
}

}  // namespace chipfall

namespace chipfall {

Routine Catching(Routine inner, std::function<void(const std::exception&)> onError) {
  for (;;) {
    bool more = false;
    bool failed = false;
    try {
      more = inner.Resume();
    } catch (const std::exception& e) {
      failed = true;
      if (onError) onError(e);
    }
    if (failed || !more) co_return;
    co_yield std::move(inner.current());
  }
}

}  // namespace chipfall
