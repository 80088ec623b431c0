// qvshot: runs the showcase without a display, shows one of its pages, plays a file of input
// events into it and writes the window to an image file. For documentation pictures and
// visual checks. qvshot --help gives the whole usage, the events and the exit codes.
#include <charconv>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "qvbuttons/Version.h"
#include "tools/common/Echo.h"
#include "tools/common/ExitCodes.h"
#include "tools/common/ImageFile.h"
#include "tools/common/InputFile.h"
#include "tools/common/PaletteOption.h"
#include "tools/common/UsageText.h"
#include "tools/qvshot/Events.h"
#include "tools/qvshot/Session.h"

using namespace qv;

namespace {

using qvtools::Echo;
using qvtools::EchoPath;

// An events file larger than this is refused rather than read into memory.
constexpr std::size_t kMaxEventsFileBytes = 16 * 1024 * 1024;

// What the command line asks for, with the defaults of options not given. An empty EventsFile or
// ErrorBox means none, so an empty --error-box message equals leaving the option out. Out is empty
// only when Help or Version is set, as ParseOptions refuses it otherwise.
struct Options {
  int Page = 0;
  double Scale = 1.0;
  std::string EventsFile;
  int MaxTotalWaitMs = qvshot::kDefaultMaxTotalWaitMs;
  std::string ErrorBox;
  TPaletteKind Palette = TPaletteKind::Classic;
  std::string Out;
  bool Help = false;
  bool Version = false;
};

// Raised for a bad command line and for a bad events file alike. It does not derive from
// std::exception, so it needs the handler of its own that main puts around parsing and reading.
struct UsageError {
  std::string What;
};

// Being noreturn, it lets ReadEvents end its handlers without a return value and ParseOptions use
// a value right after testing it.
[[noreturn]] void Refuse(const std::string& what) { throw UsageError{what}; }

// The file size, the wait limits, the coordinate range, the palettes and the key names are put in
// from the constants and functions the program works with, so they follow a change there. The
// pages and the range of --scale are plain text and must be kept in step with ParseOptions by
// hand.
std::string Usage() {
  std::string text =
      "usage: qvshot [--page N] [--scale S] [--events FILE] [--max-wait MS]\n"
      "              [--error-box MESSAGE] [--palette NAME] [--] OUT.png|OUT.bmp\n"
      "Runs the showcase without a display, shows page N, plays the events of FILE into it\n"
      "and writes the window to OUT.\n"
      "\n"
      "  --page N         the page shown first, 0 to 5 [0]: 0 Why I made it, 1 Standard\n"
      "                   features, 2 Color games, 3 Word wrapping, 4 Introduction, 5 Shapes\n"
      "  --scale S        device pixels per pixel, as a desktop sets it, 0.5 to 10, fractions\n"
      "                   allowed (1.5, 2) [1]; the picture is that many times larger and the\n"
      "                   events' X and Y stay in the window's own pixels\n"
      "  --events FILE    the events to play, a regular file of at most " +
      qvtools::ByteSize(kMaxEventsFileBytes) +
      " [none]\n"
      "  --max-wait MS    the most the waits of FILE may add up to, 0 to " +
      std::to_string(qvshot::kMaxTotalWaitLimitMs) + " [" +
      std::to_string(qvshot::kDefaultMaxTotalWaitMs) +
      "]\n"
      "  --error-box MESSAGE  after the events, the error box for MESSAGE open over the\n"
      "                   window, as a program shows an error that escaped a handler\n"
      "  --palette NAME   the palette the window is drawn in, " +
      qvtools::PaletteChoices() +
      "\n"
      "                   [classic]; high-contrast forces colours as a desktop asking for it\n"
      "  --help           this text\n"
      "  --version        the program's name and version\n"
      "  --               the end of the options: the output file may then start with '-'\n"
      "\n"
      "The events file holds one event a line; '#' starts a comment, blank lines are skipped:\n"
      "  move X Y                       the pointer moves to X, Y of the window\n"
      "  press left|right|middle X Y    a mouse button goes down there\n"
      "  release left|right|middle X Y  and comes up there\n"
      "  click X Y                      the left button is pressed and released there\n"
      "  wheel X Y N                    the wheel turns N notches there, up when N > 0\n"
      "  key VK, keyup VK               a key goes down, comes up\n"
      "  char C                         the character C is typed ('#' included)\n"
      "  wait MS                        the run pauses MS milliseconds, up to " +
      std::to_string(qvshot::kMaxWaitMs) +
      "; waits\n"
      "                                 are real time, and fades keep running meanwhile\n"
      "  shot FILE.png                  the window as it is now is written to FILE (or .bmp)\n"
      "X and Y lie within " +
      std::to_string(qvshot::kMaxCoordinate) +
      " pixels of the window. VK is a letter, a digit or one of:\n" +
      qvtools::NameBlock(qvshot::VirtualKeyNames());
  text +=
      "\n"
      "Exit codes: 0 written (also when the events closed the window: its last frame is\n"
      "written); 2 a bad command line or events file, named on standard error, before\n"
      "anything is drawn or written; 1 an image file could not be written (a file that was\n"
      "there is left as it was).\n";
  return text;
}

// One message covers every fault: no number, characters left over, too large for int, or outside
// low..high, both of which are allowed. what ends the sentence "... is not", so it should name the
// range.
int WholeNumber(std::string_view option, std::string_view text, int low, int high,
                const char* what) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
    Refuse(std::string(option) + " " + Echo(text) + " is not " + what);
  return value;
}

// Reads the arguments from left to right. A repeated option replaces its earlier value, so "--page
// 1 --page 2" shows page 2, while a second output file is refused.
Options ParseOptions(int argc, char** argv) {
  Options o;
  std::vector<std::string_view> args(argv + 1, argv + argc);
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    // Takes the next argument whatever it looks like, so "--events --help" names a file called
    // "--help". It moves i past the value, so a branch must call it just once.
    auto value = [&]() -> std::string_view {
      if (i + 1 >= args.size()) Refuse(std::string(a) + " needs a value");
      return args[++i];
    };
    if (!optionsEnded && a == "--") {
      // From here on each option test fails and the remaining arguments reach the output file
      // branches at the end.
      optionsEnded = true;
    } else if (!optionsEnded && (a == "--help" || a == "-h")) {
      o.Help = true;
      // Returns at once, so neither a missing output file nor a mistake further right is reported;
      // a mistake further left already has been.
      return o;
    } else if (!optionsEnded && a == "--version") {
      o.Version = true;
      return o;
    } else if (!optionsEnded && a == "--page") {
      o.Page = WholeNumber(a, value(), 0, 5, "a page number 0..5");
    } else if (!optionsEnded && a == "--scale") {
      // Copied into a string because ParseScale is given a C string, which a view does not promise
      // to be.
      const std::string text(value());
      o.Scale = ParseScale(text.c_str());
      // A result of 0 is taken as the refusal; it can never be a valid scale, as the range starts
      // at 0.5.
      if (o.Scale == 0) Refuse("--scale " + Echo(text) + " is not a scale 0.5..10");
    } else if (!optionsEnded && a == "--events") {
      o.EventsFile = std::string(value());
    } else if (!optionsEnded && a == "--max-wait") {
      // The upper limit in the message is written out, so it has to change together with
      // kMaxTotalWaitLimitMs.
      o.MaxTotalWaitMs = WholeNumber(a, value(), 0, qvshot::kMaxTotalWaitLimitMs,
                                     "a number of milliseconds 0..3600000");
    } else if (!optionsEnded && a == "--error-box") {
      o.ErrorBox = std::string(value());
    } else if (!optionsEnded && a == "--palette") {
      const std::string_view name = value();
      const auto palette = qvtools::PaletteNamed(name);
      if (!palette) Refuse("--palette " + Echo(name) + " is not " + qvtools::PaletteChoices());
      o.Palette = *palette;
    } else if (!optionsEnded && a.starts_with("-") && a.size() > 1) {
      // A lone "-" does not come here because of the size test; it is taken as the output file's
      // name.
      Refuse("unknown option " + Echo(a) + " (qvshot --help lists them)");
    } else if (!o.Out.empty()) {
      Refuse("more than one output file: " + EchoPath(o.Out) + " and " + EchoPath(a));
    } else {
      o.Out = std::string(a);
    }
  }
  // Tested only after the loop, since the output file may stand anywhere among the options.
  if (o.Out.empty())
    Refuse("no output file; usage: qvshot [OPTIONS] OUT.png (qvshot --help lists them)");
  // Refused now, so that a wrong ending does not surface only after the whole run, waits included.
  if (!qvtools::ImageFormatForPath(o.Out))
    Refuse("output file " + EchoPath(o.Out) + " does not end in .png or .bmp");
  return o;
}

// Gives no events when no file was named. Failures to read and to parse both become a UsageError,
// so main reports them as bad input.
std::vector<qvshot::Event> ReadEvents(const Options& o) {
  if (o.EventsFile.empty()) return {};
  try {
    const std::vector<std::uint8_t> bytes =
        qvtools::ReadInputFile(o.EventsFile, kMaxEventsFileBytes);
    // A view of bytes, without a copy. Both last until ParseEvents has returned, and the events
    // keep no view of the text.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return qvshot::ParseEvents(text, o.MaxTotalWaitMs);
  } catch (const qvtools::InputError& e) {
    Refuse(std::string("events file ") + e.what());
  } catch (const qvshot::EventError& e) {
    // An EventError knows only its line number, so the path is put in front of it here.
    Refuse(EchoPath(o.EventsFile) + ": " + e.what());
  }
}

// The palette is chosen before the session exists, so that the first drawing already uses it. The
// page is shown before the events, whose coordinates therefore refer to that page.
int Run(const Options& o, const std::vector<qvshot::Event>& events) {
  qvtools::UsePalette(o.Palette);
  qvshot::Session session(o.Scale);
  session.ShowPage(o.Page);
  for (const qvshot::Event& e : events) {
    session.Play(e);
    // Once the window is closed the remaining events are dropped, and shots among them are not
    // written.
    if (session.Ended()) break;
  }
  // With the window closed there is nothing to open the box over, so the plain last frame is
  // written instead.
  if (!o.ErrorBox.empty() && !session.Ended()) {
    TBitmap picture;
    session.FrameWithErrorBox(o.ErrorBox, picture);
    qvtools::WriteImageFile(picture.Surface(), o.Out);
    return 0;
  }
  qvtools::WriteImageFile(session.Frame(), o.Out);
  return qvtools::kExitDone;
}

// Hands the code back, so that a handler can report and return in one statement.
int Fail(const char* message, int code) {
  std::fprintf(stderr, "qvshot: %s\n", message);
  return code;
}

}  // namespace

// The two try blocks decide the exit code: a UsageError from the command line or the events file
// gives kExitBadInput, and an exception out of Run gives kExitFailure.
int main(int argc, char** argv) {
  Options options;
  std::vector<qvshot::Event> events;
  try {
    options = ParseOptions(argc, argv);
    // Help and version are answered before the events file is read, so a bad file named earlier on
    // the line does not get in their way.
    if (options.Help) {
      std::fputs(Usage().c_str(), stdout);
      return qvtools::kExitDone;
    }
    if (options.Version) {
      std::puts("qvshot " QV_VERSION_STRING);
      return qvtools::kExitDone;
    }
    // All events are parsed before Run starts the showcase, so a bad last line still leaves no
    // shot behind.
    events = ReadEvents(options);
  } catch (const UsageError& e) {
    return Fail(e.What.c_str(), qvtools::kExitBadInput);
  }
  try {
    return Run(options, events);
  } catch (const std::exception& e) {
    return Fail(e.what(), qvtools::kExitFailure);
  } catch (...) {
    // Reached by exceptions that do not derive from std::exception, which carry no text that could
    // be read here.
    return Fail("an unexpected error", qvtools::kExitFailure);
  }
}
