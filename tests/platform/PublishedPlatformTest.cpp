// The published surfaces of the platform's persistent classes: fonts, bitmaps, pictures and
// colours as a form description stores them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "StreamingFixtures.h"
#include "qvbuttons/platform/streaming/Streaming.h"

using namespace qv;

using namespace fixtures;

namespace {

// Lets unique_ptr release a sheet through TComponent::Free instead of a plain delete.
struct FreeComponent {
  void operator()(TComponent* c) const { TComponent::Free(c); }
};
using SheetPtr = std::unique_ptr<TSheet, FreeComponent>;

// A file that cannot be opened yields an empty vector, which the size check in
// StoredBitmapsComeBackByteForByte turns into a failure naming the file.
std::vector<std::uint8_t> FileBytes(const std::string& name) {
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/demo/bitmaps/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class PublishedPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterFixtures(); }

  // A sheet holding one TImageBox named Box with the given property lines.
  SheetPtr ReadBox(const std::string& lines) {
    SheetPtr sheet(new TSheet(nullptr));
    // The lines go in as they are, so a caller supplies the indentation and a newline after each
    // property. An empty string gives a box with its defaults.
    ReadComponentFromText("object S: TSheet\n  object Box: TImageBox\n" + lines + "  end\nend\n",
                          sheet.get());
    return sheet;
  }
  static TImageBox* Box(const SheetPtr& s) {
    return dynamic_cast<TImageBox*>(s->FindComponent("Box"));
  }

  // Writes the whole sheet, then cuts out the property lines of Box: from the first run of four
  // spaces after its header up to the "  end" that closes it. This relies on Box holding no nested
  // object.
  static std::string BoxText(TImageBox* box) {
    std::string text = WriteComponentToText(box->Owner());
    auto from = text.find("    ", text.find("object Box"));
    return text.substr(from, text.find("  end") - from);
  }
};

TEST_F(PublishedPlatformTest, AFontIsWrittenWholeAndReadInPlace) {
  SheetPtr sheet = ReadBox("");
  // The font is written in full even at its defaults, apart from Pitch and Quality, which appear
  // once they are set, as the second half shows.
  EXPECT_EQ(BoxText(Box(sheet)),
            "    Left = 0\n    Top = 0\n"
            "    Font.Charset = DEFAULT_CHARSET\n"
            "    Font.Color = clWindowText\n"
            "    Font.Height = -11\n"
            "    Font.Name = 'MS Sans Serif'\n"
            "    Font.Style = []\n");

  sheet = ReadBox(
      "    Font.Charset = 3\n    Font.Size = 12\n    Font.Name = 'Arial'\n"
      "    Font.Style = [fsBold, fsUnderline]\n    Font.Pitch = fpFixed\n"
      "    Font.Quality = fqAntialiased\n");
  TFont* font = Box(sheet)->Font();
  EXPECT_EQ(font->Charset(), 3);
  // Size 12 is 12 points, and 12 * 96 / 72 = 16 pixels at 96 per inch; the height is stored
  // negative.
  EXPECT_EQ(font->Height(), -16);
  EXPECT_EQ(font->Style(), (TFontStyles{TFontStyle::fsBold, TFontStyle::fsUnderline}));
  // Size is read, Height written; a charset without a name is written as its number.
  EXPECT_EQ(BoxText(Box(sheet)),
            "    Left = 0\n    Top = 0\n"
            "    Font.Charset = 3\n"
            "    Font.Color = clWindowText\n"
            "    Font.Height = -16\n"
            "    Font.Name = 'Arial'\n"
            "    Font.Pitch = fpFixed\n"
            "    Font.Quality = fqAntialiased\n"
            "    Font.Style = [fsBold, fsUnderline]\n");
}

TEST_F(PublishedPlatformTest, ColoursAreReadByNameOrNumberAndWrittenByNameWhereOneExists) {
  struct Case {
    const char* stored;
    TColor value;
    const char* written;  // null: the default, not written
  };
  // Names match regardless of case, and different spellings of one value are written alike:
  // $80000005 and -2147483643 are the same 32 bits, and $00DED3D6 is 14603222. The last row is the
  // default colour of the box.
  const Case cases[] = {
      {"clRed", clRed, "clRed"},
      {"clbtnshadow", clBtnShadow, "clBtnShadow"},
      {"14603222", MakeColor(14603222), "14603222"},
      {"$00DED3D6", MakeColor(0xDED3D6), "14603222"},
      {"$80000005", clWindow, "clWindow"},
      {"-2147483643", clWindow, "clWindow"},
      {"$1FFFFFFF", clNone, "clNone"},
      {"clBtnFace", clBtnFace, nullptr},
  };
  for (const Case& c : cases) {
    SheetPtr sheet = ReadBox(std::string("    Color = ") + c.stored + "\n");
    EXPECT_EQ(Box(sheet)->Color(), c.value) << c.stored;
    std::string text = BoxText(Box(sheet));
    // The newline in the search keeps clWindow from matching the clWindowText of the font, and the
    // leading spaces in the other branch keep Font.Color from counting as Color.
    if (c.written)
      EXPECT_NE(text.find(std::string("Color = ") + c.written + "\n"), std::string::npos) << text;
    else
      EXPECT_EQ(text.find("    Color"), std::string::npos) << text;
  }
  SheetPtr sheet(new TSheet(nullptr));
  try {
    ReadComponentFromText("object S: TSheet\n object Box: TImageBox\n  Color = clNope\n end\nend",
                          sheet.get());
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(),
              "Line 3: Box.Color: clNope is not a known name; expected a colour name or a number");
  }
}

TEST_F(PublishedPlatformTest, StoredBitmapsComeBackByteForByte) {
  for (const char* name :
       {"printer.bmp", "arrow.bmp", "tick.bmp", "globe.bmp", "ovals-small.bmp"}) {
    const std::vector<std::uint8_t> file = FileBytes(name);
    // The two headers of a common bitmap file take 14 + 40 = 54 bytes, so a larger file has more
    // than headers.
    ASSERT_GT(file.size(), 54u) << name;
    SheetPtr sheet = ReadBox("");
    // The same file goes in as a bare bitmap and inside a picture, since the two are stored in
    // different forms.
    Box(sheet)->Glyph()->LoadFromBytes(file);
    Box(sheet)->Picture()->Bitmap()->LoadFromBytes(file);
    const std::string text = WriteComponentToText(sheet.get());
    // The 4-byte length, then the file ("BM..."); a picture names its class first.
    const std::uint32_t n = static_cast<std::uint32_t>(file.size());
    char length[9];
    // The length is written low byte first: 374 bytes is 0x176 and would read 76010000. The 424D
    // searched for after it is "BM", the start of the file.
    std::snprintf(length, sizeof length, "%02X%02X%02X%02X", n & 255, (n >> 8) & 255,
                  (n >> 16) & 255, n >> 24);
    EXPECT_NE(text.find(std::string("Glyph.Data = {\n      ") + length + "424D"), std::string::npos)
        << name;
    // A picture puts the class name in front, with its length first: 07, then the seven letters of
    // TBitmap in hex.
    EXPECT_NE(text.find(std::string("Picture.Data = {\n      07544269746D6170") + length + "424D"),
              std::string::npos)
        << name;

    SheetPtr back(new TSheet(nullptr));
    ReadComponentFromText(text, back.get());
    EXPECT_EQ(Box(back)->Glyph()->SaveToBytes(), file) << name;
    EXPECT_EQ(Box(back)->Picture()->Bitmap()->SaveToBytes(), file) << name;
    EXPECT_EQ(Box(back)->Glyph()->Width(), Box(sheet)->Glyph()->Width()) << name;
    // Writing the copy again must give the same text, so repeated saving does not alter a
    // description.
    EXPECT_EQ(WriteComponentToText(back.get()), text) << name;
  }
}

TEST_F(PublishedPlatformTest, MalformedBitmapDataIsRefused) {
  struct Case {
    std::string lines;
    std::string message;
  };
  // Each row breaks one rule of the layout. The first promises 0x176 = 374 bytes and supplies 4,
  // the third promises none and supplies one, the fourth announces a name of 7 letters but holds
  // "TBit", and the fifth spells out a complete name, TGA, that is not known.
  const Case cases[] = {
      {"    Glyph.Data = {76010000424D7601}\n",
       "Line 3: Box.Glyph.Data: bitmap data truncated: the length says 374 bytes, 4 follow"},
      {"    Glyph.Data = {0100}\n",
       "Line 3: Box.Glyph.Data: bitmap data of 2 bytes; expected a 4-byte length followed by a "
       "bitmap file"},
      {"    Glyph.Data = {0000000000}\n",
       "Line 3: Box.Glyph.Data: bitmap data too long: the length says 0 bytes, 1 follow"},
      {"    Picture.Data = {0754426974}\n",
       "Line 3: Box.Picture.Data: picture data truncated inside the graphic class name"},
      {"    Picture.Data = {0354474100000000}\n",
       "Line 3: Box.Picture.Data: unknown graphic class TGA; expected TBitmap"},
      {"    Glyph = {00}\n",
       "Line 3: Box.Glyph: Glyph is an object; expected one of its properties, as in Glyph.Data"},
  };
  for (const Case& c : cases) {
    SheetPtr sheet(new TSheet(nullptr));
    try {
      ReadComponentFromText(
          "object S: TSheet\n  object Box: TImageBox\n" + c.lines + "  end\nend\n", sheet.get());
      ADD_FAILURE() << "accepted " << c.lines;
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    // Box was already created when its property was refused, so it has to be gone from the sheet
    // again.
    EXPECT_EQ(sheet->ComponentCount(), 0);
  }
  // A length that matches but a file the bitmap reader refuses: its own message, placed.
  SheetPtr sheet(new TSheet(nullptr));
  // The length 4 agrees with the four bytes "ABCD", so the data gets past the length check and
  // reaches the bitmap reader.
  try {
    ReadComponentFromText(
        "object S: TSheet\n object Box: TImageBox\n  Glyph.Data = {04000000 41424344}\n end\nend",
        sheet.get());
    FAIL();
  } catch (const EReadError& e) {
    // Searching backwards from position 0 makes this a test of the prefix alone, leaving the
    // reader's own wording free to change.
    EXPECT_EQ(e.Message().rfind("Line 3: Box.Glyph.Data: ", 0), 0u) << e.Message();
  }
}

}  // namespace
