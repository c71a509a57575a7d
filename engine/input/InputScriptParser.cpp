/*
 * Turns script text into a list of timed actions, or throws at the first line it cannot accept.
 * Parse cuts the text into lines, strips comments and gives each line that has words to a new
 * LineParser, along with the time of the action before it, which relative times and the order
 * check need. LineParser throws bare messages; Parse catches them and adds the source, the line
 * number and the quoted line. Words are views into the caller's text, so that text must stay alive
 * while parsing runs.
 */
#include "engine/input/InputScriptParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "engine/platform/AtomicFile.h"

namespace engine {

namespace {

// No run is longer than this; a later time is a slip (or "+1e308" piled up towards infinity).
constexpr double kLatestTime = 1e6;
// How much of a bad line or word an error message quotes.
constexpr size_t kQuoted = 60;

// A piece of the script for an error message: short, on one line, printable whatever the file held.
std::string Quote(std::string_view text) {
  // Control bytes become '?', and longer text is cut and marked: 75 bytes come out as the first 60
  // followed by "...".
  std::string out;
  for (size_t i = 0; i < text.size() && i < kQuoted; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    out += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
  }
  if (text.size() > kQuoted) out += "...";
  return out;
}

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string_view StripComment(std::string_view line) {
  // A '#' inside a word is kept: "click Btn#2" names Btn#2, while "click Btn #2" names Btn.
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) return line.substr(0, i);
  return line;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Whitespace-separated words, as views into the line.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    const size_t start = i;
    while (i < line.size() && !IsSpace(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// A finite number that is the whole word.
std::optional<double> Number(std::string_view word) {
  double value = 0.0;
  // from_chars stops at the first character it cannot use, so "1.5x" fails the end check; "inf"
  // and "nan" do parse and fail isfinite. It accepts no leading '+', which is why Time takes one
  // off first.
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool EndsWithPng(const std::string& file) {
  constexpr std::string_view kPng = ".png";
  // The name must be longer than the ending, so a bare ".png" is refused. Case does not matter:
  // "Race.PNG" passes.
  return file.size() > kPng.size() && Lower(std::string_view(file).substr(file.size() - kPng.size())) == kPng;
}

// Reads one line that has words; throws a message without the line number.
class LineParser {
public:
  // words must not be empty, since Parse reads the first one unchecked, and must be views into
  // line itself, since Name subtracts their addresses.
  LineParser(std::string_view line, std::vector<std::string_view> words, double previousTime)
      : line_(line), words_(std::move(words)), previousTime_(previousTime) {}

  InputScriptAction Parse() {
    InputScriptAction action;
    action.time = Time(words_[0]);
    if (words_.size() < 2) throw std::runtime_error("an action is missing after the time");
    const std::string_view verb = words_[1];
    if (verb == "click") {
      action.verb = InputScriptVerb::Click;
      action.name = Name("a button name");
    } else if (verb == "down" || verb == "move" || verb == "up") {
      action.verb = verb == "down"   ? InputScriptVerb::Down
                    : verb == "move" ? InputScriptVerb::Move
                                     : InputScriptVerb::Up;
      action.position = Position(2, "X Y");
    } else if (verb == "hold") {
      action.verb = InputScriptVerb::Hold;
      action.position = Position(3, "X Y SECONDS");
      // Position(3, ...) has already checked that the line has five words and that those after the
      // verb are numbers, so word 4 exists and the optional holds a value.
      action.seconds = *Number(words_[4]);
      if (action.seconds < 0.0) throw std::runtime_error("'hold' lasts 0 seconds or more");
      if (action.seconds > kLatestTime) throw std::runtime_error("'hold' lasts at most 1000000 seconds");
    } else if (verb == "key" || verb == "key-down" || verb == "key-up") {
      action.verb = verb == "key"        ? InputScriptVerb::Key
                    : verb == "key-down" ? InputScriptVerb::KeyDown
                                         : InputScriptVerb::KeyUp;
      // Lower case matches the names SdlEventPump::KeyName produces, so "Escape" in a script is
      // the same key as a real escape press.
      action.name = Lower(Name("a key name"));
    } else if (verb == "screenshot") {
      action.verb = InputScriptVerb::Screenshot;
      action.name = Name("a file name");
      if (!EndsWithPng(action.name)) throw std::runtime_error("'screenshot' writes a .png file");
    } else if (verb == "quit") {
      action.verb = InputScriptVerb::Quit;
      if (words_.size() != 2) throw std::runtime_error("'quit' takes nothing after it");
    } else {
      throw std::runtime_error("unknown action '" + Quote(verb) + "'");
    }
    return action;
  }

private:
  double Time(std::string_view word) const {
    // After an action at 2.0, "+0.5" gives 2.5; for the first action the previous time is 0. "+-1"
    // is refused because the part after the plus is negative.
    const bool relative = !word.empty() && word.front() == '+';
    const auto value = Number(relative ? word.substr(1) : word);
    if (!value || *value < 0.0)
      throw std::runtime_error("'" + Quote(word) + "' is not a time (seconds, or +seconds)");
    const double time = relative ? previousTime_ + *value : *value;
    // The limit applies to the sum, not just the number written: "+1" after 999999.5 gives
    // 1000000.5 and is refused.
    if (!(time <= kLatestTime)) throw std::runtime_error("a time is at most 1000000 seconds");
    // Equal times pass, so several actions can share a moment and play in line order.
    if (time < previousTime_) {
      std::ostringstream message;
      message << "time " << time << " is before the previous line's " << previousTime_;
      throw std::runtime_error(message.str());
    }
    return time;
  }

  // count numbers after the verb, the first two being a screen position.
  glm::vec2 Position(size_t count, const char* usage) const {
    const std::string verb(words_[1]);
    if (words_.size() != 2 + count) throw std::runtime_error("'" + verb + "' takes " + usage);
    for (size_t i = 2; i < words_.size(); ++i)
      if (!Number(words_[i]))
        throw std::runtime_error("'" + verb + "' takes " + usage + "; '" + Quote(words_[i]) +
                                 "' is not a number");
    return {static_cast<float>(*Number(words_[2])), static_cast<float>(*Number(words_[3]))};
  }

  // The rest of the line after the verb.
  std::string Name(const char* what) const {
    if (words_.size() < 3) throw std::runtime_error("'" + std::string(words_[1]) + "' needs " + what);
    // Cutting the name from the line, not joining words, keeps its inner spacing: two spaces in a
    // button's name stay two.
    const size_t start = static_cast<size_t>(words_[2].data() - line_.data());
    return std::string(Trim(line_.substr(start)));
  }

  std::string_view line_;
  std::vector<std::string_view> words_;
  double previousTime_;
};

}  // namespace

std::vector<InputScriptAction> InputScriptParser::Parse(std::string_view text, const std::string& source) {
  if (text.find('\0') != std::string_view::npos)
    throw std::runtime_error(source + ": not a text file (it holds a NUL byte)");
  std::vector<InputScriptAction> actions;
  double previousTime = 0.0;
  int lineNumber = 0;
  while (!text.empty() || lineNumber == 0) {
    ++lineNumber;
    // A last line without a newline makes find return npos, which min turns into the end of the
    // text; the min below then stops remove_prefix going past that end. Trim also takes off the
    // '\r' of Windows line endings.
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = Trim(StripComment(text.substr(0, end)));
    text.remove_prefix(std::min(end + 1, text.size()));
    auto words = Words(line);
    if (words.empty()) continue;
    try {
      InputScriptAction action = LineParser(line, std::move(words), previousTime).Parse();
      action.line = lineNumber;
      previousTime = action.time;
      actions.push_back(std::move(action));
    } catch (const std::runtime_error& e) {
      // For a bad third line the result reads: run.txt:3: unknown action 'jump': "2 jump". Actions
      // already collected are lost with the throw.
      throw std::runtime_error(source + ":" + std::to_string(lineNumber) + ": " + e.what() + ": \"" + Quote(line) +
                               "\"");
    }
  }
  return actions;
}

std::vector<InputScriptAction> InputScriptParser::Load(const std::filesystem::path& path) {
  const FileRead read = ReadFile(path);
  // A missing file and a failed read get different messages, and bytes is tested before Parse
  // dereferences it.
  if (read.missing) throw std::runtime_error("cannot read input script " + path.string());
  if (!read.bytes) throw std::runtime_error("cannot read input script " + path.string() + ": it " + read.error);
  return Parse(*read.bytes, path.string());
}

}  // namespace engine
