// Graphics read from and written to files by name.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "qvbuttons/platform/graphics/Graphics.h"
#include "qvbuttons/platform/graphics/Png.h"

namespace qv {

namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::vector<std::uint8_t> ReadGraphicFile(const std::string& path) {
  struct stat st {};
  // Checking the type before opening matters for a named pipe, where the open itself could block.
  if (::stat(path.c_str(), &st) != 0)
    throw EReadError("Cannot open " + Quoted(path) + ": " + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) throw EReadError("Cannot read " + Quoted(path) + ": not a regular file");
  if (std::uint64_t(st.st_size) > kMaxGraphicFileBytes)
    throw EReadError("Cannot read " + Quoted(path) + ": larger than " +
                     std::to_string(kMaxGraphicFileBytes >> 20) + " MB");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EReadError("Cannot open " + Quoted(path) + ": " + std::strerror(errno));
  std::vector<std::uint8_t> bytes;
  // Read to the end rather than trusting the size: the file may change meanwhile.
  char chunk[65536];
  // A short last read sets the fail state but still delivers bytes, so gcount decides. A file of
  // 70000 bytes comes as 65536, then 4464, then 0, which ends the loop.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    if (bytes.size() > kMaxGraphicFileBytes)
      throw EReadError("Cannot read " + Quoted(path) + ": larger than " +
                       std::to_string(kMaxGraphicFileBytes >> 20) + " MB");
  }
  // Reaching the end sets only the eof and fail bits; bad means a real read error.
  if (in.bad()) throw EReadError("Cannot read " + Quoted(path) + ": " + std::strerror(errno));
  return bytes;
}

void WriteGraphicFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw EWriteError("Cannot create " + Quoted(path) + ": " + std::strerror(errno));
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Saved at once because fclose may overwrite errno.
  const int writeErrno = errno;
  // Closing flushes buffered bytes, so a full disk may show up only here.
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed)
    throw EWriteError("Cannot write " + Quoted(path) + ": " +
                      std::strerror(written ? errno : writeErrno));
}

}  // namespace

void TGraphic::LoadFromFile(const std::string& path) {
  // Read outside the try block: these errors already name the path and would otherwise carry it
  // twice.
  TMemoryStream stream(ReadGraphicFile(path));
  try {
    LoadFromStream(stream);
  } catch (Exception& e) {
    e.SetMessage(Quoted(path) + ": " + e.Message());
    // Rethrows the same object, so callers still catch its own class, with the longer message.
    throw;
  }
}

void TGraphic::SaveToFile(const std::string& path) const {
  TMemoryStream stream;
  // Serialised in memory first, so an exception here leaves an existing file at path untouched.
  SaveToStream(stream);
  WriteGraphicFile(path, stream.Bytes());
}

void TPicture::LoadFromFile(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadGraphicFile(path);
  try {
    if (png::HasSignature(bytes)) {
      TPngImage image;
      image.LoadFromBytes(bytes);
      // Reached only after decoding succeeded; a damaged file throws earlier and the picture keeps
      // its graphic.
      SetGraphic(&image);
    } else {
      TBitmap bitmap;
      bitmap.LoadFromBytes(bytes);
      SetGraphic(&bitmap);
    }
  } catch (Exception& e) {
    e.SetMessage(Quoted(path) + ": " + e.Message());
    throw;
  }
}

void TPicture::SaveToFile(const std::string& path) {
  if (!graphic_) throw EInvalidGraphic("Cannot save " + Quoted(path) + ": the picture is empty");
  graphic_->SaveToFile(path);
}

}  // namespace qv
