/*
 * Advances the running tweens once a frame and ends them. Start adds a job and retires the
 * object's earlier one of the same kind; Update then steps it: FixEnds reads its two ends, Apply
 * writes a point between them and Finish writes the exact end. Jobs are only marked done while the
 * list is walked; Update erases them after its pass and runs the completion callbacks last. A
 * TweenAnchor on the object stops its jobs when it is disabled or destroyed.
 */
#include "engine/tween/tween_runner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_set>

#include "engine/core/engine.h"
#include "engine/core/guarded.h"
#include "engine/core/log.h"

namespace engine {

namespace {

Vec3 Read(const TweenJob& job) {
  const Transform& t = job.object->transform();
  switch (job.kind) {
    case TweenKind::Move:
      return job.local ? t.localPosition() : t.position();
    case TweenKind::Rotate:
      return job.local ? t.localEulerAngles() : t.eulerAngles();
    default:
      // Scale has only a local form, so job.local plays no part. Fades do not come here: the
      // callers branch off before.
      return t.localScale();
  }
}

void Write(TweenJob& job, const Vec3& v) {
  Transform& t = job.object->transform();
  switch (job.kind) {
    case TweenKind::Move:
      job.local ? t.SetLocalPosition(v) : t.SetPosition(v);
      break;
    case TweenKind::Rotate:
      job.local ? t.SetLocalEulerAngles(v) : t.SetEulerAngles(v);
      break;
    default:
      t.SetLocalScale(v);
      break;
  }
}

Vec3 WithAxes(Vec3 v, const TweenJob& job) {
  for (int i = 0; i < 3; ++i) {
    if (job.axes[i]) v[i] = *job.axes[i];
  }
  return v;
}

// `to` moved by whole turns to lie within half a turn of `from`, axis by axis.
Vec3 ShortWay(const Vec3& from, const Vec3& to) {
  Vec3 out;
  // From 350 to 10 the difference is -340, whose remainder is 20, so the curve runs on to 370
  // instead of turning back through 340 degrees.
  for (int i = 0; i < 3; ++i) out[i] = from[i] + std::remainder(to[i] - from[i], 360.0f);
  return out;
}
}  // namespace

TweenRunner& TweenRunner::Current() {
  return Engine::Current().System<TweenRunner>();
}

// A from-tween swaps the roles: the given values are the start and the present state is the end.
// With x at 5, a from-tween of x = 100 starts at 100 and ends at 5. Axes not given are the same at
// both ends.
void TweenRunner::FixEnds(TweenJob& job) {
  if (job.kind == TweenKind::Fade) {
    job.channels.clear();
    for (const Fadeable& f : FadeablesOf(*job.object, job.includeChildren)) {
      const float current = f.access->get(*f.component);
      job.channels.push_back(job.from
                                 ? TweenJob::Channel{f.component, f.access, job.alpha, current}
                                 : TweenJob::Channel{f.component, f.access, current, job.alpha});
    }
    if (job.channels.empty()) {
      LogWarning("Tween fade on {}: nothing there can fade", job.object->Path());
    }
    return;
  }
  const Vec3 current = Read(job);
  job.start = job.from ? WithAxes(current, job) : current;
  job.exactEnd = job.from ? current : WithAxes(current, job);
  job.end = job.kind == TweenKind::Rotate ? ShortWay(job.start, job.exactEnd) : job.exactEnd;
}

void TweenRunner::Apply(TweenJob& job, float eased) {
  if (job.kind != TweenKind::Fade) {
    Write(job, job.start + (job.end - job.start) * eased);
    return;
  }
  // Only components still on the object (or its descendants) are touched.
  std::unordered_set<const Behaviour*> live;
  for (const Fadeable& f : FadeablesOf(*job.object, job.includeChildren)) live.insert(f.component);
  for (const TweenJob::Channel& c : job.channels) {
    Behaviour* component = c.component;
    if (component && live.count(component)) {
      c.access->set(*component, c.start + (c.end - c.start) * eased);
    }
  }
}

void TweenRunner::Finish(TweenJob& job) {
  if (job.kind == TweenKind::Fade) {
    // With start equal to end the formula in Apply gives the end exactly, with no rounding error.
    for (TweenJob::Channel& c : job.channels) c.start = c.end;
    Apply(job, 1.0f);
  } else {
    // A rotation's curve may have run to 370 for a requested 10; this leaves the 10.
    Write(job, job.exactEnd);
  }
  job.done = true;
}

void TweenRunner::Start(TweenJob job) {
  // Kept apart because job is moved into the list before the anchor is added.
  GameObject* object = job.object;
  for (TweenJob& other : jobs_) {
    // The older tween ends where it is, without its end values or callback. Other kinds go on, so
    // a move and a fade can run together.
    if (other.object == object && other.kind == job.kind) other.done = true;
  }
  job.createdFrame = engine_.time().frameCount;
  // FixEnds must read the present state before Apply overwrites it with the start. The object then
  // waits at its start through any delay.
  if (job.from) {
    FixEnds(job);
    Apply(job, 0.0f);
  }
  jobs_.push_back(std::move(job));
  if (!object->GetComponent<TweenAnchor>()) {
    auto* anchor = object->AddComponent<TweenAnchor>();
    anchor->object_ = object;
    anchor->engine_ = &engine_;
  }
}

void TweenRunner::Stop(const GameObject* object) {
  for (TweenJob& job : jobs_) {
    // Leaves the object as it stands and runs no callback. The job itself stays in the list until
    // the next Update.
    if (job.object == object) job.done = true;
  }
}

int TweenRunner::Count(const GameObject* object) const {
  return static_cast<int>(std::count_if(jobs_.begin(), jobs_.end(), [object](const TweenJob& j) {
    return !j.done && j.object == object;
  }));
}

void TweenRunner::Update() {
  const TimeState& time = engine_.time();
  std::vector<std::size_t> finished;
  for (std::size_t i = 0; i < jobs_.size(); ++i) {
    TweenJob& job = jobs_[i];
    if (job.done) continue;
    GameObject* object = job.object;
    // Ends here without the end values or the callback.
    if (!object || object->destroyPending() || !object->activeInHierarchy()) {
      job.done = true;
      continue;
    }
    // The first delta that counts is the next frame's, so time from before the call does not
    // shorten the tween.
    if (job.createdFrame == time.frameCount) continue;
    job.elapsed += job.ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
    if (job.elapsed < job.delay) continue;
    if (!job.started) {
      job.started = true;
      // Read only now, after the delay, so the tween starts from wherever the object has got to by
      // then.
      if (!job.from) FixEnds(job);
    }
    const double run = job.elapsed - job.delay;
    double progress = 0.0;
    if (job.loop == LoopType::None) {
      // Also catches a duration of 0, which therefore never reaches the division below.
      if (run >= job.duration) {
        Finish(job);
        finished.push_back(i);
        continue;
      }
      progress = run / job.duration;
    } else if (job.loop == LoopType::Loop) {
      progress = std::fmod(run, job.duration) / job.duration;
    } else {
      const double cycle = std::fmod(run, 2.0 * job.duration);
      // With a duration of 2, a run of 1 gives 0.5 on the way out, and a run of 3 gives 2 - 1.5 =
      // 0.5 on the way back.
      progress = cycle <= job.duration ? cycle / job.duration : 2.0 - cycle / job.duration;
    }
    Apply(job, Ease(job.ease, static_cast<float>(progress)));
  }

  // Callbacks may start and stop tweens; they run once the list is settled.
  std::vector<std::pair<Ref<GameObject>, std::function<void()>>> callbacks;
  std::vector<std::pair<Ref<GameObject>, std::string>> ops;
  // The indices hold only until the erase below, so what the finished jobs still have to call is
  // taken out first.
  for (std::size_t i : finished) {
    if (jobs_[i].onComplete)
      callbacks.emplace_back(jobs_[i].object, std::move(jobs_[i].onComplete));
    if (!jobs_[i].onCompleteOp.empty()) ops.emplace_back(jobs_[i].object, jobs_[i].onCompleteOp);
  }
  std::erase_if(jobs_, [](const TweenJob& j) { return j.done; });

  // Named, not bound: clang before 16 cannot capture a structured binding.
  for (auto& entry : callbacks) {
    const auto& ref = entry.first;
    auto& callback = entry.second;
    Guarded(callback, [&ref] {
      const GameObject* object = ref;
      return "a tween's oncomplete on " + (object ? object->Path() : std::string("?"));
    });
  }
  for (auto& entry : ops) {
    GameObject* object = entry.first;
    const auto& op = entry.second;
    if (!object) continue;
    bool called = false;
    for (Behaviour* b : object->GetComponents<Behaviour>()) {
      const OpInfo* info = b->GetType().FindOp(op);
      // An operation of that name that takes arguments does not count as called.
      if (!info || info->arity != 0) continue;
      called = true;
      GuardedCallback(*b, op, [&] {
        std::string error;
        if (!CallOp(b, op, {}, nullptr, &error)) {
          LogError("Tween oncomplete {} on {}: {}", op, object->Path(), error);
        }
      });
    }
    if (!called) {
      LogWarning("Tween oncomplete on {}: no behaviour there has an operation {}", object->Path(),
                 op);
    }
  }
}

// The engine's systems outlive every object, so the runner is still there when an anchor goes.
void TweenAnchor::StopTweens() {
  // Null until Start has filled the anchor in.
  if (!engine_) return;
  if (TweenRunner* runner = engine_->FindSystem<TweenRunner>()) runner->Stop(object_);
}

TweenAnchor::~TweenAnchor() {
  StopTweens();
}

// Stopping at once matters for an object switched off and on again between two updates: the check
// in Update would find it active and carry on.
void TweenAnchor::OnDisable() {
  StopTweens();
}

}  // namespace engine
