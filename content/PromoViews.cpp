/*
 * Builds the promotion views' object trees in code and wires their buttons to the view components.
 * Each full-screen builder makes the canvas, adds the view component to the root, then builds the
 * picture surface and buttons, which need that component for their click handlers. The view in
 * turn receives pointers to the parts it drives. The video view adds a player, a countdown ring
 * and an install button, and the home icon is built straight under a given canvas instead of
 * through a template.
 */
#include "content/PromoViews.h"

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/RingPicture.h"
#include "content/UIBuild.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITexture.h"
#include "engine/video/VideoPlayer.h"
#include "src/services/QRVAdsIcon.h"
#include "src/services/QRVInterstitialAds.h"
#include "src/services/QRVVideoAds.h"

namespace {

using ui_build::Box;

constexpr glm::vec4 kBackdrop{0.0f, 0.0f, 0.0f, 0.92f};
constexpr glm::vec4 kCloseColor{0.15f, 0.15f, 0.18f, 0.9f};
constexpr glm::vec4 kInstallColor{0.2f, 0.75f, 0.3f, 1.0f};
constexpr glm::vec4 kRingColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr int kViewSortOrder = 100;  // above every screen of the game

// Where the picture or video sits: the whole screen upright; a 16:9 band across the middle sideways.
constexpr glm::vec2 kUprightSize{1080.0f, 1920.0f};
// 1080 * 9 / 16 is 607.5, rounded up to a whole unit.
constexpr glm::vec2 kSidewaysSize{1080.0f, 608.0f};

// With the anchors on the parent's opposite corners, the size delta is the difference from the
// parent's size, so zero makes the rect follow the parent at any screen shape.
engine::RectTransform& Stretch(engine::RectTransform& rect) {
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  return rect;
}

// The view's own canvas over the whole screen, with a dark backdrop that takes every touch.
engine::Transform& ViewCanvas(engine::GameObject& root) {
  engine::RectTransform::Of(root);
  root.AddComponent<engine::Canvas>().sortOrder = kViewSortOrder;
  // The empty size given to Box doesn't matter, as Stretch replaces both the anchors and the size.
  engine::RectTransform& backdrop = Stretch(Box(root.transform(), "Backdrop", {0.5f, 0.5f}, {}, {}));
  ui_build::Fill(backdrop, kBackdrop);
  return root.transform();
}

engine::Text& Label(engine::RectTransform& rect, const std::string& text, float size) {
  auto& label = rect.gameObject().AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = size;
  label.fontStyle = engine::FontStyle::Bold;
  label.alignment = engine::TextAnchor::MiddleCenter;
  label.wrap = false;
  // Labels sit on top of buttons here; not being a touch target lets a tap on the words reach the
  // button's own image.
  label.raycastTarget = false;
  return label;
}

template <typename View>
engine::Button& Bind(engine::GameObject& object, View& view, void (View::*handler)()) {
  // The handler must be a member of View that takes nothing and returns nothing. The listener
  // keeps a Ref instead of the reference it was given and tests it at each click, so a click does
  // nothing once the view can't be reached.
  auto& button = object.AddComponent<engine::Button>();
  engine::Ref<View> target(view);
  button.onClick.AddListener([target, handler] {
    if (auto* v = target.Get()) (v->*handler)();
  });
  return button;
}

// The picture surface: it shows a run-time texture, fitted without stretching; tapping it opens
// the store page.
template <typename View>
engine::Image& Surface(engine::Transform& parent, View& view, glm::vec2 size) {
  engine::RectTransform& rect = Box(parent, "adsImage", {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  // White leaves the picture's own colours untinted.
  engine::Image& image = ui_build::Fill(rect, glm::vec4(1.0f));
  image.preserveAspect = true;
  Bind(rect.gameObject(), view, &View::OnClickAds);
  return image;
}

template <typename View>
engine::GameObject& CloseButton(engine::Transform& parent, View& view) {
  engine::RectTransform& rect = Box(parent, "BtnClose", {1.0f, 1.0f}, {-110.0f, -110.0f}, {130.0f, 130.0f});
  ui_build::Fill(rect, kCloseColor);
  // View is deduced from the argument, so the interstitial and the video view share this button
  // although each has its own OnClickClose.
  Bind(rect.gameObject(), view, &View::OnClickClose);
  Label(Box(rect.transform(), "X", {0.5f, 0.5f}, {}, {130.0f, 130.0f}), "X", 80.0f);
  return rect.gameObject();
}

void BuildInterstitial(engine::GameObject& root, glm::vec2 size) {
  engine::Transform& canvas = ViewCanvas(root);
  // Added before the surface and the close button, since both bind their clicks to it.
  auto& view = root.AddComponent<QRVInterstitialAds>();
  view.adsImage = &Surface(canvas, view, size);
  CloseButton(canvas, view);
}

void BuildVideo(engine::GameObject& root, glm::vec2 size) {
  engine::Transform& canvas = ViewCanvas(root);
  auto& view = root.AddComponent<QRVVideoAds>();
  engine::Image& surface = Surface(canvas, view, size);
  // Black until the first picture is decoded.
  auto texture = std::make_shared<engine::UITexture>(2, 2);
  // Four opaque RGBA pixels, 2 * 2 * 4 = 16 bytes, matching the size passed to SwapPixels.
  std::vector<uint8_t> black{0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
  texture->SwapPixels(2, 2, black);
  texture->mipmaps = false;
  surface.texture = texture;
  auto& player = surface.gameObject().AddComponent<engine::VideoPlayer>();
  // The surface and the player share this one texture, so what is put in it shows on the surface
  // with no copying between them.
  player.targetTexture = texture;
  view.videoPlayer = &player;

  // The countdown: seconds inside a ring that empties clockwise from the top.
  engine::RectTransform& ring = Box(canvas, "countDownCircle", {1.0f, 1.0f}, {-110.0f, -110.0f}, {130.0f, 130.0f});
  engine::Image& fill = ui_build::Fill(ring, kRingColor);
  fill.sprite = RingPicture::kName;
  fill.type = engine::ImageType::Filled;
  fill.fillMethod = engine::FillMethod::Radial360;
  fill.fillOrigin = engine::kOrigin360Top;
  // Neither the ring nor its number takes touches, so they don't block what lies under them in
  // that corner.
  fill.raycastTarget = false;
  view.countDownCircle = &fill;
  view.countDownText = &Label(Box(ring.transform(), "countDownText", {0.5f, 0.5f}, {}, {130.0f, 130.0f}), "7", 64.0f);

  engine::GameObject& close = CloseButton(canvas, view);
  // The close and install buttons are fully built and bound before they are switched off; the view
  // gets pointers to both so that it can switch them on.
  close.SetActive(false);
  view.closeBtn = &close;
  engine::RectTransform& install = Box(canvas, "BtnInstall", {0.5f, 0.0f}, {0.0f, 220.0f}, {560.0f, 150.0f});
  ui_build::Fill(install, kInstallColor);
  Bind(install.gameObject(), view, &QRVVideoAds::OnClickAds);
  Label(Box(install.transform(), "Label", {0.5f, 0.5f}, {}, {540.0f, 140.0f}), "INSTALL", 64.0f);
  // Switching off the button's object takes its label with it, so the label needs no handling of
  // its own.
  install.gameObject().SetActive(false);
  view.installBtn = &install.gameObject();
}

}  // namespace

PromoViewTemplates RegisterPromoViewTemplates(engine::Engine& engine) {
  // The countdown ring in both video templates refers to this picture by name, so it has to be in
  // place before a video view is shown.
  RingPicture::Register(engine);
  PromoViewTemplates out;
  auto& prefabs = engine.Prefabs();
  // The builders capture nothing and use constants for their sizes, so they stay valid after this
  // function returns. The result holds plain pointers to the registered templates and owns none of
  // them.
  out.verticalInterstitial = &prefabs.Register("Ads/QRVInterstitialAdsVertical",
                                               [](engine::GameObject& root) { BuildInterstitial(root, kUprightSize); });
  out.landscapeInterstitial = &prefabs.Register(
      "Ads/QRVInterstitialAdsLandscape", [](engine::GameObject& root) { BuildInterstitial(root, kSidewaysSize); });
  out.verticalVideo =
      &prefabs.Register("Ads/QRVVideoAdsVertical", [](engine::GameObject& root) { BuildVideo(root, kUprightSize); });
  out.landscapeVideo =
      &prefabs.Register("Ads/QRVVideoAdsLandscape", [](engine::GameObject& root) { BuildVideo(root, kSidewaysSize); });
  return out;
}

void BuildPromoIcon(engine::Transform& canvas) {
  // Left side below the settings button and the level badge: clear of the level bar, the gems
  // and the play button.
  // The view stays active to run its routine; the icon under it is shown once a picture is on.
  engine::RectTransform& holder = Box(canvas, "QRVAdsIcon", {0.0f, 1.0f}, {100.0f, -440.0f}, {150.0f, 150.0f});
  auto& view = holder.gameObject().AddComponent<QRVAdsIcon>();
  engine::RectTransform& icon = Box(holder.transform(), "Icon", {0.5f, 0.5f}, {}, {150.0f, 150.0f});
  engine::RectTransform& picture = Box(icon.transform(), "adsImage", {0.5f, 0.5f}, {}, {150.0f, 150.0f});
  engine::Image& image = ui_build::Fill(picture, glm::vec4(1.0f));
  image.preserveAspect = true;
  view.adsImage = &image;
  // The button is on the picture, inside the icon, so it can't be tapped while the icon is hidden.
  Bind(picture.gameObject(), view, &QRVAdsIcon::OnClickAds);
  // Must be the icon and not the holder: the holder carries the view component.
  icon.gameObject().SetActive(false);
}
