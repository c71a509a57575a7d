/*
 * Turns the words of a command line into an EditorOptions: settings overwrite their fields, while
 * step flags append EditorCommands to a list in the order typed. One Reader walks the words from
 * left to right, and Parse lends it to Set and Place so that they take their own operands from the
 * same position. A word that does not fit throws EditorOptionsError, so a caller gets a finished
 * result or none. Only form and range are tested here; whether a level, template or file exists is
 * left to whoever runs the steps.
 */
#include "app/editor/EditorOptions.h"

#include <charconv>
#include <cmath>

namespace {

// Both limits are inclusive. from_chars accepts no leading space or plus sign and reports empty
// text and overflow through ec; comparing end with the end of the text refuses trailing
// characters, as in "12x".
int64_t Integer(const std::string& flag, const std::string& text, int64_t min, int64_t max) {
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
    throw EditorOptionsError(flag + " needs a whole number from " + std::to_string(min) + " to " +
                             std::to_string(max) + ", not '" + text + "'");
  return value;
}

// Use value only after a true result: "3x" is refused, yet value has already become 3.
bool IsNumber(const std::string& text, float& value) {
  size_t used = 0;
  try {
    value = std::stof(text, &used);
  } catch (const std::exception&) {
    // stof throws both for text that starts with no number and for one too large for a float;
    // either way the word is not a number.
    return false;
  }
  // stof also reads "inf" and "nan", so finiteness is tested apart from the whole word having been
  // used.
  return used == text.size() && std::isfinite(value);
}

// A cursor over the arguments, where i_ is the next unread word. It keeps a reference, so the
// vector must outlive it.
class Reader {
public:
  explicit Reader(const std::vector<std::string>& args) : args_(args) {}
  bool Done() const { return i_ >= args_.size(); }
  // Has no bounds check: call it only after Done() has returned false.
  std::string Next() { return args_[i_++]; }
  std::string Value(const std::string& flag) {
    // A word that begins with "--" counts as a missing value, so "--game --headless" is refused
    // instead of taking the flag as a file name. A single dash passes, so "-5" reaches Integer and
    // fails on its range there.
    if (Done() || args_[i_].rfind("--", 0) == 0) throw EditorOptionsError(flag + " needs a value");
    return Next();
  }
  // The numbers that follow, up to the next flag.
  std::vector<float> Numbers() {
    std::vector<float> numbers;
    float value = 0.0f;
    // Done() comes first so that args_[i_] exists. The first word that is no number stays unread,
    // and Parse takes it as the next flag: in "1 2 3 --save" the loop stops at --save.
    while (!Done() && IsNumber(args_[i_], value)) {
      numbers.push_back(value);
      ++i_;
    }
    return numbers;
  }

private:
  const std::vector<std::string>& args_;
  size_t i_ = 0;
};

// Bounds the LevelIDs and also the index of --remove; it fits an int, so the casts lose nothing.
constexpr int64_t kMostLevel = 1000000;

EditorCommand Step(EditorCommand::Verb verb) {
  EditorCommand step;
  step.verb = verb;
  return step;
}

EditorCommand Place(Reader& in) {
  EditorCommand step = Step(EditorCommand::Verb::Place);
  // The reads must follow the order of the words: LEVEL, then TEMPLATE, then the numbers.
  step.level = static_cast<int>(Integer("--place", in.Value("--place"), 0, kMostLevel));
  step.obstacle.ID = in.Value("--place");
  const std::vector<float> n = in.Numbers();
  // This count makes the indexing below valid. Three numbers give the position, six add the
  // rotation, and nine add the scale; parts not given keep the defaults of ObstacleData.
  if (n.size() != 3 && n.size() != 6 && n.size() != 9)
    throw EditorOptionsError("--place needs LEVEL TEMPLATE x y z, then optionally rx ry rz and sx sy sz");
  step.obstacle.Position = {n[0], n[1], n[2]};
  if (n.size() >= 6) step.obstacle.Rotation = {n[3], n[4], n[5]};
  if (n.size() == 9) step.obstacle.LocalScale = {n[6], n[7], n[8]};
  return step;
}

EditorCommand Set(Reader& in) {
  EditorCommand step = Step(EditorCommand::Verb::Set);
  step.level = static_cast<int>(Integer("--set", in.Value("--set"), 0, kMostLevel));
  const std::string pair = in.Value("--set");
  const auto eq = pair.find('=');
  if (eq == std::string::npos) throw EditorOptionsError("--set needs LEVEL key=value, not '" + pair + "'");
  // The split is at the first '=', so "TimeOut=60" gives the key TimeOut and the value 60, and a
  // later '=' would stay in the value.
  step.key = pair.substr(0, eq);
  step.value = pair.substr(eq + 1);
  if (step.key == "GemReward" || step.key == "TimeOut") {
    // The number is dropped: the call is made for its exception, and the step carries the value on
    // as text.
    Integer("--set " + step.key, step.value, 0, 1000000000);
  } else if (step.key == "FinishPositionZ") {
    float z = 0.0f;
    if (!IsNumber(step.value, z)) throw EditorOptionsError("--set FinishPositionZ needs a number, not '" + step.value + "'");
  } else {
    throw EditorOptionsError("--set knows GemReward, TimeOut and FinishPositionZ, not '" + step.key + "'");
  }
  return step;
}

void WindowSize(const std::string& text, EditorOptions& o) {
  const auto x = text.find('x');
  if (x == std::string::npos) throw EditorOptionsError("--window needs WIDTHxHEIGHT, not '" + text + "'");
  // "1280x800" splits at index 4 into 1280 and 800. A second 'x' ends up in the height text, where
  // Integer refuses it.
  o.windowWidth = static_cast<int>(Integer("--window", text.substr(0, x), 320, 8192));
  o.windowHeight = static_cast<int>(Integer("--window", text.substr(x + 1), 240, 8192));
}

}  // namespace

EditorOptions EditorOptions::Parse(const std::vector<std::string>& args) {
  EditorOptions o;
  Reader in(args);
  while (!in.Done()) {
    const std::string flag = in.Next();
    // A repeated setting keeps its last value, while a repeated step is added again. The seed is
    // read as a signed number of at least 0, so its cast to unsigned keeps the value.
    if (flag == "--help") o.help = true;
    else if (flag == "--headless") o.headless = true;
    else if (flag == "--catalogue") o.catalogue = in.Value(flag);
    else if (flag == "--game") o.game = in.Value(flag);
    else if (flag == "--script") o.script = in.Value(flag);
    else if (flag == "--level") o.openLevel = static_cast<int>(Integer(flag, in.Value(flag), 0, kMostLevel));
    else if (flag == "--seeds") o.seeds = static_cast<int>(Integer(flag, in.Value(flag), 1, 1000));
    else if (flag == "--seed") o.seed = static_cast<uint64_t>(Integer(flag, in.Value(flag), 0, INT64_MAX));
    else if (flag == "--window") WindowSize(in.Value(flag), o);
    else if (flag == "--create-level") o.commands.push_back(Step(EditorCommand::Verb::CreateLevel));
    else if (flag == "--set") o.commands.push_back(Set(in));
    else if (flag == "--place") o.commands.push_back(Place(in));
    else if (flag == "--remove") {
      EditorCommand step = Step(EditorCommand::Verb::Remove);
      // Two separate statements fix the order of reading: the LevelID first, then the index.
      step.level = static_cast<int>(Integer(flag, in.Value(flag), 0, kMostLevel));
      step.index = static_cast<int>(Integer(flag, in.Value(flag), 0, kMostLevel));
      o.commands.push_back(step);
    } else if (flag == "--check") {
      EditorCommand step = Step(EditorCommand::Verb::Check);
      step.level = static_cast<int>(Integer(flag, in.Value(flag), 0, kMostLevel));
      o.commands.push_back(step);
    } else if (flag == "--save") o.commands.push_back(Step(EditorCommand::Verb::Save));
    else throw EditorOptionsError("unknown option '" + flag + "' (try --help)");
  }
  return o;
}

// The flags and defaults are written out by hand, so a change to Parse or to the initialisers in
// EditorOptions needs the same change here.
std::string EditorOptions::Usage() {
  return "usage: freezeline-editor [options] [steps]\n"
         "  --help              show this text\n"
         "  --catalogue FILE    the level catalogue to edit (default: the project's\n"
         "                      assets/Resources/MapLevels.txt)\n"
         "  --headless          no window: run the steps in order, then exit\n"
         "  --game FILE         the game binary for playtests and play (default: beside the editor)\n"
         "  --seeds N           races of a playtest, one per seed (default 5)\n"
         "  --seed N            the first playtest seed (default 1)\n"
         "  --level N           the window opens on the level whose LevelID is N\n"
         "  --window WxH        window size in screen points (default 1280x800)\n"
         "  --script FILE       timed input actions played into the window: down/move/up X Y\n"
         "                      (pixels, origin bottom left), click BUTTON, screenshot FILE, quit\n"
         "steps, LEVEL being a LevelID:\n"
         "  --create-level                 append an empty level\n"
         "  --set LEVEL KEY=VALUE          GemReward, TimeOut or FinishPositionZ\n"
         "  --place LEVEL TEMPLATE X Y Z [RX RY RZ] [SX SY SZ]\n"
         "                                 add an obstacle (degrees; scale 1 1 1 by default)\n"
         "  --remove LEVEL INDEX           delete the level's obstacle at INDEX (from 0)\n"
         "  --check LEVEL                  print the level's checks and playtest figures\n"
         "  --save                         write the catalogue (crash-safe)\n"
         "exit codes: 0 done, 1 a check found a problem or a playtest failed, 2 bad input (nothing saved)\n";
}
