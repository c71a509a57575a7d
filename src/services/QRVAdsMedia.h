#pragma once

#include <string>

namespace engine {
class Engine;
class Image;
}  // namespace engine
struct AdsElement;

/// What the three cross-promotion views share: reading a cached picture onto an image, the status
/// reports they send through the campaign provider, and opening a store link.
namespace qrv_ads_media {

/// Cached pictures larger than this are not read at all.
inline constexpr long long kMaxPictureBytes = 16LL * 1024 * 1024;

/// The full path of the element's cached file; empty when there is no campaign provider.
std::string CachedPath(const AdsElement& element);
/// Whether the element's cached file exists (as a regular file).
bool IsCached(const AdsElement& element);
/// Reads the element's cached picture into a new texture (made at 2 x 2, decoding sets its real
/// size) and puts it on image. A missing, unreadable, damaged or absurdly large picture writes
/// one warning and leaves the image as it was; returns whether the picture was put on.
bool LoadPicture(engine::Engine& engine, const AdsElement& element, engine::Image& image);
/// Sends a status report for the element through the provider, with its appKey.
void Report(const AdsElement& element, int act);
/// Whether the internet is reachable, as the game asks for it.
bool InternetReachable(engine::Engine& engine);
/// Opens the element's link through the platform's link handler (http, https and market only).
void OpenLink(engine::Engine& engine, const AdsElement& element);

}  // namespace qrv_ads_media
