// World placement, read through the transform's cache, against the same placement worked out
// afresh from the local values after random runs of edits on a small tree.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"

using namespace engine;

namespace {

// Worked out from the local values up the parent chain, with no cache in the way.
Mat4 FreshWorld(const Transform& t) {
  // Read from right to left: a point is scaled, then turned, then moved.
  const Mat4 local = glm::translate(Mat4(1.0f), t.localPosition()) *
                     glm::mat4_cast(t.localRotation()) * glm::scale(Mat4(1.0f), t.localScale());
  // The parent goes on the left because it acts on the result of the local matrix. The recursion
  // ends at a root, so a cycle of parents would never return.
  return t.parent() ? FreshWorld(*t.parent()) * local : local;
}
Quat FreshRotation(const Transform& t) {
  // Composed from the turns alone. Taking the rotation out of the world matrix would not do, since
  // uneven scale above a turned child adds shear.
  return t.parent() ? FreshRotation(*t.parent()) * t.localRotation() : t.localRotation();
}
Vec3 FreshScale(const Transform& t) {
  // A product per axis that ignores the turns between levels, which is the convention lossyScale
  // is held to.
  return t.parent() ? FreshScale(*t.parent()) * t.localScale() : t.localScale();
}

bool Near(float a, float b) {
  // The margin grows with the values but has a floor: 0.001 around zero and about 1 for values
  // near 1000.
  return std::abs(a - b) <= 1e-3f * (1.0f + std::max(std::abs(a), std::abs(b)));
}
bool Near(const Vec3& a, const Vec3& b) {
  return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z);
}
bool Near(const Mat4& a, const Mat4& b) {
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      // The first index of a glm matrix is the column.
      if (!Near(a[c][r], b[c][r])) return false;
    }
  }
  return true;
}
bool SameTurn(const Quat& a, const Quat& b) {
  // A quaternion and its negative are the same turn, hence the abs. A dot above 0.9999 allows an
  // angle of about 1.6 degrees between the two.
  return std::abs(glm::dot(glm::normalize(a), glm::normalize(b))) > 1.0f - 1e-4f;
}

enum class Edit {
  LocalPosition,
  LocalRotation,
  LocalScale,
  LocalEuler,
  Position,
  Rotation,
  Euler,
  Translate,
  RotateBy,
  LookAt,
  Reparent,
  ReparentKeepingWorld,
  Unparent,
  Destroy,
};

// A named set of edits to draw from. Listing an edit twice would double its share, since the draw
// is by position in the list.
struct Mix {
  const char* name;
  std::vector<Edit> edits;
};

// Holds the tree under test and the random edits made to it. objects and seen go together by
// index: a destroyed object leaves a null in its place instead of being erased, so seen[i] keeps
// describing the object named i.
struct TransformCacheTest : ::testing::Test {
  TransformCacheTest() {
    engine.scenes().AddScene("Test", [] {});
    engine.LoadSceneNow(0);
  }

  // Two roots: 0 > 1 > 2 > 3 with 4 under 1 and 5 under 0; 6 > 7.
  void BuildTree(std::mt19937& rng) {
    // Each entry is the index of that object's parent, or -1 for a root. Parents come before their
    // children, so objects[parents[i]] already exists when it is used.
    const int parents[] = {-1, 0, 1, 2, 1, 0, -1, 6};
    for (int i = 0; i < 8; ++i) {
      Transform* parent = parents[i] < 0 ? nullptr : &objects[parents[i]]->transform();
      objects.push_back(GameObject::Create(std::to_string(i), parent));
      Transform& t = objects.back()->transform();
      t.SetLocalPosition(RandomPoint(rng));
      t.SetLocalRotation(RandomTurn(rng));
      t.SetLocalScale(RandomScale(rng));
    }
    // Forgets the versions of the tree before, which must not be compared with those of new
    // objects.
    seen.assign(objects.size(), {});
  }

  static Vec3 RandomPoint(std::mt19937& rng) {
    std::uniform_real_distribution<float> d(-10.0f, 10.0f);
    return Vec3(d(rng), d(rng), d(rng));
  }
  static Quat RandomTurn(std::mt19937& rng) {
    std::uniform_real_distribution<float> d(-180.0f, 180.0f);
    return QuatFromEulerDegrees(Vec3(d(rng), d(rng), d(rng)));
  }
  static Vec3 RandomScale(std::mt19937& rng) {
    // Kept away from zero, so the world matrix has an inverse for Check to compare with.
    std::uniform_real_distribution<float> d(0.5f, 2.0f);
    return Vec3(d(rng), d(rng), d(rng));
  }

  GameObject* Pick(std::mt19937& rng) {
    std::vector<GameObject*> alive;
    for (GameObject* o : objects) {
      if (o) alive.push_back(o);
    }
    // At least one object must be alive, or size() - 1 would wrap around. The Destroy edit sees to
    // that by leaving three or more.
    return alive[std::uniform_int_distribution<std::size_t>(0, alive.size() - 1)(rng)];
  }
  int Alive() const {
    return static_cast<int>(
        std::count_if(objects.begin(), objects.end(), [](GameObject* o) { return o != nullptr; }));
  }

  void Apply(Edit edit, std::mt19937& rng, const std::string& where) {
    Transform& t = Pick(rng)->transform();
    switch (edit) {
      case Edit::LocalPosition:
        t.SetLocalPosition(RandomPoint(rng));
        break;
      case Edit::LocalRotation:
        t.SetLocalRotation(RandomTurn(rng));
        break;
      case Edit::LocalScale:
        t.SetLocalScale(RandomScale(rng));
        break;
      case Edit::LocalEuler:
        // Points lie within 10 of zero on each axis, so times 18 they serve as angles from -180 to
        // 180 degrees.
        t.SetLocalEulerAngles(RandomPoint(rng) * 18.0f);
        break;
      case Edit::Position:
        t.SetPosition(RandomPoint(rng));
        break;
      case Edit::Rotation:
        t.SetRotation(RandomTurn(rng));
        break;
      case Edit::Euler:
        t.SetEulerAngles(RandomPoint(rng) * 18.0f);
        break;
      case Edit::Translate:
        t.Translate(RandomPoint(rng), rng() % 2 == 0);
        break;
      case Edit::RotateBy:
        t.Rotate(RandomPoint(rng) * 9.0f, rng() % 2 == 0);
        break;
      case Edit::LookAt:
        t.LookAt(RandomPoint(rng));
        break;
      case Edit::Reparent:
      case Edit::ReparentKeepingWorld: {
        // One time in four t becomes a root. Otherwise the pick may be t itself or one of its
        // descendants, and a loop made that way would send FreshWorld into endless recursion.
        Transform* parent = rng() % 4 == 0 ? nullptr : &Pick(rng)->transform();
        const bool keep = edit == Edit::ReparentKeepingWorld;
        // Read before the move, as the placement to hold it against afterwards. The reads also
        // fill the cache, so SetParent meets a fresh one.
        const Vec3 position = t.position();
        const Quat rotation = t.rotation();
        t.SetParent(parent, keep);
        if (keep) {
          // Scale is left out: under a turned parent with uneven scale, a local scale cannot
          // always restore the old shape.
          EXPECT_TRUE(Near(t.position(), position)) << where;
          EXPECT_TRUE(SameTurn(t.rotation(), rotation)) << where;
        }
        break;
      }
      case Edit::Unparent:
        t.SetParent(nullptr, rng() % 2 == 0);
        break;
      case Edit::Destroy: {
        // The whole branch goes at the end of the frame; the rest stays where it was.
        const int branch =
            static_cast<int>(std::count_if(objects.begin(), objects.end(), [&](GameObject* o) {
              // IsChildOf has to count t itself as well, or its own entry would stay in objects
              // and dangle.
              return o && o->transform().IsChildOf(&t);
            }));
        // With all eight in their first places, the branch of 1 holds four and may go, leaving
        // four. The branch of 0 holds six and would leave two, so that edit is skipped.
        if (Alive() - branch < 3) break;
        for (GameObject*& o : objects) {
          if (o && o->transform().IsChildOf(&t)) o = nullptr;
        }
        GameObject::Destroy(t.gameObject());
        // Carries the destruction out now, before the next edit or check reads the tree.
        engine.Frame(0.02);
        break;
      }
    }
  }

  // Every world read against the fresh working-out; a world version that has not moved since
  // the last check must come with the very matrix seen then.
  void Check(std::size_t i, const std::string& where) {
    const Transform& t = objects[i]->transform();
    const std::string at = where + " " + objects[i]->name();
    const Mat4 world = t.localToWorldMatrix();
    if (seen[i].valid && seen[i].version == t.worldVersion()) {
      // Exact equality, not Near: an unchanged version promises the same cached matrix, bit for
      // bit, to whoever relies on it to skip work.
      EXPECT_EQ(world, seen[i].world) << at << ": the version stayed but the matrix moved";
    }
    const Mat4 fresh = FreshWorld(t);
    EXPECT_TRUE(Near(world, fresh)) << at << ": localToWorldMatrix";
    EXPECT_TRUE(Near(t.worldToLocalMatrix(), glm::inverse(fresh))) << at << ": worldToLocal";
    EXPECT_TRUE(Near(t.position(), Vec3(fresh[3]))) << at << ": position";
    EXPECT_TRUE(SameTurn(t.rotation(), FreshRotation(t))) << at << ": rotation";
    EXPECT_TRUE(Near(t.lossyScale(), FreshScale(t))) << at << ": lossyScale";
    // Three different sizes and mixed signs, so swapped or mirrored axes would show.
    const Vec3 p(1.5f, -2.0f, 0.25f);
    EXPECT_TRUE(Near(t.TransformPoint(p), Vec3(fresh * Vec4(p, 1.0f)))) << at << ": TransformPoint";
    seen[i] = {true, t.worldVersion(), world};
  }

  // Where it is and which way it faces, and nothing else: the matrix is left for later reads,
  // which must still see every change made in between.
  void Glance(std::size_t i, const std::string& where) {
    const Transform& t = objects[i]->transform();
    const std::string at = where + " " + objects[i]->name() + " (glance)";
    EXPECT_TRUE(Near(t.position(), Vec3(FreshWorld(t)[3]))) << at << ": position";
    EXPECT_TRUE(SameTurn(t.rotation(), FreshRotation(t))) << at << ": rotation";
  }

  // What Check last saw of one transform. valid starts out false, so the zero version of a fresh
  // entry is not taken for a real one.
  struct Seen {
    bool valid = false;
    std::uint64_t version = 0;
    Mat4 world{0.0f};
  };

  Engine engine;
  std::vector<GameObject*> objects;  // null once destroyed
  std::vector<Seen> seen;
};

TEST_F(TransformCacheTest, CachedWorldPlacementMatchesAFreshWorkingOutAfterRandomEdits) {
  const std::vector<Mix> mixes = {
      {"local setters",
       {Edit::LocalPosition, Edit::LocalRotation, Edit::LocalScale, Edit::LocalEuler}},
      {"world setters",
       {Edit::Position, Edit::Rotation, Edit::Euler, Edit::Translate, Edit::RotateBy, Edit::LookAt,
        Edit::LocalScale}},
      {"reparenting keeping the world placement",
       {Edit::ReparentKeepingWorld, Edit::Unparent, Edit::LocalPosition, Edit::LocalScale}},
      {"reparenting as placed", {Edit::Reparent, Edit::LocalRotation, Edit::Position}},
      {"destroying parents", {Edit::Destroy, Edit::Reparent, Edit::LocalPosition, Edit::Rotation}},
      {"everything",
       {Edit::LocalPosition, Edit::LocalRotation, Edit::LocalScale, Edit::Position, Edit::Rotation,
        Edit::Translate, Edit::RotateBy, Edit::LookAt, Edit::Reparent, Edit::ReparentKeepingWorld,
        Edit::Unparent, Edit::Destroy}},
  };
  // Six mixes with three seeds each give 18 rounds of up to 300 edits. The fixed seeds make a
  // failing round repeatable.
  for (const Mix& mix : mixes) {
    for (unsigned seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(std::string(mix.name) + ", seed " + std::to_string(seed));
      for (GameObject* o : objects) {
        if (o) GameObject::Destroy(o);
      }
      // Destruction waits for the frame, so this clears away the old tree before the new one is
      // built.
      engine.Frame(0.02);
      objects.clear();
      std::mt19937 rng(seed);
      BuildTree(rng);
      // HasFailure stays true for the rest of the test, so the first bad step ends its round and
      // later rounds make no edits. The log then shows the step where it began.
      for (int step = 0; step < 300 && !HasFailure(); ++step) {
        const std::string where = "step " + std::to_string(step);
        Apply(mix.edits[rng() % mix.edits.size()], rng, where);
        // Reading only some transforms leaves the rest stale, the state a missed mark hides in.
        const bool all = rng() % 3 == 0;
        // A third of the steps check everything that is alive. In the others a transform is
        // checked one time in four, glanced at one time in four, and left unread otherwise.
        for (std::size_t i = 0; i < objects.size(); ++i) {
          if (!objects[i]) continue;
          if (all || rng() % 4 == 0) {
            Check(i, where);
          } else if (rng() % 3 == 0) {
            Glance(i, where);
          }
        }
      }
    }
  }
}

}  // namespace
