// qvshot: runs the showcase without a display, shows one of its pages, plays a file of input
// events into it and writes the window to an image file. For documentation pictures and
// visual checks.
//
// Usage: qvshot [--page N] [--events FILE] [--error-box MESSAGE] OUT.png
//
// --error-box writes the window with the error box for MESSAGE open over it, after the events.
//
// Exit codes: 0 written (also when the events closed the window: the last frame is written);
// 2 a bad command line or a bad line of the events file, named in one line on stderr, before
// anything is drawn or written; 1 an image file that could not be written.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/ImageFile.h"
#include "tools/qvshot/Events.h"
#include "tools/qvshot/Session.h"

namespace {

// An events file larger than this is refused rather than read into memory.
constexpr std::size_t kMaxEventsFileBytes = 16 * 1024 * 1024;

struct Options {
  int Page = 0;
  std::string EventsFile;
  std::string ErrorBox;
  std::string Out;
};

struct UsageError {
  std::string What;
};

[[noreturn]] void Refuse(const std::string& what) { throw UsageError{what}; }

int PageNumber(std::string_view text) {
  int page = -1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), page);
  if (ec != std::errc() || end != text.data() + text.size() || page < 0 || page > 5)
    Refuse("--page '" + std::string(text) + "' is not a page number 0..5");
  return page;
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  std::vector<std::string_view> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    auto value = [&]() -> std::string_view {
      if (i + 1 >= args.size()) Refuse(std::string(a) + " needs a value");
      return args[++i];
    };
    if (a == "--page")
      o.Page = PageNumber(value());
    else if (a == "--events")
      o.EventsFile = std::string(value());
    else if (a == "--error-box")
      o.ErrorBox = std::string(value());
    else if (a.starts_with("-") && a.size() > 1)
      Refuse("unknown option " + std::string(a));
    else if (!o.Out.empty())
      Refuse("more than one output file: " + o.Out + " and " + std::string(a));
    else
      o.Out = std::string(a);
  }
  if (o.Out.empty())
    Refuse(
        "no output file; usage: qvshot [--page N] [--events FILE] [--error-box MESSAGE] OUT.png");
  if (!qvtools::ImageFormatForPath(o.Out))
    Refuse("output file " + o.Out + " does not end in .png or .bmp");
  return o;
}

// The file's text, read in pieces so that a file without end (a device) stops at the limit.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Refuse("cannot read the events file " + path);
  std::string text;
  char piece[65536];
  while (in.read(piece, sizeof piece) || in.gcount() > 0) {
    text.append(piece, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxEventsFileBytes) Refuse(path + ": larger than 16 MB; not an events file");
  }
  if (in.bad()) Refuse("cannot read the events file " + path);
  return text;
}

std::vector<qvshot::Event> ReadEvents(const std::string& path) {
  if (path.empty()) return {};
  try {
    return qvshot::ParseEvents(ReadText(path));
  } catch (const qvshot::EventError& e) {
    Refuse(path + ": " + e.what());
  }
}

int Run(const Options& o, const std::vector<qvshot::Event>& events) {
  qvshot::Session session;
  session.ShowPage(o.Page);
  for (const qvshot::Event& e : events) {
    session.Play(e);
    if (session.Ended()) break;
  }
  if (!o.ErrorBox.empty() && !session.Ended()) {
    TBitmap picture;
    session.FrameWithErrorBox(o.ErrorBox, picture);
    qvtools::WriteImageFile(picture.Surface(), o.Out);
    return 0;
  }
  qvtools::WriteImageFile(session.Frame(), o.Out);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::vector<qvshot::Event> events;
  try {
    options = ParseOptions(argc, argv);
    events = ReadEvents(options.EventsFile);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "qvshot: %s\n", e.What.c_str());
    return 2;
  }
  try {
    return Run(options, events);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qvshot: %s\n", e.what());
    return 1;
  }
}
