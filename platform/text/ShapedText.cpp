/*
 * Lays out lines that need shaping and measures text for fitting and wrapping. Both entry points
 * cut the characters into items of one face and one script and shape each through a single shared
 * HarfBuzz buffer. Shape works in visual order and moves one pen along the line, while Analyze
 * stays in logical order and books advances per character. Each keeps its results in its own ring
 * of 64 slots and returns a reference into a slot. The buffer and the rings are plain statics, so
 * calls must not overlap between threads.
 */
#include "qvbuttons/platform/text/ShapedText.h"

#include <hb.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <functional>

#include "qvbuttons/platform/text/TextLayout.h"

namespace qv {

namespace text {

namespace {

// A run of characters that one face shapes in one script.
struct Item {
  // Indices into the characters of the whole line, not bytes and not relative to a run; End is one
  // past the last.
  std::size_t Begin = 0;
  std::size_t End = 0;
  const Face* From = nullptr;
  hb_script_t Script = HB_SCRIPT_COMMON;
};

// Unknown counts as neutral too, so such a character joins its neighbours' item instead of
// splitting it.
bool IsNeutralScript(hb_script_t s) {
  return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// Each character's script; common and inherited characters (spaces, digits, marks) take the
// script of the character before them, or at the start the first one after.
std::vector<hb_script_t> Scripts(std::u32string_view codes) {
  hb_unicode_funcs_t* funcs = hb_unicode_funcs_get_default();
  std::vector<hb_script_t> scripts(codes.size());
  hb_script_t last = HB_SCRIPT_COMMON;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const hb_script_t s = hb_unicode_script(funcs, codes[i]);
    if (!IsNeutralScript(s)) last = s;
    scripts[i] = IsNeutralScript(s) ? last : s;
  }
  // After the forward pass, only characters before the first real script are still common. For two
  // digits, a space and two Hebrew letters, this pass turns the first three Hebrew; a text of
  // neutrals alone stays common.
  hb_script_t next = last;
  for (std::size_t i = codes.size(); i-- > 0;) {
    if (scripts[i] == HB_SCRIPT_COMMON) scripts[i] = next;
    else next = scripts[i];
  }
  return scripts;
}

// The face for a grapheme cluster: the first of the requested face and the faces that draw
// each of its characters that has every visible character of it (a letter and its marks
// from one font), else the face that draws its first character.
const Face* ClusterFace(const Face& face, std::u32string_view cluster) {
  // Invisible characters such as joiners don't count, so a face lacking a glyph for one is not
  // rejected. The cluster must not be empty, as the last resort reads its first character.
  const auto covers = [&](const Face& f) {
    return std::all_of(cluster.begin(), cluster.end(),
                       [&](char32_t c) { return IsDefaultIgnorable(c) || f.Covers(c); });
  };
  if (covers(face)) return &face;
  for (char32_t c : cluster)
    if (const Face& drawer = face.FaceFor(c); &drawer != &face && covers(drawer)) return &drawer;
  return &face.FaceFor(cluster.front());
}

// The items of characters begin .. end - 1, in logical order.
std::vector<Item> Itemize(const Face& face, std::u32string_view codes, std::size_t begin,
                          std::size_t end, const std::vector<std::size_t>& graphemes,
                          const std::vector<hb_script_t>& scripts) {
  std::vector<Item> items;
  // The boundaries must ascend. With boundaries 0, 1, 3, 4 and a run from 1 to 4, the first one
  // past the start is 3, giving clusters 1 to 3 and 3 to 4. A cluster reaching past the run is cut
  // at its end.
  auto g = std::upper_bound(graphemes.begin(), graphemes.end(), begin);
  for (std::size_t at = begin; at < end;) {
    const std::size_t clusterEnd = std::min(g != graphemes.end() ? *g : end, end);
    if (g != graphemes.end()) ++g;
    const Face* from = ClusterFace(face, codes.substr(at, clusterEnd - at));
    // The first character's script stands for the whole cluster, so a mark never starts an item of
    // its own.
    const hb_script_t script = scripts[at];
    if (!items.empty() && items.back().From == from && items.back().Script == script)
      items.back().End = clusterEnd;
    else
      items.push_back({at, clusterEnd, from, script});
    at = clusterEnd;
  }
  return items;
}

// Clearing also drops direction, script and language, which have to be set again for each item.
// Glyph arrays read from the buffer are lost at the next call, so a caller must finish with one
// item before shaping another.
hb_buffer_t* SharedBuffer() {
  static hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_clear_contents(buffer);
  return buffer;
}

// Shapes one item with the whole line as context; glyphs come left to right.
hb_buffer_t* ShapeItem(std::u32string_view codes, const Item& item, bool rightToLeft) {
  hb_buffer_t* buffer = SharedBuffer();
  static_assert(sizeof(char32_t) == sizeof(std::uint32_t));
  // Passing the whole line lets a letter at an item's edge join with its neighbour beyond it. It
  // also makes the cluster values indices into the whole line, which the callers rely on.
  hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(codes.data()),
                      static_cast<int>(codes.size()), static_cast<unsigned>(item.Begin),
                      static_cast<int>(item.End - item.Begin));
  hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, item.Script);
  hb_buffer_set_language(buffer, hb_language_get_default());
  hb_shape(item.From->ShapingFont(), buffer, nullptr, 0);
  return buffer;
}

// Rounds 64ths of a pixel to the nearest pixel, halves upwards: 95 gives 1 and 96 gives 2.
int Pixels(hb_position_t p) { return static_cast<int>((p + 32) >> 6); }

// Positions in drawn pixels: a scaled colour font's shrink with its strikes.
hb_position_t Scaled(const Face& face, hb_position_t p) {
  const double s = face.PositionScale();
  return s == 1 ? p : static_cast<hb_position_t>(std::lround(p * s));
}

// A synthesised bold glyph is one pixel wider, as on the unshaped path.
hb_position_t Advance(const Face& face, const hb_glyph_position_t& p) {
  // Marks with no advance are not widened, or they would push the following text along.
  return Scaled(face, p.x_advance) + (face.SynthesizesBold() && p.x_advance > 0 ? 64 : 0);
}

void Place(std::u32string_view codes, const LineChars& chars,
           const Item& item, bool rightToLeft, hb_position_t& pen, ShapedLine& out) {
  hb_buffer_t* buffer = ShapeItem(codes, item, rightToLeft);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
  // The clusters of the marked characters inside the item: the last cluster starting at or
  // before each of them.
  std::vector<unsigned> markedClusters;
  // A marked character may have been merged into an earlier one's cluster: with clusters 0, 1 and
  // 3, marked character 2 belongs to 1. The search takes the largest value that qualifies, because
  // clusters descend in right-to-left items.
  for (std::size_t m : chars.Marked) {
    if (m < item.Begin || m >= item.End) continue;
    unsigned best = 0;
    bool found = false;
    for (unsigned i = 0; i < count; ++i)
      if (infos[i].cluster <= m && (!found || infos[i].cluster > best)) {
        best = infos[i].cluster;
        found = true;
      }
    if (found) markedClusters.push_back(best);
  }
  for (unsigned i = 0; i < count; ++i) {
    const Face& from = *item.From;
    const int x = Pixels(pen + Scaled(from, pos[i].x_offset));
    // After shaping, codepoint holds a glyph index. The glyph's address is kept in cached lines,
    // so the face must keep its glyphs in place. HarfBuzz's y grows upwards, hence the minus.
    out.Glyphs.push_back({&from, &from.GlyphAtIndex(infos[i].codepoint), infos[i].codepoint, x,
                          -Pixels(Scaled(from, pos[i].y_offset))});
    const hb_position_t next = pen + Advance(from, pos[i]);
    if (std::find(markedClusters.begin(), markedClusters.end(), infos[i].cluster) !=
        markedClusters.end())
      out.Underlines.emplace_back(Pixels(pen), Pixels(next));
    // The pen stays in 64ths, so rounding doesn't build up: three advances of 96 end at 288, drawn
    // as 5 pixels, where rounding each would give 6.
    pen = next;
  }
}

ShapedLine Build(const Face& face, std::string_view utf8, bool prefixes, Paragraph paragraph) {
  ShapedLine out;
  const LineChars chars = ReadLine(utf8, prefixes);
  const std::u32string_view codes = chars.Codes;
  if (codes.empty()) return out;
  const std::vector<std::size_t> graphemes = GraphemeBoundaries(codes);
  const std::vector<hb_script_t> scripts = Scripts(codes);
  hb_position_t pen = 0;
  for (const DirectionRun& run : VisualRuns(codes, paragraph)) {
    std::vector<Item> items = Itemize(face, codes, run.Begin, run.End, graphemes, scripts);
    // Items come in logical order but the pen moves rightwards, so a right-to-left run places its
    // last item first.
    if (run.RightToLeft) std::reverse(items.begin(), items.end());
    for (const Item& item : items) Place(codes, chars, item, run.RightToLeft, pen, out);
  }
  out.Width = Pixels(pen);
  return out;
}

TextAnalysis BuildAnalysis(const Face& face, std::u32string_view codes) {
  TextAnalysis analysis{std::vector<int>(codes.size(), 0), GraphemeBoundaries(codes),
                        LineBreaks(codes)};
  std::vector<int>& advances = analysis.Advances;
  if (codes.empty()) return analysis;
  const std::vector<hb_script_t> scripts = Scripts(codes);
  for (const Item& item : Itemize(face, codes, 0, codes.size(), analysis.Clusters, scripts)) {
    // No bidirectional runs are needed for advances; the script picks the direction, and one
    // without a fixed direction is shaped left to right.
    const bool rtl = hb_script_get_horizontal_direction(item.Script) == HB_DIRECTION_RTL;
    hb_buffer_t* buffer = ShapeItem(codes, item, rtl);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    // Glyphs of one cluster add up on its first character. Each advance is rounded by itself, so
    // the sum can differ from the width Shape reports, which is why FitClusters measures its
    // prefix again.
    for (unsigned i = 0; i < count; ++i)
      advances[infos[i].cluster] += Pixels(Advance(*item.From, pos[i]));
  }
  return analysis;
}

// The last few results, looked up by face, direction and text.
template <typename Value>
class RecentResults {
 public:
  template <typename Make>
  const Value& Get(const Face* face, unsigned flags, std::u32string_view key32,
                   std::string_view key8, Make make) {
    const std::size_t hash = std::hash<std::string_view>()(key8) ^
                             std::hash<std::u32string_view>()(key32) ^
                             (reinterpret_cast<std::uintptr_t>(face) * 31 + flags);
    // The hash spares most string comparisons, and the full comparison settles collisions. Faces
    // are told apart by address, so a face must outlive its entries.
    for (Entry& e : entries_)
      if (e.Used && e.Hash == hash && e.From == face && e.Flags == flags && e.Key8 == key8 &&
          e.Key32 == key32)
        return e.Result;
    // Slots are reused in the order they were filled, and a hit doesn't renew one: the 65th miss
    // overwrites the first slot, however recently it was read.
    Entry& slot = entries_[next_];
    next_ = (next_ + 1) % entries_.size();
    slot = {true, hash, face, flags, std::string(key8), std::u32string(key32), make()};
    return slot.Result;
  }

 private:
  struct Entry {
    bool Used = false;
    std::size_t Hash = 0;
    const Face* From = nullptr;
    unsigned Flags = 0;
    std::string Key8;
    std::u32string Key32;
    Value Result;
  };
  std::array<Entry, 64> entries_{};
  std::size_t next_ = 0;
};

}  // namespace

LineChars ReadLine(std::string_view utf8, bool prefixes) {
  LineChars chars;
  CharCursor cursor(utf8, 0, prefixes);
  LaidChar c;
  while (cursor.Next(c)) {
    if (c.Marked) chars.Marked.push_back(chars.Codes.size());
    chars.Codes.push_back(c.Code);
    chars.Bytes.push_back(c.Begin);
  }
  // The extra entry lets a boundary after the last character be turned into a byte offset as well.
  chars.Bytes.push_back(utf8.size());
  return chars;
}

const ShapedLine& Shape(const Face& face, std::string_view utf8, bool prefixes,
                        Paragraph paragraph) {
  static RecentResults<ShapedLine> recent;
  // The key is the raw text before prefix processing, so the prefix setting takes the low bit and
  // the direction the bits above it.
  const unsigned flags = static_cast<unsigned>(paragraph) * 2 + (prefixes ? 1 : 0);
  return recent.Get(&face, flags, {}, utf8, [&] { return Build(face, utf8, prefixes, paragraph); });
}

const TextAnalysis& Analyze(const Face& face, std::u32string_view codes) {
  static RecentResults<TextAnalysis> recent;
  return recent.Get(&face, 0, codes, {}, [&] { return BuildAnalysis(face, codes); });
}

}  // namespace text

}  // namespace qv
