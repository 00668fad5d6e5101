/*
 * Checks tween requests and turns them into jobs for the current TweenRunner, which does the
 * animating. Each public call passes its kind and direction to Request, which turns away unusable
 * objects, reads the table through Reader and hands the finished TweenJob over. Stop and Count go
 * to the same runner and do nothing, or give 0, without an object or a current engine.
 */
#include "engine/tween/tween.h"

#include <array>
#include <cctype>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween_runner.h"

namespace engine {

namespace {

// Lower-case, because CheckNames compares exactly. A new table value has to be added here too, or
// it is reported as ignored even while Request reads it.
constexpr std::array<std::string_view, 14> kKnownNames{
    "x",       "y",        "z",        "alpha",           "amount",          "time",       "delay",
    "islocal", "easetype", "looptype", "ignoretimescale", "includechildren", "oncomplete", "speed"};

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Reads the request table into a job; a value of the wrong kind is logged and left at its
// default, so a slip in scene data costs an animation, not the page.
class Reader {
 public:
  // Keeps a reference to the table and a bare object pointer, so a Reader must not outlive the
  // request it reads.
  Reader(const char* op, GameObject* object, const TweenArgs& args)
      : op_(op), object_(object), args_(args) {}

  void Warn(std::string_view name, std::string_view problem) const {
    LogWarning("Tween.{} on {}: \"{}\" {}", op_, object_->Path(), name, problem);
  }

  // Empty both for a missing value and for one of the wrong kind, but only the latter is logged.
  // Callers can therefore tell a given 0 from nothing given.
  std::optional<float> Number(std::string_view name) const {
    const Value* v = args_.Find(name);
    if (!v) return std::nullopt;
    if (!v->is_number()) {
      Warn(name, "must be a number");
      return std::nullopt;
    }
    return v->get<float>();
  }

  bool Flag(std::string_view name, bool fallback) const {
    const Value* v = args_.Find(name);
    if (!v) return fallback;
    if (!v->is_boolean()) {
      Warn(name, "must be true or false");
      return fallback;
    }
    return v->get<bool>();
  }

  double Seconds(std::string_view name, double fallback) const {
    const std::optional<float> v = Number(name);
    if (!v) return fallback;
    // Written as a negated comparison so that NaN is refused along with negative numbers.
    if (!(*v >= 0.0f)) {
      Warn(name, "must not be negative");
      return fallback;
    }
    return *v;
  }

  EaseType Ease() const {
    const Value* v = args_.Find("easetype");
    if (!v) return EaseType::EaseOutExpo;
    if (v->is_string()) {
      // An unknown name falls through to the warning below, as does a number out of range or a
      // value of another kind.
      if (auto e = EaseTypeFromName(v->get<std::string>())) return *e;
    } else if (v->is_number_integer()) {
      const auto i = v->get<long long>();
      if (i >= 0 && i < static_cast<long long>(EaseType::Count)) return static_cast<EaseType>(i);
    }
    Warn("easetype", "names no easing curve: " + v->dump());
    return EaseType::EaseOutExpo;
  }

  LoopType Loop() const {
    const Value* v = args_.Find("looptype");
    if (!v) return LoopType::None;
    // The position in this list becomes the LoopType, so the order must follow the enum:
    // "pingPong" matches entry 2, the same as the number 2.
    static constexpr std::array<std::string_view, 3> kNames{"none", "loop", "pingpong"};
    if (v->is_string()) {
      for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (SameLetters(kNames[i], v->get<std::string>())) return static_cast<LoopType>(i);
      }
    } else if (v->is_number_integer() && v->get<long long>() >= 0 && v->get<long long>() <= 2) {
      return static_cast<LoopType>(v->get<long long>());
    }
    Warn("looptype", "must be none, loop or pingPong");
    return LoopType::None;
  }

  void CheckNames() const {
    for (const auto& [name, value] : args_.values().items()) {
      bool known = false;
      for (std::string_view k : kKnownNames) known = known || k == name;
      if (!known) Warn(name, "is not a tween value; ignored");
      // "speed" is in the known list so that it gets this hint alone, not the general warning as
      // well.
      if (name == "speed") Warn(name, "is not supported; give \"time\" instead");
    }
  }

 private:
  const char* op_;
  GameObject* object_;
  const TweenArgs& args_;
};

// Objects are checked before the table is read, so a refused request changes nothing. Most bad
// values fall back to defaults and the tween still starts; a fade without a usable alpha is the
// exception and is dropped, having no target.
void Request(const char* op, GameObject* object, const TweenArgs& args, TweenKind kind, bool from) {
  if (!object) {
    LogWarning("Tween.{}: no object", op);
    return;
  }
  // Passed over without a log line, unlike a null or inactive object. The engine check must also
  // come before TweenRunner::Current() is used below.
  if (!Engine::HasCurrent() || object->destroyPending()) return;
  if (!object->activeInHierarchy()) {
    // Refused rather than kept: a from-tween would otherwise leave it at its from-values.
    LogWarning("Tween.{} on {}: the object is inactive; no tween", op, object->Path());
    return;
  }
  const Reader read(op, object, args);
  read.CheckNames();
  TweenJob job;
  job.object = object;
  job.kind = kind;
  job.from = from;
  if (kind == TweenKind::Fade) {
    std::optional<float> alpha = read.Number("alpha");
    // "amount" counts only when "alpha" gave no number; an alpha of 0 is a number and wins.
    if (!alpha) alpha = read.Number("amount");
    if (!alpha) {
      LogWarning("Tween.{} on {}: needs \"alpha\"", op, object->Path());
      return;
    }
    job.alpha = *alpha;
    job.includeChildren = read.Flag("includechildren", true);
  } else {
    // An axis left out stays empty rather than 0, which lets the job tell "keep this axis" from
    // "go to 0".
    job.axes[0] = read.Number("x");
    job.axes[1] = read.Number("y");
    job.axes[2] = read.Number("z");
  }
  job.local = kind != TweenKind::Fade && read.Flag("islocal", false);
  job.duration = read.Seconds("time", 1.0);
  job.delay = read.Seconds("delay", 0.0);
  job.ease = read.Ease();
  job.loop = read.Loop();
  // Repeating needs a length above 0. A "time" of 0 with "loop" therefore plays once, while a
  // "time" of -1 has already been replaced by 1 second and keeps looping.
  if (job.loop != LoopType::None && job.duration <= 0.0) {
    read.Warn("looptype", "needs a \"time\" above 0; the tween plays once");
    job.loop = LoopType::None;
  }
  job.ignoreTimeScale = read.Flag("ignoretimescale", false);
  // The callback and the named operation are stored separately, so one request may carry both.
  job.onComplete = args.onComplete();
  if (const Value* done = args.Find("oncomplete")) {
    if (done->is_string()) {
      job.onCompleteOp = done->get<std::string>();
    } else {
      read.Warn("oncomplete", "must name an operation");
    }
  }
  TweenRunner::Current().Start(std::move(job));
}

}  // namespace

// The last argument of Request sets the direction: false makes the given values the end, true
// makes them the start.
void Tween::MoveTo(GameObject* o, const TweenArgs& a) {
  Request("MoveTo", o, a, TweenKind::Move, false);
}
void Tween::MoveFrom(GameObject* o, const TweenArgs& a) {
  Request("MoveFrom", o, a, TweenKind::Move, true);
}
void Tween::RotateTo(GameObject* o, const TweenArgs& a) {
  Request("RotateTo", o, a, TweenKind::Rotate, false);
}
void Tween::RotateFrom(GameObject* o, const TweenArgs& a) {
  Request("RotateFrom", o, a, TweenKind::Rotate, true);
}
void Tween::ScaleTo(GameObject* o, const TweenArgs& a) {
  Request("ScaleTo", o, a, TweenKind::Scale, false);
}
void Tween::ScaleFrom(GameObject* o, const TweenArgs& a) {
  Request("ScaleFrom", o, a, TweenKind::Scale, true);
}
void Tween::FadeTo(GameObject* o, const TweenArgs& a) {
  Request("FadeTo", o, a, TweenKind::Fade, false);
}
void Tween::FadeFrom(GameObject* o, const TweenArgs& a) {
  Request("FadeFrom", o, a, TweenKind::Fade, true);
}

void Tween::Stop(GameObject* object) {
  // The engine check comes first so that the runner is never asked for without a current engine.
  if (!object || !Engine::HasCurrent()) return;
  TweenRunner::Current().Stop(object);
}

int Tween::Count(const GameObject* object) {
  if (!object || !Engine::HasCurrent()) return 0;
  return TweenRunner::Current().Count(object);
}

}  // namespace engine
