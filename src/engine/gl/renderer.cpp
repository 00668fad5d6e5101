#include "engine/gl/renderer.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/worker_pool.h"
#include "engine/gl/font_atlas.h"
#include "engine/gl/mesh_pass.h"
#include "engine/gl/pipeline_warm_up.h"
#include "engine/gl/texture_cache.h"
#include "engine/gl/ui_pass.h"
#include "engine/render/ui_draw.h"

namespace engine::gl {

class Renderer::Impl : private UiResources {
 public:
  bool Init(std::string* error);
  void DrawFrame(const std::vector<GameObject*>& roots, const PoseSource& poses, int width,
                 int height);
  void DrawOverlay(const std::vector<std::string>& lines, int width, int height);
  bool WarmUpStep(int width, int height);
  PixelImage ReadPixels(int width, int height);
  const FrameStats& stats() const { return stats_; }

 private:
  std::uint32_t Texture(const Sprite& sprite) override;
  GlyphSource* Font(std::string_view name) override;

  // The 3D shapes' sixteen programs and their meshes take some 20 ms to make, and the first
  // frames (the start-up screen) draw none of them: made by the first piece of warm-up, or by
  // the first frame with a camera if that comes sooner. True when they can be drawn.
  bool MeshesReady();
  enum class Meshes { NotMade, Ready, Failed } meshState_ = Meshes::NotMade;

  SceneFrame scene_;
  std::vector<CameraDrawList> lists_;
  std::vector<CameraSetup> setups_;
  UiGeometry ui_;
  TextureCache textures_;
  MeshPass meshes_;
  UiPass uiPass_;
  FontAtlas defaultFont_;
  std::map<std::string, std::unique_ptr<FontAtlas>, std::less<>> fonts_;
  FrameStats stats_;
  PipelineWarmUp warmUp_;
  // Walk the scene with this thread, and build the later cameras' lists while it draws the
  // first. Last, so that it finishes any job before what the jobs use is gone.
  WorkerPool workers_{WorkerPool::WorkersFor(6)};
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;
bool Renderer::Init(std::string* error) {
  return impl_->Init(error);
}
void Renderer::DrawFrame(const std::vector<GameObject*>& roots, const PoseSource& poses, int width,
                         int height) {
  impl_->DrawFrame(roots, poses, width, height);
}
void Renderer::DrawOverlay(const std::vector<std::string>& lines, int width, int height) {
  impl_->DrawOverlay(lines, width, height);
}
bool Renderer::WarmUpStep(int width, int height) {
  return impl_->WarmUpStep(width, height);
}
PixelImage Renderer::ReadPixels(int width, int height) {
  return impl_->ReadPixels(width, height);
}
void Renderer::Finish() {
  gl::Finish();
}
const FrameStats& Renderer::stats() const {
  return impl_->stats();
}

bool Renderer::Impl::Init(std::string* error) {
  if (!uiPass_.Init(error)) return false;
  if (!defaultFont_.Open(FontAtlas::kDefaultFont, error)) return false;
  return true;
}

bool Renderer::Impl::MeshesReady() {
  if (meshState_ == Meshes::NotMade) {
    std::string error;
    meshState_ = meshes_.Init(&error) ? Meshes::Ready : Meshes::Failed;
    if (meshState_ == Meshes::Failed) LogError("The 3D shapes cannot be drawn: {}", error);
  }
  return meshState_ == Meshes::Ready;
}

bool Renderer::Impl::WarmUpStep(int width, int height) {
  if (meshState_ == Meshes::NotMade) {
    MeshesReady();
    return false;
  }
  return warmUp_.Step(meshState_ == Meshes::Ready ? &meshes_ : nullptr, uiPass_, textures_,
                      defaultFont_.texture(), width, height);
}

std::uint32_t Renderer::Impl::Texture(const Sprite& sprite) {
  return textures_.ForSprite(sprite);
}

GlyphSource* Renderer::Impl::Font(std::string_view name) {
  if (name.empty()) return &defaultFont_;
  auto it = fonts_.find(name);
  if (it == fonts_.end()) {
    // A font is named by its file: a path, or a name of the DejaVu family ("DejaVuSans-Bold").
    std::string path(name);
    if (path.find('/') == std::string::npos) {
      path = std::filesystem::path(FontAtlas::kDefaultFont).parent_path() / (path + ".ttf");
    }
    auto font = std::make_unique<FontAtlas>();
    std::string error;
    if (!font->Open(path, &error)) {
      LogWarning("Font '{}': {}; the default font is used", name, error);
      font.reset();
    }
    it = fonts_.emplace(std::string(name), std::move(font)).first;
  }
  return it->second ? it->second.get() : &defaultFont_;
}

void Renderer::Impl::DrawFrame(const std::vector<GameObject*>& roots, const PoseSource& poses,
                               int width, int height) {
  stats_ = FrameStats{};
  if (width <= 0 || height <= 0) return;
  CollectScene(roots, poses, &scene_, &workers_);
  if (!scene_.cameras.empty() && !MeshesReady()) scene_.cameras.clear();

  Disable(GL_SCISSOR_TEST);
  Viewport(0, 0, width, height);
  ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  ClearDepth(1.0);
  DepthMask(GL_TRUE);
  Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (lists_.size() < scene_.cameras.size()) lists_.resize(scene_.cameras.size());
  Enable(GL_DEPTH_TEST);
  DepthFunc(GL_LESS);
  Enable(GL_CULL_FACE);
  CullFace(GL_BACK);
  // View space is mirrored (the engine looks along +Z, GL along -Z), so faces whose outward
  // winding is counter-clockwise in the world show clockwise on screen.
  FrontFace(GL_CW);
  BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Where each camera draws; a hidden one keeps an empty viewport and draws nothing.
  const std::size_t cameras = scene_.cameras.size();
  setups_.assign(cameras, CameraSetup{});
  for (std::size_t i = 0; i < cameras; ++i) {
    if (HiddenByLaterCamera(scene_, i, width, height)) continue;
    setups_[i] = SetupCamera(scene_.cameras[i], width, height);
    PaintOver(scene_, i, width, height, &setups_[i]);
  }
  const auto draws = [this](std::size_t i) {
    return setups_[i].viewport.width > 0 && setups_[i].viewport.height > 0;
  };
  // Building a list only reads the frame, so the lists after the first drawn are built on
  // the workers while the first goes to the driver.
  std::size_t firstDrawn = cameras;
  for (std::size_t i = 0; i < cameras && firstDrawn == cameras; ++i) {
    if (draws(i)) firstDrawn = i;
  }
  if (firstDrawn + 1 < cameras) {
    workers_.Start(cameras - firstDrawn - 1, [this, firstDrawn, draws](std::size_t job) {
      const std::size_t i = firstDrawn + 1 + job;
      if (draws(i)) BuildDrawList(scene_, scene_.cameras[i], setups_[i], &lists_[i]);
    });
  }
  for (std::size_t i = 0; i < cameras; ++i) {
    if (!draws(i)) continue;
    const CameraItem& item = scene_.cameras[i];
    const CameraSetup& setup = setups_[i];
    Viewport(setup.viewport.x, setup.viewport.y, setup.viewport.width, setup.viewport.height);
    Scissor(setup.viewport.x, setup.viewport.y, setup.viewport.width, setup.viewport.height);
    Enable(GL_SCISSOR_TEST);
    const Camera& camera = *item.camera;
    if (camera.clearFlags == Camera::ClearFlags::SolidColor) {
      const Vec4& c = camera.backgroundColor;
      ClearColor(c.r, c.g, c.b, 1.0f);
      Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == Camera::ClearFlags::Depth) {
      Clear(GL_DEPTH_BUFFER_BIT);
    }
    // Where a later camera paints over, the nearest depth: every pixel there fails the depth
    // test before it is shaded.
    if (!setup.paintedOver.empty()) {
      ClearDepth(0.0);
      for (const PixelRect& p : setup.paintedOver) {
        Scissor(p.x, p.y, p.width, p.height);
        Clear(GL_DEPTH_BUFFER_BIT);
      }
      ClearDepth(1.0);
      Scissor(setup.viewport.x, setup.viewport.y, setup.viewport.width, setup.viewport.height);
    }
    if (i == firstDrawn) {
      BuildDrawList(scene_, item, setup, &lists_[i]);
    } else {
      workers_.Wait();
    }
    meshes_.Draw(scene_, setup, lists_[i], textures_);
    Disable(GL_SCISSOR_TEST);
    ++stats_.cameras;
    stats_.drawCalls += meshes_.drawCalls();
    stats_.instances += static_cast<int>(lists_[i].instances.size());
    stats_.triangles += meshes_.triangles();
    stats_.culled += lists_[i].culled;
  }
  workers_.Wait();  // when no later camera draws, nobody has waited for the jobs yet
  Disable(GL_DEPTH_TEST);
  Disable(GL_CULL_FACE);

  defaultFont_.BeginFrame();
  for (auto& [name, font] : fonts_) {
    if (font) font->BeginFrame();
  }
  BuildUiGeometry(*this, &ui_);
  defaultFont_.Upload();
  for (auto& [name, font] : fonts_) {
    if (font) font->Upload();
  }
  uiPass_.Draw(ui_, width, height);
  stats_.drawCalls += uiPass_.drawCalls();
  textures_.ForgetUnused();
}

void Renderer::Impl::DrawOverlay(const std::vector<std::string>& lines, int width, int height) {
  if (lines.empty()) return;
  ui_.Clear();
  const int size = 16;
  const LineMetrics lm = defaultFont_.Lines(size);
  const float bandHeight = lm.lineHeight * static_cast<float>(lines.size()) + 12.0f;
  const ScreenBox band{{0.0f, static_cast<float>(height) - bandHeight},
                       {460.0f, static_cast<float>(height)}};
  ui_.AddImage(band, Vec4(0, 0, 0, 0.6f), textures_.White());
  TextBlock block;
  block.pixelSize = size;
  block.wrap = false;
  block.color = Vec4(0.9f, 1.0f, 0.6f, 1.0f);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    block.text = lines[i];
    const float top = static_cast<float>(height) - 6.0f - lm.lineHeight * static_cast<float>(i);
    block.rect = {{8.0f, top - lm.lineHeight}, {band.max.x - 8.0f, top}};
    AddText(block, defaultFont_, &ui_);
  }
  defaultFont_.Upload();
  uiPass_.Draw(ui_, width, height);
}

PixelImage Renderer::Impl::ReadPixels(int width, int height) {
  PixelImage image;
  image.width = std::max(width, 0);
  image.height = std::max(height, 0);
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  if (image.empty()) return image;
  std::vector<std::uint8_t> rows(image.rgba.size());
  PixelStorei(GL_PACK_ALIGNMENT, 1);
  ReadBuffer(GL_BACK);
  gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    // GL reads the bottom row first.
    std::copy_n(rows.data() + static_cast<std::size_t>(height - 1 - y) * stride, stride,
                image.rgba.data() + static_cast<std::size_t>(y) * stride);
  }
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;  // a window is opaque
  return image;
}

}  // namespace engine::gl
