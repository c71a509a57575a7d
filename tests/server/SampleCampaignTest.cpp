/*
 * Follows the sample campaign from its creation to what a client downloads. A script makes the
 * media, the command line adds them to a store in a temporary folder, and a local server opened on
 * that same folder delivers them. The downloaded pictures are decoded and checked at chosen
 * pixels, and the videos are examined with ffprobe and ffmpeg, so bash and both tools must be
 * installed. Each step needs the result of the one before it.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "server/ServicesCli.h"
#include "tests/support/LocalServices.h"

namespace {

using Rgb = std::array<int, 3>;

// Collects standard output by byte count, so zero bytes survive; the raw frames of a black picture
// consist of nothing else. If the command can't be started the result is empty, and callers judge
// by the text alone.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char chunk[4096];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, n);
    ::pclose(pipe);
  }
  return out;
}

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
  Rgb At(int x, int y) const {
    // Rows follow one another without padding, three bytes to a pixel. In a picture 192 wide, (96,
    // 40) starts at (40 * 192 + 96) * 3 = 23328. Nothing checks the range, so x and y must lie
    // inside the picture.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

// Asks stb for three channels whatever the file holds, copies the pixels and frees stb's buffer.
// When decoding fails, rgb stays empty.
Picture Decode(const std::string& png) {
  Picture picture;
  int channels = 0;
  unsigned char* pixels =
      stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.data()), static_cast<int>(png.size()),
                            &picture.width, &picture.height, &channels, 3);
  if (pixels) {
    picture.rgb.assign(pixels, pixels + static_cast<std::size_t>(picture.width) * picture.height * 3);
    stbi_image_free(pixels);
  }
  return picture;
}

// The tolerance applies to each channel by itself and is inclusive: with 16, a difference of 16
// passes and 17 fails.
bool Near(const Rgb& a, const Rgb& b, int tolerance) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  }
  return true;
}

// The sample campaign is made by the script, added by the command line and served whole; its
// pictures and videos show the colours its README promises.
TEST(SampleCampaign, IsMadeAddedAndServedWithTheColoursItsReadmeGives) {
  // Declared before the server, and so destroyed after it, because the store the server uses lies
  // inside.
  engine::tests::TempFolder folder;
  const auto media = folder.Path() / "media";
  const std::string source = FREEZELINE_SOURCE_DIR;
  ASSERT_EQ(std::system(
                ("bash " + source + "/scripts/sample-campaign.sh " + media.string() + " >/dev/null").c_str()),
            0);
  std::ostringstream out, err;
  ASSERT_EQ(server::ServicesCli::Run({"add-campaign", source + "/server/sample/campaign.json", "--media",
                                      media.string(), "--data", (folder.Path() / "data").string()},
                                     out, err),
            0)
      << err.str();

  testing_support::LocalServices services(folder.Path() / "data");
  const auto answer = nlohmann::json::parse(
      services.Client()->Get("/api/camp/get?appId=5f0e1d2c3b4a59687766ab01&os=1")->body);
  ASSERT_EQ(answer["result"].size(), 1u);
  std::map<std::string, std::string> bytes;  // type code -> medium
  for (const auto& element : answer["result"][0]["arrImages"]) {
    const std::string url = element["url"];
    // The answer holds absolute addresses while the client wants a path, so the base URL is cut
    // off the front.
    const auto res = services.Client()->Get(url.substr(services.BaseUrl().size()));
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << url;
    bytes[element["type"]] = res->body;
  }
  // Elements sharing a type would overwrite each other in the map, so five entries mean five
  // different codes.
  ASSERT_EQ(bytes.size(), 5u);

  struct PixelCase {
    const char* type;
    int width, height, x, y;
    Rgb colour;
  };
  // Types 4 and 5 are probed on both sides of their middle: rows 479 and 480 of 960, then columns
  // 479 and 480 of 960. A border that is off by one pixel fails.
  const PixelCase pixels[] = {
      {"1", 192, 192, 96, 40, {255, 0, 0}},       {"1", 192, 192, 5, 80, {255, 255, 255}},
      {"1", 192, 192, 190, 111, {255, 255, 255}}, {"1", 192, 192, 96, 112, {255, 0, 0}},
      {"4", 540, 960, 270, 479, {0, 0, 255}},     {"4", 540, 960, 270, 480, {255, 255, 0}},
      {"5", 960, 540, 479, 270, {0, 255, 0}},     {"5", 960, 540, 480, 270, {255, 0, 255}},
  };
  for (const PixelCase& c : pixels) {
    const Picture picture = Decode(bytes[c.type]);
    ASSERT_EQ(picture.width, c.width) << c.type;
    ASSERT_EQ(picture.height, c.height) << c.type;
    EXPECT_EQ(picture.At(c.x, c.y), c.colour) << "type " << c.type << " at " << c.x << "," << c.y;
  }

  const Rgb seconds[] = {{255, 0, 0},   {0, 255, 0},     {0, 0, 255}, {255, 255, 0},  {0, 255, 255},
                         {255, 0, 255}, {255, 255, 255}, {0, 0, 0},   {128, 128, 128}};
  struct VideoCase {
    const char* type;
    const char* size;
  };
  for (const VideoCase c : {VideoCase{"6", "540x960"}, VideoCase{"7", "960x540"}}) {
    const auto file = folder.Path() / (std::string("video") + c.type + ".mp4");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // ffprobe opens it.
    std::ofstream(file, std::ios::binary) << bytes[c.type];
    const std::string probe =
        Output("ffprobe -v error -show_entries stream=codec_name,width,height -of csv=p=0 " + file.string());
    const std::string size = std::string(c.size);
    EXPECT_EQ(probe, "h264," + size.substr(0, 3) + "," + size.substr(4) + "\naac\n");
    // Each frame shrunk to one pixel: 30 frames a second, one colour a second.
    const std::string frames = Output("ffmpeg -v error -nostdin -i " + file.string() +
                                      " -vf scale=1:1 -f rawvideo -pix_fmt rgb24 -");
    // Nine colours of 30 frames make 270 frames, each three bytes.
    ASSERT_EQ(frames.size(), 270u * 3) << c.type;
    for (int frame = 0; frame < 270; ++frame) {
      // Plain char may be signed, in which case 255 would read as -1 without the cast.
      const Rgb got = {static_cast<unsigned char>(frames[frame * 3]),
                       static_cast<unsigned char>(frames[frame * 3 + 1]),
                       static_cast<unsigned char>(frames[frame * 3 + 2])};
      // Frames 0 to 29 are compared with the first colour, frame 30 with the second and 269 with
      // the ninth. Lossy video needs the tolerance that the pictures do without.
      EXPECT_TRUE(Near(got, seconds[frame / 30], 16)) << "type " << c.type << " frame " << frame;
    }
  }
}

}  // namespace
