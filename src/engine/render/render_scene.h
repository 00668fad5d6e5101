#pragma once
// What one frame draws, taken from the loaded scenes once per frame: every visible shape with
// its world matrix, the cameras, the light, ambient and fog. Then, per camera, the shapes that
// camera sees, culled by layer, view and size and grouped into batches by shape and material.
// No GL here: the window turns draw lists into draw calls, and tests and benchmarks read them
// directly.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/batch_key.h"
#include "engine/render/camera.h"
#include "engine/render/occlusion_grid.h"
#include "engine/render/render_settings.h"

namespace engine {

class GameObject;
class WorkerPool;

// Where an object moved by a physics body is drawn between two fixed steps. Returns false
// for objects without a body, which are drawn where their transform is.
using PoseSource = std::function<bool(const GameObject& object, Vec3* position, Quat* rotation)>;

struct DrawInstance {
  Mat4 model{1.0f};
  Vec4 color{1.0f};
  Vec4 uvTransform{1.0f, 1.0f, 0.0f, 0.0f};  // uv * xy + zw
};

struct MeshItem {
  std::uint64_t key = 0;  // PackBatchKey
  int layer = 0;
  Vec3 centre{0.0f};  // bounding sphere in world space
  float radius = 0.0f;
  // Of the shape's round outline, which its detail is chosen by: a sphere's largest radius,
  // the cross-section of a cylinder or capsule (a tree trunk is tall but thin). 0 for others.
  float roundRadius = 0.0f;
  // How long its three axes are, for the ball it surely fills; 0 when they are not at right
  // angles (sheared by a parent), which makes it hide nothing.
  Vec3 axisScale{0.0f};
  // Of a box, half the diagonal of its cross-section across its longest axis: from afar a
  // road marking or a rail is a line this thick whichever way it is seen. 0 for other shapes
  // and sheared boxes.
  float crossRadius = 0.0f;
  // Its colour with its texture's average worked in, for when it is too small on screen to
  // show the texture; only where the picture is known (generated, not read from a file).
  bool averageKnown = false;
  Vec4 averagedColor{1.0f};
  DrawInstance instance;
};

struct CameraItem {
  const Camera* camera = nullptr;
  Vec3 position{0.0f};
  Quat rotation = QuatIdentity();
};

struct SceneFrame {
  std::vector<MeshItem> meshes;
  std::vector<CameraItem> cameras;  // drawing order: depth, then scene order
  bool hasLight = false;
  Vec3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels, unit length
  Vec3 lightColor{1.0f};                   // colour × intensity
  Vec3 ambient{0.4f};
  bool fog = false;
  RenderSettings::FogMode fogMode = RenderSettings::FogMode::Linear;
  Vec3 fogColor{0.7f};
  float fogDensity = 0.0f, fogStart = 0.0f, fogEnd = 0.0f;

  // Kept between frames so collecting allocates nothing: the stretches of the scene walked
  // apart, and what each run of them found.
  struct Stretch {
    GameObject* object;
    Mat4 parentWorld;
    bool withChildren;  // false: the object itself, its children being stretches of their own
  };
  struct Part {
    std::vector<MeshItem> meshes;
    std::vector<CameraItem> cameras;
    bool hasLight = false;
    Vec3 lightDirection{0.0f}, lightColor{0.0f};
    const RenderSettings* settings = nullptr;
  };
  std::vector<Stretch> stretches, spareStretches;
  std::vector<Part> parts;
  std::vector<std::size_t> partStarts;  // where each part's meshes go in `meshes`
};

// Walks the active objects under `roots` depth-first. `poses` may be empty. With a pool of
// more than one thread the walk is shared between them; `poses` is then called from all of
// them at once, and nothing may change the scene meanwhile. Either way the frame is the same.
void CollectScene(const std::vector<GameObject*>& roots, const PoseSource& poses, SceneFrame* out,
                  WorkerPool* pool = nullptr);

struct CameraSetup {
  Mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
  PixelRect viewport;
  Vec3 position{0.0f};
  // Pixels on screen for a metre across the view: at a depth of one metre (perspective), or
  // anywhere (orthographic).
  float pixelsPerMetre = 1.0f;
  bool perspective = true;
  // Window pixels of the viewport that later cameras paint over, clearing to their background
  // (a minimap over the race view): nothing there need be drawn. Filled by PaintOver.
  std::vector<PixelRect> paintedOver;
};

// How many pixels the radius of a bounding sphere covers at `depth` metres in front.
float ProjectedRadius(const CameraSetup& camera, float radius, float depth);
// The detail to draw a round shape at for its size on screen; boxes and planes are High.
MeshDetail DetailFor(PrimitiveShape shape, float projectedRadius);
// Shapes smaller than this on screen (radius in pixels) are not drawn at all.
inline constexpr float kSmallestDrawnRadius = 1.5f;
// Round shapes thinner than this across their round outline (radius in pixels) neither, nor
// boxes whose cross-section is, seen in perspective where linear fog is past half its colour.
inline constexpr float kThinnestDrawnRadius = 0.5f;
// Textured shapes smaller than this on screen (radius in pixels) are drawn untextured in their
// texture's average colour: a texture read for every pixel is much of a software renderer's
// work, and mipmapping has blurred the texture that far anyway.
inline constexpr float kPlainBelowRadius = 8.0f;

CameraSetup SetupCamera(const CameraItem& item, int screenWidth, int screenHeight);

// Whether camera `index` of `frame` would be painted over whole: a camera drawn after it that
// clears to its background over a rectangle holding all of this one's. (The race's intro
// fly-past covers the race camera so for its first seconds.)
bool HiddenByLaterCamera(const SceneFrame& frame, std::size_t index, int screenWidth,
                         int screenHeight);

// Notes in `setup` which parts of camera `index`'s viewport the cameras drawn after it paint
// over whole.
void PaintOver(const SceneFrame& frame, std::size_t index, int screenWidth, int screenHeight,
               CameraSetup* setup);

struct DrawBatch {
  BatchKey key;
  std::uint32_t first = 0;  // into CameraDrawList::instances
  std::uint32_t count = 0;
};

struct CameraDrawList {
  std::vector<DrawInstance> instances;  // each batch's instances lie together
  std::vector<DrawBatch> batches;       // opaque first, then blended from far to near
  int culled = 0;                       // shapes left out by layer, view or size

  struct SortEntry {
    std::uint64_t key;
    float depth;
    float farthest;  // depth of the far side of its bounding sphere
    std::uint32_t index;
  };
  // The opaque shapes of one key: scratch[first, end), nearest first.
  struct Run {
    float ends;  // the nearest far side among them
    std::uint64_t key;
    std::uint32_t first, end;
  };
  // Where a shape of scratch lies on screen, for whether nearer ones hide it.
  struct Outline {
    float x0, y0, x1, y1;
    float nearest;  // depth
    bool known;     // false when it reaches the near plane: it is kept
  };
  // Kept between frames so building allocates nothing.
  std::vector<SortEntry> scratch;
  std::vector<Outline> outlines;
  std::vector<Run> runs;
  OcclusionGrid occlusion;
};

// Shapes outside the camera's layers or view, too small or thin to see, wholly past the end of
// linear fog, hidden behind nearer opaque shapes or lying wholly where a later camera paints
// over (all seen in perspective) are left out;
// round ones get the detail their size on screen calls for, small textured ones their
// texture's average colour instead, and ones wholly short of where linear fog starts no fog.
// Opaque shapes are grouped by key, the shapes in each ordered near to far and the groups by
// where their nearest shape ends, so that the ground, which reaches from under the camera to
// the horizon, follows what stands on it and the depth test rejects its hidden pixels early;
// blended ones go far to near, and a run of equal keys becomes one batch.
void BuildDrawList(const SceneFrame& frame, const CameraItem& camera, const CameraSetup& setup,
                   CameraDrawList* out);

// Whether a sphere lies at least partly inside the view of `viewProjection`.
bool SphereInView(const Mat4& viewProjection, const Vec3& centre, float radius);

}  // namespace engine
