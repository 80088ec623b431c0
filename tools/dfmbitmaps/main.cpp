// Writes the bitmaps stored in a form description (Glyph.Data, Picture.Data) again from the
// bitmap files they were made from, so that the description always holds the files as they are.
//
// Usage: qvdfmbitmaps DESCRIPTION BITMAP_DIR
//
// Every *.bmp file of BITMAP_DIR must be a bitmap the bitmap reader accepts. Each stored bitmap
// is matched with the files of its width, height and bit depth, and among several of those with
// the one that holds what the description stores (DfmBitmaps.h). A stored bitmap that matches
// no file, or more than one, is an error: the description is then left as it was.
//
// Exit codes: 0 written; 2 a bad command line, description or bitmap file, named on standard
// error; 1 the description could not be written (it is then left as it was).
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/common/Echo.h"
#include "tools/common/ExitCodes.h"
#include "tools/common/InputFile.h"
#include "tools/common/OutputFile.h"
#include "tools/dfmbitmaps/DfmBitmaps.h"

namespace fs = std::filesystem;
using namespace qvtools::dfmbitmaps;

namespace {
// A description is read into memory whole: far beyond any form's.
constexpr std::size_t kMaxDescriptionBytes = 64 * 1024 * 1024;
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qvdfmbitmaps DESCRIPTION BITMAP_DIR\n");
    return qvtools::kExitBadInput;
  }
  const fs::path description = argv[1];
  const auto fail = [&](const std::string& what, int code) {
    std::fprintf(stderr, "qvdfmbitmaps: %s: %s\n", qvtools::EchoPath(description.string()).c_str(),
                 what.c_str());
    return code;
  };
  try {
    Rewriter rewriter(ReadBitmapFolder(argv[2]));
    const Bytes bytes = qvtools::ReadInputFile(description.string(), kMaxDescriptionBytes);
    const std::string text =
        rewriter.Rewrite({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    qvtools::WriteOutputFile(description.string(),
                             {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    std::printf("qvdfmbitmaps: %d stored bitmaps of %s written from %s\n", rewriter.Refreshed(),
                qvtools::EchoPath(description.filename().string()).c_str(),
                qvtools::EchoPath(argv[2]).c_str());
    return qvtools::kExitDone;
  } catch (const qvtools::OutputError& e) {
    return fail(e.what(), qvtools::kExitFailure);
  } catch (const BadBitmapFile& e) {
    std::fprintf(stderr, "qvdfmbitmaps: %s: %s\n", qvtools::EchoPath(argv[2]).c_str(), e.what());
    return qvtools::kExitBadInput;
  } catch (const qvtools::InputError& e) {
    return fail(e.what(), qvtools::kExitBadInput);
  } catch (const BadDescription& e) {
    return fail(e.what(), qvtools::kExitBadInput);
  } catch (const fs::filesystem_error& e) {
    return fail(e.what(), qvtools::kExitBadInput);
  } catch (const std::exception& e) {
    return fail(e.what(), qvtools::kExitFailure);
  }
}
