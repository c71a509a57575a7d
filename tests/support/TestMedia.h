#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

/// Runs the ffmpeg tool quietly with the given arguments, writing out; true when out exists.
inline bool RunFfmpeg(const std::string& arguments, const std::filesystem::path& out) {
  const std::string command =
      "ffmpeg -hide_banner -loglevel error -nostdin -y " + arguments + " '" + out.string() + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0 && std::filesystem::exists(out);
}

/// A video of whole-picture colours, one second each, at fps frames a second, optionally with a
/// 440 Hz tone as its sound track. Colours are ffmpeg's names ("red", "lime", "blue", ...).
inline bool MakeColourVideo(const std::filesystem::path& out, const std::vector<std::string>& colours, int width,
                            int height, int fps = 10, bool sound = true) {
  std::string inputs, joined;
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  for (size_t i = 0; i < colours.size(); ++i) {
    inputs += "-f lavfi -i color=c=" + colours[i] + ":s=" + size + ":r=" + std::to_string(fps) + ":d=1 ";
    joined += "[" + std::to_string(i) + ":v]";
  }
  const std::string n = std::to_string(colours.size());
  if (sound) inputs += "-f lavfi -i sine=f=440:d=" + n + " ";
  std::string arguments = inputs + "-filter_complex \"" + joined + "concat=n=" + n + ":v=1:a=0[v]\" -map \"[v]\" ";
  if (sound) arguments += "-map " + n + ":a -c:a aac ";
  arguments += "-c:v mpeg4 -q:v 2 -pix_fmt yuv420p";
  return RunFfmpeg(arguments, out);
}

/// Writes bytes to a file.
inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

/// A file's bytes.
inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace testing_support
