// The name tags' flags: every name the race draws from has a picture of its own, and none is the
// plain white a missing texture would give.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "content/FlagPictures.h"
#include "content/RacerTemplates.h"
#include "engine/render/TextureLibrary.h"
#include "tests/support/EngineFixture.h"

namespace {

// glm's vectors have no operator<, which std::map needs for its keys, so this orders them channel
// by channel, alpha last. Two pixels share an entry only when all four channels are equal.
struct Packed {
  bool operator()(const glm::u8vec4& a, const glm::u8vec4& b) const {
    return std::tuple(a.r, a.g, a.b, a.a) < std::tuple(b.r, b.g, b.b, b.a);
  }
};

class FlagPicturesTest : public testing_support::EngineFixture {};

TEST_F(FlagPicturesTest, TheRacerTemplatesPaintEveryFlagInColoursOfItsOwn) {
  RegisterRacerTemplates(engine);
  const auto& library = engine::TextureLibrary::Of(engine);
  std::set<uint64_t> seen;  // a running hash of each picture's pixels
  for (const char* name : FlagPictures::kNames) {
    const engine::TextureImage* flag = library.Find(name);
    ASSERT_NE(flag, nullptr) << name;
    EXPECT_EQ(flag->width(), FlagPictures::kWidth) << name;
    EXPECT_EQ(flag->height(), FlagPictures::kHeight) << name;
    std::map<glm::u8vec4, int, Packed> colours;
    // A colour met for the first time starts at zero, so the counts add up to width times height.
    for (int y = 0; y < flag->height(); ++y)
      for (int x = 0; x < flag->width(); ++x) ++colours[flag->At(x, y)];
    int opaque = 0, white = 0;
    for (const auto& [colour, count] : colours) {
      opaque += colour.a == 255 ? count : 0;
      // All three channels must be above 230: (231, 231, 231) counts as white, (255, 255, 230)
      // does not.
      white += colour.r > 230 && colour.g > 230 && colour.b > 230 ? count : 0;
    }
    const int pixels = flag->width() * flag->height();
    EXPECT_EQ(opaque, pixels) << name << ": a flag has no holes";
    EXPECT_LT(white, pixels / 2) << name << ": mostly coloured, not the white of a missing picture";
    EXPECT_GE(colours.size(), 3u) << name << ": a field, a stripe or cross, and the rim";
    // The hash starts afresh for each flag, so equal pixels give equal hashes; the unsigned
    // product simply wraps. insert().second is false when an earlier flag left the same hash.
    uint64_t hash = 1469598103934665603ull;
    for (const uint8_t byte : flag->pixels()) hash = (hash ^ byte) * 1099511628211ull;
    EXPECT_TRUE(seen.insert(hash).second) << name << " looks like another flag";
  }
}

}  // namespace
