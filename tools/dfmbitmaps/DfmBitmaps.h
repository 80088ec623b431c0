#pragma once
// Writing the bitmaps stored in a form description (Glyph.Data, Picture.Data) again from the
// bitmap files they were made from, so that the description always holds the files as they are.
//
// Every bitmap file is read with the platform's bitmap reader, so a file the form would refuse
// when it reads the description (a compressed one, a depth the reader does not know, one cut
// short) is refused here, before anything is written. A stored bitmap is matched with the files
// of its width, height and bit depth, and among several of those by content: the file whose
// bytes are the stored file's, else the one whose decoded pixels are the stored pixels. So a
// picture redrawn within its format is picked up without naming any control, and two files of
// one format are told apart while the description still holds one of them.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "qvbuttons/platform/graphics/Dib.h"

namespace qvtools::dfmbitmaps {

using Bytes = std::vector<std::uint8_t>;

// A description that cannot be rewritten as it stands; the message names the line.
class BadDescription : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A bitmap file the bitmap reader refuses; the message names the file and the reason.
class BadBitmapFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BitmapFile {
  std::string Name;  // as messages name it
  Bytes FileBytes;
  qv::dib::Image Image;
};

// The bytes of a bitmap file, read with the bitmap reader; raises BadBitmapFile.
BitmapFile ReadBitmapFile(std::string name, Bytes bytes);
// Every *.bmp file of a folder, in name order; raises BadBitmapFile for one the reader refuses.
std::vector<BitmapFile> ReadBitmapFolder(const std::filesystem::path& folder);

// Copies a description line by line, writing the hex of each stored bitmap again from its file;
// the description keeps its own line ends (LF or CR LF) in the blocks written again. Raises
// BadDescription; the work is linear in the description's size.
class Rewriter {
 public:
  explicit Rewriter(std::vector<BitmapFile> files) : files_(std::move(files)) {}

  std::string Rewrite(std::string_view description);
  int Refreshed() const { return refreshed_; }

 private:
  Bytes Refresh(int line, bool picture, const Bytes& data);
  const BitmapFile& Match(int line, std::span<const std::uint8_t> stored) const;

  std::vector<BitmapFile> files_;
  int refreshed_ = 0;
};

}  // namespace qvtools::dfmbitmaps
