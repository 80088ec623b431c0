// Writes every bitmap and icon the project carries from the picture sources beside it.
// Usage: qvmkbitmaps ART_DIR OUT_ROOT   (files go to OUT_ROOT/resources and OUT_ROOT/demo/bitmaps)
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/mkbitmaps/PixelArt.h"
#include "tools/mkbitmaps/TempWrite.h"

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qvmkbitmaps ART_DIR OUT_ROOT\n");
    return 2;
  }
  try {
    fs::path artDir = argv[1], outRoot = argv[2];
    auto arrow = art::LoadPixelArt((artDir / "qvarrow.txt").string());
    WriteFile(outRoot / "resources" / "QVARROW.bmp", TempWrite(art::ToImage(arrow)));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qvmkbitmaps: %s\n", e.what());
    return 1;
  }
  return 0;
}
