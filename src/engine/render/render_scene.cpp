#include "engine/render/render_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/worker_pool.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture_library.h"

namespace engine {

namespace {

// translate × rotate × scale, put together directly: the scene has tens of thousands of
// objects, and two full matrix products each add up.
Mat4 Trs(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  const glm::mat3 r = glm::mat3_cast(rotation);
  return Mat4(Vec4(r[0] * scale.x, 0.0f), Vec4(r[1] * scale.y, 0.0f), Vec4(r[2] * scale.z, 0.0f),
              Vec4(position, 1.0f));
}

Mat4 LocalMatrix(const Transform& t) {
  return Trs(t.localPosition(), t.localRotation(), t.localScale());
}

float LargestAxisScale(const Mat4& m) {
  const float x = glm::dot(Vec3(m[0]), Vec3(m[0]));
  const float y = glm::dot(Vec3(m[1]), Vec3(m[1]));
  const float z = glm::dot(Vec3(m[2]), Vec3(m[2]));
  return std::sqrt(std::max({x, y, z}));
}

// The world length of the unit shape's round directions: all three for a sphere, the two
// across the axis (local X and Z) for the lathed cylinder and capsule.
float RoundScale(PrimitiveShape shape, const Mat4& m) {
  const float x = glm::length(Vec3(m[0])), z = glm::length(Vec3(m[2]));
  switch (shape) {
    case PrimitiveShape::Sphere:
      return std::max({x, glm::length(Vec3(m[1])), z});
    case PrimitiveShape::Cylinder:
    case PrimitiveShape::Capsule:
      return std::max(x, z);
    default:
      return 0.0f;
  }
}

// Half the diagonal of a box's cross-section across its longest axis, from the lengths of
// its axes (0 when sheared): the two shorter edges of the unit box, scaled.
float CrossRadius(PrimitiveShape shape, const Vec3& axisScale) {
  if (shape != PrimitiveShape::Box) return 0.0f;
  Vec3 a = axisScale;
  if (a.x > a.y) std::swap(a.x, a.y);
  if (a.y > a.z) std::swap(a.y, a.z);
  return 0.5f * glm::length(Vec2(a.x, a.y));  // the two shortest, in either order
}

// The lengths of the three axes when they stand at right angles; 0 otherwise, since a
// sheared shape may be thinner than any of its axes.
Vec3 AxisScale(const Mat4& m) {
  const Vec3 x(m[0]), y(m[1]), z(m[2]);
  const Vec3 l(glm::length(x), glm::length(y), glm::length(z));
  const float tolerance = 1e-3f;
  if (std::abs(glm::dot(x, y)) > tolerance * l.x * l.y ||
      std::abs(glm::dot(y, z)) > tolerance * l.y * l.z ||
      std::abs(glm::dot(x, z)) > tolerance * l.x * l.z)
    return Vec3(0.0f);
  return l;
}

// Where `o` is drawn: at its body's pose when it has one (true), else under its parent.
bool WorldOf(const PoseSource& poses, const GameObject& o, const Mat4& parentWorld, Mat4* world,
             Vec3* position, Quat* rotation) {
  const Transform& t = o.transform();
  if (poses && poses(o, position, rotation)) {
    *world = Trs(*position, *rotation, t.lossyScale());
    return true;
  }
  *world = parentWorld * LocalMatrix(t);
  return false;
}

// Walks a stretch of the scene, noting what it finds in scene order.
struct Collector {
  const PoseSource& poses;
  SceneFrame::Part& found;

  void Visit(GameObject* o, const Mat4& parentWorld, bool withChildren = true) {
    if (!o->activeInHierarchy()) return;
    Vec3 position;
    Quat rotation;
    Mat4 world;
    const bool moved = WorldOf(poses, *o, parentWorld, &world, &position, &rotation);
    for (const auto& component : o->components()) {
      Behaviour* b = component.get();
      if (!b->enabled() || o->destroyPending()) continue;
      if (auto* r = dynamic_cast<MeshRenderer*>(b)) {
        AddMesh(*o, *r, world);
      } else if (auto* c = dynamic_cast<Camera*>(b)) {
        CameraItem item;
        item.camera = c;
        if (moved) {
          item.position = position;
          item.rotation = rotation;
        } else {
          item.position = Vec3(world[3]);
          item.rotation = glm::normalize(glm::quat_cast(glm::mat3(glm::normalize(Vec3(world[0])),
                                                                  glm::normalize(Vec3(world[1])),
                                                                  glm::normalize(Vec3(world[2])))));
        }
        found.cameras.push_back(item);
      } else if (auto* l = dynamic_cast<Light*>(b)) {
        if (!found.hasLight) {
          found.hasLight = true;
          const Vec3 forward = Vec3(world * Vec4(0, 0, 1, 0));
          found.lightDirection =
              glm::length(forward) > 1e-6f ? glm::normalize(forward) : Vec3(0, -1, 0);
          found.lightColor = l->color * l->intensity;
        }
      } else if (auto* s = dynamic_cast<RenderSettings*>(b)) {
        if (!found.settings) found.settings = s;
      }
    }
    if (!withChildren) return;
    for (const Transform* child : o->transform().children()) Visit(child->gameObject(), world);
  }

  void AddMesh(const GameObject& o, const MeshRenderer& r, const Mat4& world) {
    const MeshData& mesh = PrimitiveMesh(r.shape);
    MeshItem item;
    item.key = PackBatchKey({r.shape, r.textureId(), r.color.a < kOpaqueAlpha});
    item.layer = o.layer();
    item.centre = Vec3(world[3]);
    item.radius = mesh.boundingRadius * LargestAxisScale(world);
    item.roundRadius = 0.5f * RoundScale(r.shape, world);
    item.axisScale = AxisScale(world);
    item.crossRadius = CrossRadius(r.shape, item.axisScale);
    item.instance.model = world;
    item.instance.color = r.color;
    item.instance.uvTransform = Vec4(r.textureScale, r.textureOffset);
    if (const TextureEntry* t = TextureLibrary::Instance().Get(r.textureId());
        t && t->averageKnown) {
      item.averageKnown = true;
      item.averagedColor = r.color * t->average;
    }
    found.meshes.push_back(item);
  }
};

void Apply(const RenderSettings& s, SceneFrame* out) {
  out->ambient = s.ambientLight;
  out->fog = s.fog;
  out->fogMode = s.fogMode;
  out->fogColor = s.fogColor;
  out->fogDensity = s.fogDensity;
  out->fogStart = s.fogStartDistance;
  out->fogEnd = s.fogEndDistance;
}

// Splitting the walk: an object with this many children or more is walked as itself and one
// stretch per child, for a few levels down, so that a forest of thousands of trees under one
// parent spreads over the threads. Stretches are then dealt out in runs, several per thread.
constexpr std::size_t kSplitChildren = 8;
constexpr int kSplitLevels = 4;
constexpr std::size_t kMostStretches = 4096;
constexpr std::size_t kRunsPerThread = 4;

void SplitWalk(const std::vector<GameObject*>& roots, const PoseSource& poses,
               std::vector<SceneFrame::Stretch>* stretches,
               std::vector<SceneFrame::Stretch>* spare) {
  stretches->clear();
  for (GameObject* root : roots) stretches->push_back({root, Mat4(1.0f), true});
  for (int level = 0; level < kSplitLevels && stretches->size() < kMostStretches; ++level) {
    spare->clear();
    bool split = false;
    for (const SceneFrame::Stretch& s : *stretches) {
      const auto& children = s.object->transform().children();
      if (!s.withChildren || !s.object->activeInHierarchy() || children.size() < kSplitChildren) {
        spare->push_back(s);
        continue;
      }
      Mat4 world;
      Vec3 position;
      Quat rotation;
      WorldOf(poses, *s.object, s.parentWorld, &world, &position, &rotation);
      spare->push_back({s.object, s.parentWorld, false});
      for (const Transform* child : children) spare->push_back({child->gameObject(), world, true});
      split = true;
    }
    std::swap(*stretches, *spare);
    if (!split) break;
  }
}

}  // namespace

void CollectScene(const std::vector<GameObject*>& roots, const PoseSource& poses, SceneFrame* out,
                  WorkerPool* pool) {
  // Reading the scene changes nothing in it, so with threads to share it stretches of it are
  // walked at once, each run of stretches into its own part, and the parts joined in order.
  const bool shared = pool && pool->threads() > 1;
  if (shared) {
    SplitWalk(roots, poses, &out->stretches, &out->spareStretches);
  } else {
    out->stretches.clear();
    for (GameObject* root : roots) out->stretches.push_back({root, Mat4(1.0f), true});
  }
  const std::size_t runs =
      shared ? std::clamp<std::size_t>(out->stretches.size(), 1,
                                       static_cast<std::size_t>(pool->threads()) * kRunsPerThread)
             : 1;
  if (out->parts.size() < runs) out->parts.resize(runs);
  const auto walk = [&](std::size_t run) {
    SceneFrame::Part& part = out->parts[run];
    part.meshes.clear();
    part.cameras.clear();
    part.hasLight = false;
    part.settings = nullptr;
    Collector collector{poses, part};
    const std::size_t n = out->stretches.size();
    for (std::size_t i = run * n / runs; i < (run + 1) * n / runs; ++i) {
      const SceneFrame::Stretch& s = out->stretches[i];
      collector.Visit(s.object, s.parentWorld, s.withChildren);
    }
  };
  if (shared) {
    pool->Run(runs, walk);
  } else {
    walk(0);
  }

  out->cameras.clear();
  out->hasLight = false;
  out->lightDirection = Vec3(0, -1, 0);
  out->lightColor = Vec3(1.0f);
  const RenderSettings* settings = nullptr;
  std::size_t total = 0;
  out->partStarts.resize(runs);
  for (std::size_t run = 0; run < runs; ++run) {
    const SceneFrame::Part& part = out->parts[run];
    out->partStarts[run] = total;
    total += part.meshes.size();
    out->cameras.insert(out->cameras.end(), part.cameras.begin(), part.cameras.end());
    if (part.hasLight && !out->hasLight) {
      out->hasLight = true;
      out->lightDirection = part.lightDirection;
      out->lightColor = part.lightColor;
    }
    if (part.settings && !settings) settings = part.settings;
  }
  if (settings) {
    Apply(*settings, out);
  } else {
    Apply(RenderSettings{}, out);
  }
  std::stable_sort(
      out->cameras.begin(), out->cameras.end(),
      [](const CameraItem& a, const CameraItem& b) { return a.camera->depth < b.camera->depth; });
  if (runs == 1) {
    std::swap(out->meshes, out->parts[0].meshes);  // both keep their room for the next frame
    return;
  }
  // Sized as last frame, usually: resizing writes every new item once more.
  out->meshes.resize(total);
  pool->Run(runs, [&](std::size_t run) {
    const SceneFrame::Part& part = out->parts[run];
    std::copy(part.meshes.begin(), part.meshes.end(),
              out->meshes.begin() + static_cast<std::ptrdiff_t>(out->partStarts[run]));
  });
}

CameraSetup SetupCamera(const CameraItem& item, int screenWidth, int screenHeight) {
  CameraSetup s;
  s.viewport = item.camera->pixelRect(screenWidth, screenHeight);
  s.position = item.position;
  s.view = Camera::ViewMatrix(item.position, item.rotation);
  s.projection = item.camera->ProjectionMatrix(item.camera->aspect(screenWidth, screenHeight));
  s.viewProjection = s.projection * s.view;
  s.perspective = !item.camera->orthographic;
  // Row 1 of the projection scales view-space y into -1..1 (divided by depth in perspective).
  s.pixelsPerMetre = 0.5f * static_cast<float>(s.viewport.height) * s.projection[1][1];
  return s;
}

namespace {
// Hands `visit` the window rectangle of each camera drawn after camera `index` that clears
// its own to a colour, painting over whatever was there; stops when `visit` returns true.
template <typename Visit>
bool AnyLaterPainter(const SceneFrame& frame, std::size_t index, int screenWidth, int screenHeight,
                     Visit visit) {
  for (std::size_t later = index + 1; later < frame.cameras.size(); ++later) {
    const Camera& c = *frame.cameras[later].camera;
    if (c.clearFlags != Camera::ClearFlags::SolidColor) continue;
    if (visit(c.pixelRect(screenWidth, screenHeight))) return true;
  }
  return false;
}
}  // namespace

bool HiddenByLaterCamera(const SceneFrame& frame, std::size_t index, int screenWidth,
                         int screenHeight) {
  const PixelRect r = frame.cameras[index].camera->pixelRect(screenWidth, screenHeight);
  return AnyLaterPainter(frame, index, screenWidth, screenHeight, [&r](const PixelRect& o) {
    return o.x <= r.x && o.y <= r.y && o.x + o.width >= r.x + r.width &&
           o.y + o.height >= r.y + r.height;
  });
}

void PaintOver(const SceneFrame& frame, std::size_t index, int screenWidth, int screenHeight,
               CameraSetup* setup) {
  setup->paintedOver.clear();
  const PixelRect& r = setup->viewport;
  AnyLaterPainter(frame, index, screenWidth, screenHeight, [&](const PixelRect& o) {
    const int x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
    const int x1 = std::min(r.x + r.width, o.x + o.width);
    const int y1 = std::min(r.y + r.height, o.y + o.height);
    if (x1 > x0 && y1 > y0) setup->paintedOver.push_back({x0, y0, x1 - x0, y1 - y0});
    return false;  // every one
  });
}

float ProjectedRadius(const CameraSetup& camera, float radius, float depth) {
  if (!camera.perspective) return radius * camera.pixelsPerMetre;
  // A shape around the camera itself is as large as can be.
  if (depth <= radius) return 1e9f;
  return radius * camera.pixelsPerMetre / depth;
}

MeshDetail DetailFor(PrimitiveShape shape, float projectedRadius) {
  // Each detail's outline strays from a true circle by about a pixel and a half at most, at
  // the largest size it is chosen for; every triangle fewer is time a software renderer saves.
  if (!IsRound(shape) || projectedRadius >= 60.0f) return MeshDetail::High;
  if (projectedRadius >= 24.0f) return MeshDetail::Medium;
  if (projectedRadius >= 12.0f) return MeshDetail::Low;
  // Smaller, a flat outline facing the camera, shaded from its middle out, reads as round as a
  // solid would: eight sides down to five pixels, six down to three, and below that a
  // square (on the skyline, larger ones would show flat tops).
  if (projectedRadius >= 5.0f) return MeshDetail::Distant;
  return projectedRadius >= 3.0f ? MeshDetail::Minimal : MeshDetail::Speck;
}

namespace {

// The six planes of the clip volume, read off the rows of the matrix, each scaled to a unit
// normal so a sphere's signed distance is one dot product. A degenerate plane stays zero and
// keeps everything.
struct ViewPlanes {
  std::array<Vec4, 6> planes;

  explicit ViewPlanes(const Mat4& m) {
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (Vec4& p : planes) {
      const float len = glm::length(Vec3(p));
      p = len > 0.0f ? p / len : Vec4(0.0f);
    }
  }

  bool Holds(const Vec3& centre, float radius) const {
    for (const Vec4& p : planes) {
      if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    }
    return true;
  }
};

// Where points in front of a perspective camera land in its viewport, in pixels. Points are
// in the camera's frame: x right, y up, z the depth ahead.
struct ScreenMap {
  float halfWidth, halfHeight;  // of the viewport
  float sx, sy;                 // the projection's scale of x/z and y/z
  float nearPlane, farPlane;

  ScreenMap(const CameraSetup& setup, const Camera& camera)
      : halfWidth(0.5f * static_cast<float>(setup.viewport.width)),
        halfHeight(0.5f * static_cast<float>(setup.viewport.height)),
        sx(setup.projection[0][0]),
        sy(setup.projection[1][1]),
        nearPlane(std::max(camera.nearClipPlane, 1e-4f)),
        farPlane(camera.farClipPlane) {}

  // A rectangle holding the whole outline of a ball, from the box around it: of x/z over the
  // box, the largest is at its right side, over the nearest depth when that side is right of
  // the centre line, over the farthest otherwise.
  CameraDrawList::Outline Outline(const Vec3& c, float radius) const {
    const float zNear = c.z - radius, zFar = c.z + radius;
    if (zNear <= nearPlane) return {0, 0, 0, 0, zNear, false};
    const auto low = [&](float v) { return (v - radius) / (v - radius < 0 ? zNear : zFar); };
    const auto high = [&](float v) { return (v + radius) / (v + radius > 0 ? zNear : zFar); };
    return {halfWidth * (1.0f + sx * low(c.x)),
            halfHeight * (1.0f + sy * low(c.y)),
            halfWidth * (1.0f + sx * high(c.x)),
            halfHeight * (1.0f + sy * high(c.y)),
            zNear,
            true};
  }

  // The square inside the picture of the ball's disc that faces the camera: every pixel in
  // it looks at the disc, so the shape around the ball is nearer there than the ball's centre.
  void Cover(OcclusionGrid& grid, const Vec3& c, float innerRadius, float boundingRadius) const {
    // The whole shape must lie between the clipping planes, or it may show holes.
    if (c.z - boundingRadius <= nearPlane || c.z + boundingRadius >= farPlane) return;
    const float half = innerRadius * 0.70710678f / c.z;
    const float x = halfWidth * (1.0f + sx * c.x / c.z), y = halfHeight * (1.0f + sy * c.y / c.z);
    const float hx = halfWidth * sx * half, hy = halfHeight * sy * half;
    if (hx < 0.5f * OcclusionGrid::kCellPixels || hy < 0.5f * OcclusionGrid::kCellPixels) return;
    grid.Cover(x - hx, y - hy, x + hx, y + hy, c.z);
  }
};

}  // namespace

bool SphereInView(const Mat4& m, const Vec3& centre, float radius) {
  return ViewPlanes(m).Holds(centre, radius);
}

void BuildDrawList(const SceneFrame& frame, const CameraItem& camera, const CameraSetup& setup,
                   CameraDrawList* out) {
  out->instances.clear();
  out->batches.clear();
  out->scratch.clear();
  out->outlines.clear();
  out->culled = 0;
  const Vec3 forward = camera.rotation * Vec3(0, 0, 1);
  // In perspective, shapes wholly behind nearer opaque ones are left out too.
  const bool occludes = setup.perspective;
  const ScreenMap screen(setup, *camera.camera);
  const Quat toCamera = glm::conjugate(camera.rotation);
  if (occludes) {
    out->occlusion.Reset(setup.viewport.width, setup.viewport.height);
    // Whatever lies wholly under a later camera's picture is hidden, however near.
    for (const PixelRect& p : setup.paintedOver) {
      const auto x = static_cast<float>(p.x - setup.viewport.x);
      const auto y = static_cast<float>(p.y - setup.viewport.y);
      out->occlusion.Cover(x, y, x + static_cast<float>(p.width), y + static_cast<float>(p.height),
                           0.0f);
    }
  }
  const ViewPlanes view(setup.viewProjection);
  // Linear fog paints a shape lying wholly past its end in the fog colour, flat. Such a shape
  // is not drawn; what stays is sky, and the ground reaching out there, fogged as before.
  const bool fogLinear = frame.fog && frame.fogMode == RenderSettings::FogMode::Linear;
  const bool fogHides = fogLinear && frame.fogEnd > frame.fogStart && setup.perspective;
  const float fogMiddle = 0.5f * (frame.fogStart + frame.fogEnd);
  for (std::uint32_t i = 0; i < frame.meshes.size(); ++i) {
    const MeshItem& m = frame.meshes[i];
    if (!camera.camera->DrawsLayer(m.layer) || !view.Holds(m.centre, m.radius)) {
      ++out->culled;
      continue;
    }
    const float depth = glm::dot(m.centre - camera.position, forward);
    const float pixels = ProjectedRadius(setup, m.radius, depth);
    // Along the view is never farther than straight from the camera, which the fog reads.
    if (pixels < kSmallestDrawnRadius || (fogHides && depth - m.radius > frame.fogEnd)) {
      ++out->culled;
      continue;
    }
    // A pole thinner than a pixel would only flicker in and out as it is rasterised.
    const float roundPixels = ProjectedRadius(setup, m.roundRadius, depth);
    if (m.roundRadius > 0.0f && roundPixels < kThinnestDrawnRadius) {
      ++out->culled;
      continue;
    }
    // A far road marking or rail, a box under a pixel across, is a dozen triangles for a
    // dotted line of pixels. Where linear fog is more than half its colour, such a line has
    // faded too far to be missed; nearer, it stays.
    if (fogHides && m.crossRadius > 0.0f && depth - m.radius >= fogMiddle &&
        ProjectedRadius(setup, m.crossRadius, depth) < kThinnestDrawnRadius) {
      ++out->culled;
      continue;
    }
    const PrimitiveShape shape = UnpackBatchKey(m.key).shape;
    const MeshDetail detail = DetailFor(shape, roundPixels);
    std::uint64_t key = WithDetail(m.key, detail);
    if (m.averageKnown && pixels < kPlainBelowRadius) key = WithoutTexture(key);
    // Linear fog is nothing short of where it starts: a shape wholly nearer is spared the
    // fog's work at every pixel, which in most races is nearly all of them.
    if (fogLinear && glm::distance(m.centre, camera.position) + m.radius <= frame.fogStart)
      key = WithoutFog(key);
    out->scratch.push_back({key, depth, depth + m.radius, i});
    if (occludes) {
      const Vec3 c = toCamera * (m.centre - camera.position);
      out->outlines.push_back(screen.Outline(c, m.radius));
      // A flat outline facing the camera fills no ball.
      if (!IsTransparentKey(key) && !DrawnFacingCamera(shape, detail)) {
        const Vec3 inner = m.axisScale * PrimitiveMesh(shape, detail).innerEllipsoid;
        const float ball = std::min({inner.x, inner.y, inner.z});
        if (ball > 0.0f) screen.Cover(out->occlusion, c, ball, m.radius);
      }
    }
  }
  if (occludes) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < out->scratch.size(); ++i) {
      const CameraDrawList::Outline& o = out->outlines[i];
      if (o.known && out->occlusion.Hides(o.x0, o.y0, o.x1, o.y1, o.nearest)) {
        ++out->culled;
        continue;
      }
      out->scratch[kept++] = out->scratch[i];
    }
    out->scratch.resize(kept);
  }
  // Opaque shapes group by key, nearest first within a group; blended ones follow, far to
  // near, since each must be drawn over what lies behind it.
  const auto opaqueEnd = std::partition(out->scratch.begin(), out->scratch.end(),
                                        [](const auto& e) { return !IsTransparentKey(e.key); });
  std::sort(out->scratch.begin(), opaqueEnd, [](const auto& a, const auto& b) {
    return a.key != b.key ? a.key < b.key : a.depth < b.depth;
  });
  std::sort(opaqueEnd, out->scratch.end(), [](const auto& a, const auto& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.key < b.key;
  });
  // The groups go by where their nearest shape ends rather than by its centre: a ground tile
  // under the camera has its centre near, but it lies behind nearly everything on screen, and
  // drawn first it would be shaded at every pixel that the road and the trees then cover.
  out->runs.clear();
  const auto opaqueCount = static_cast<std::uint32_t>(opaqueEnd - out->scratch.begin());
  for (std::uint32_t i = 0; i < opaqueCount; ++i) {
    const CameraDrawList::SortEntry& e = out->scratch[i];
    if (out->runs.empty() || out->runs.back().key != e.key) {
      out->runs.push_back({e.farthest, e.key, i, i});
    }
    out->runs.back().ends = std::min(out->runs.back().ends, e.farthest);
    out->runs.back().end = i + 1;
  }
  std::sort(out->runs.begin(), out->runs.end(), [](const auto& a, const auto& b) {
    return a.ends != b.ends ? a.ends < b.ends : a.key < b.key;
  });
  const auto emit = [&](const CameraDrawList::SortEntry& e) {
    if (out->batches.empty() || PackBatchKey(out->batches.back().key) != e.key) {
      DrawBatch batch;
      batch.key = UnpackBatchKey(e.key);
      batch.first = static_cast<std::uint32_t>(out->instances.size());
      out->batches.push_back(batch);
    }
    const MeshItem& m = frame.meshes[e.index];
    out->instances.push_back(m.instance);
    if (m.averageKnown && !HasTexture(e.key)) out->instances.back().color = m.averagedColor;
    ++out->batches.back().count;
  };
  for (const CameraDrawList::Run& run : out->runs) {
    for (std::uint32_t i = run.first; i < run.end; ++i) emit(out->scratch[i]);
  }
  for (auto it = opaqueEnd; it != out->scratch.end(); ++it) emit(*it);
}

}  // namespace engine
