/*
 * Checks that a picture file in the data folder replaces the texture of a UI image on request, and
 * that a failure leaves the image as it was and logs an error. The fixture roots the platform
 * services at a temporary folder and links a controller to an image that already shows a 5 x 5
 * texture. Each test puts a file there, or none, and then looks at the image, the return value or
 * the log.
 */
#include "src/home/ProfilePicController.h"

#include <stb/stb_image_write.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITexture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPlatform.h"

namespace {

// Listed as a base ahead of the engine fixture, so the folder exists before the engine is built
// and is removed only after the engine is gone.
struct DataFolder {
  engine::tests::TempFolder temp;
};

class ProfilePicControllerTest : public DataFolder, public testing_support::EngineFixture {
protected:
  ProfilePicControllerTest() {
    testing_support::AddPlatformServices(engine, temp.Path());
    engine::GameObject& o = engine.CreateGameObject("avatar");
    image = &o.AddComponent<engine::Image>();
    // The default member initialisers have already run here, so previous holds its texture
    // although it is declared further down.
    image->texture = previous;
    controller = &o.AddComponent<ProfilePicController>();
    controller->profilePic = image;
  }

  std::filesystem::path PicturePath() const { return temp.Path() / "profile_pic.png"; }
  void WriteBytes(const std::vector<uint8_t>& bytes) const {
    std::ofstream(PicturePath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A 3 x 2 PNG, red in its first pixel.
  static std::vector<uint8_t> Png() {
    // Six pixels of four bytes, all opaque white. Clearing bytes 1 and 2 takes green and blue out
    // of the first pixel and leaves red.
    std::vector<uint8_t> pixels(3 * 2 * 4, 255);
    pixels[1] = pixels[2] = 0;
    std::vector<uint8_t> out;
    // The writer takes a plain function pointer, so the lambda can't capture and receives the
    // output vector through the context argument. It appends, so the result is right however many
    // pieces arrive. The last argument is the length of a row: 3 pixels of 4 bytes.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
          auto* bytes = static_cast<std::vector<uint8_t>*>(context);
          const auto* first = static_cast<const uint8_t*>(data);
          bytes->insert(bytes->end(), first, first + size);
        },
        &out, 3, 2, 4, pixels.data(), 3 * 4);
    return out;
  }

  std::shared_ptr<engine::UITexture> previous = std::make_shared<engine::UITexture>(5, 5);
  engine::Image* image = nullptr;
  ProfilePicController* controller = nullptr;
};

TEST_F(ProfilePicControllerTest, ThePictureInTheDataFolderIsShown) {
  WriteBytes(Png());
  EXPECT_TRUE(controller->LoadProfilePicture());
  ASSERT_NE(image->texture, nullptr);
  EXPECT_NE(image->texture, previous);
  EXPECT_EQ(image->texture->width(), 3);
  EXPECT_EQ(image->texture->height(), 2);
  // Red 255 followed by green 0 also shows the channel order: with red and blue swapped, the first
  // byte would be 0.
  EXPECT_EQ(image->texture->pixels()[0], 255);
  EXPECT_EQ(image->texture->pixels()[1], 0);
}

TEST_F(ProfilePicControllerTest, NothingIsLoadedWhenTheSceneStarts) {
  // A valid picture is in place, so the unchanged texture shows that loading waits for an explicit
  // call.
  WriteBytes(Png());
  RunFrames(3);
  EXPECT_EQ(image->texture, previous);
}

TEST_F(ProfilePicControllerTest, AMissingOrBadPictureIsLoggedAndTheImageKeepsWhatItShowed) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    const char* says;
  };
  const std::vector<uint8_t> png = Png();
  // Keeps the PNG signature at the front but loses the end of the data, so recognising the
  // signature alone is not enough to accept a file.
  const std::vector<uint8_t> half(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
  const Case cases[] = {
      {"missing", [] {}, "No such file"},
      {"empty", [this] { WriteBytes({}); }, "not a PNG or JPEG"},
      {"not a picture",
       [this] {
         WriteBytes({'h', 'e', 'l', 'l', 'o'});
       },
       "not a PNG or JPEG"},
      {"cut short", [this, &half] { WriteBytes(half); }, "not a PNG or JPEG"},
      {"a folder", [this] { std::filesystem::create_directory(PicturePath()); }, "profile_pic.png"},
  };
  for (const Case& c : cases) {
    // Clears what the previous case left, whether a file or a folder, and does nothing when there
    // is none.
    std::filesystem::remove_all(PicturePath());
    c.prepare();
    // A new capture for each case, so the count of one below covers this call alone.
    engine::LogCapture log(engine.Logger());
    EXPECT_FALSE(controller->LoadProfilePicture()) << c.name;
    EXPECT_EQ(image->texture, previous) << c.name;
    ASSERT_EQ(log.Entries().size(), 1u) << c.name;
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error) << c.name;
    EXPECT_NE(log.Entries()[0].text.find(c.says), std::string::npos)
        << c.name << ": " << log.Entries()[0].text;
  }
}

TEST_F(ProfilePicControllerTest, WithoutAnImageThePictureIsNotShownAndThatIsLogged) {
  // The picture itself is good, which leaves the missing image as the reason for the failure.
  WriteBytes(Png());
  controller->profilePic = nullptr;
  engine::LogCapture log(engine.Logger());
  EXPECT_FALSE(controller->LoadProfilePicture());
  EXPECT_TRUE(log.Contains("no image"));
}

}  // namespace
