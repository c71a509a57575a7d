#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/GraphicsQuality.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureImage.h"

namespace engine {

class Camera;
class GLTextureCache;
class Log;
class Material;
class Window;

/// Draws the scene with OpenGL into its window at the draw phase of each frame:
///  1. the frame buffer is sized to the window and cleared to the main camera's background; where
///     the scene's RenderSettings ask for them (and the quality is high), the shadow maps are drawn
///     from the sun (the course's coarse one only every few frames) and the sky gradient fills the
///     frame;
///  2. opaque mesh renderers, one instanced call per mesh and material, depth tested;
///  3. outlines: each outlined mesh again with front faces culled, pushed out along its normals
///     by the outline width in pixels, in the outline colour (an inverted hull: only the rim
///     round the silhouette stays visible);
///  4. blended surfaces (transparent materials, lines, sprites, particles) far to near, without
///     writing depth;
///  5. the overlay hook (the user interface draws there);
///  6. the picture is copied to the window and shown.
/// With no camera in the scene the frame is cleared black and only the overlay is drawn. The
/// picture is kept off-screen, so ReadPixels and SaveScreenshot give the last frame at any time.
/// Needs the window's GL context current from construction to Shutdown (or destruction).
class GLRenderer : public Renderer {
public:
  /// Draws the user interface over the scene. On entry the scene's frame buffer is bound, the
  /// viewport covers it (framebufferSize pixels), depth testing is off and alpha blending is on;
  /// the hook may change any GL state except the bound frame buffer.
  using OverlayCallback = std::function<void(Engine& engine, const glm::ivec2& framebufferSize)>;

  /// Compiles the shaders and makes the GL objects; throws std::runtime_error when the driver
  /// refuses them. Textures named "*.png" are read from textureFolder.
  GLRenderer(Window& window, Log& log, std::filesystem::path textureFolder = {});
  ~GLRenderer() override;

  /// At the draw phase: RenderFrame, then the picture goes to the window.
  void Run(FramePhase phase, Engine& engine) override;
  long FramesDrawn() const override { return frames_; }

  /// Draws one frame into the off-screen picture without showing it.
  void RenderFrame(Engine& engine);
  /// GL draw calls made by the last frame, the sky and the shadow map's included (the overlay's
  /// own calls are not counted).
  int DrawCallsLastFrame() const { return drawCalls_; }
  /// Of those, the calls that drew the shadow map.
  int ShadowDrawCallsLastFrame() const { return shadowCalls_; }
  /// Triangles the last frame's scene calls sent to the driver, every instance counted.
  long TrianglesLastFrame() const { return triangles_; }
  /// Of those, the shadow maps' triangles.
  long ShadowTrianglesLastFrame() const { return shadowTriangles_; }
  /// The calling thread's processor time the last frame spent on each of its passes, seconds.
  struct PassCosts {
    double drawList = 0.0;    ///< gathering what to draw and what casts shadows
    double shadowMaps = 0.0;  ///< drawing the sun's maps
    double sky = 0.0;
    double opaque = 0.0;      ///< opaque surfaces, with the first frame's pipeline requests
    double outlines = 0.0;
    double blended = 0.0;     ///< see-through surfaces, lines, sprites and effects
    double overlay = 0.0;     ///< the user interface
    double present = 0.0;     ///< the copy to the window and the swap
  };
  const PassCosts& PassCostsLastFrame() const { return passCosts_; }
  /// Low leaves out the shadow map and the sky; high (the default) draws what the scene asks for.
  void SetQuality(GraphicsQuality quality) { quality_ = quality; }
  GraphicsQuality quality() const { return quality_; }
  /// The last frame's picture, top row first; empty before the first frame or after Shutdown.
  TextureImage ReadPixels() const;
  /// Writes the last frame as a PNG; false (logged) when there is none or the file cannot be written.
  bool SaveScreenshot(const std::filesystem::path& path);
  /// Tells whether the overlay would draw nothing this frame.
  using OverlayIdle = std::function<bool(Engine& engine)>;
  /// Installs the overlay drawing (replacing any earlier one); an empty function removes it.
  /// With `idle`, a frame without a camera whose overlay is idle is known to be plain black: once
  /// such a frame is on screen, the same picture is not drawn and shown again.
  void SetDrawOverlay(OverlayCallback callback, OverlayIdle idle = {}) {
    overlay_ = std::move(callback);
    overlayIdle_ = std::move(idle);
    blankShown_ = glm::ivec2(0);
  }
  /// Whether the last frame went to the window (false when it was the black frame already shown).
  bool PresentedLastFrame() const { return presented_; }
  /// Frees every GL object while the context still exists; afterwards frames are only counted.
  void Shutdown();
  /// The textures the scene is drawn with, by name, for the overlay's pictures; null after Shutdown.
  GLTextureCache* Textures();

protected:
  /// Step 5 of a frame; calls the installed overlay callback. A subclass may draw here instead.
  virtual void DrawOverlay(Engine& engine, const glm::ivec2& framebufferSize);

private:
  struct Gpu;
  void DrawScene(Engine& engine, const glm::ivec2& size);
  void ClearScene(const glm::vec4& color);
  // The sky, the shadow maps and the light of the frame; in GLRenderer_Passes.cpp.
  void PlanShadows(Engine& engine, const Camera& camera, float aspect);
  void PrepareLighting(Engine& engine, const Camera& camera, const glm::mat4& viewProjection);
  void WarmPipelines();
  void WarmLook(const Material& look, int set);
  void WarmBlend(const Material& look, bool additive, bool doubleSided);
  void DrawOpaque();
  void DrawOutlines();
  void DrawBlended();

  static constexpr long kErrorCheckFrames = 120;  // GL errors are asked for once in this many frames

  Window& window_;
  Log& log_;
  std::unique_ptr<Gpu> gpu_;
  bool ShowsOnlyBlack(Engine& engine) const;

  OverlayCallback overlay_;
  OverlayIdle overlayIdle_;
  glm::ivec2 blankShown_{0};  // size of the black frame on screen; 0 when the screen shows more
  bool presented_ = false;
  long frames_ = 0;
  int drawCalls_ = 0;
  int shadowCalls_ = 0;
  long triangles_ = 0;
  long shadowTriangles_ = 0;
  PassCosts passCosts_;
  bool gles_ = false;
  GraphicsQuality quality_ = GraphicsQuality::High;
};

}  // namespace engine
