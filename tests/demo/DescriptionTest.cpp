// The window as its description builds it: every named control with its class, parent,
// bounds and stored settings, the stored bitmaps, fonts and texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "ShowcaseFixture.h"
#include "qvbuttons/platform/core/Resources.h"
#include "qvbuttons/platform/streaming/FormText.h"
#include "qvbuttons/platform/streaming/Published.h"
#include "qvbuttons/platform/streaming/Streaming.h"

using namespace qv;

namespace {

using namespace showcase;

// ---------------------------------------------------------------------------------------------
// What a published property holds, as a description would write it ("taCenter", "14935011",
// "[fsBold]", "True"); a dotted path reads a property of an owned object ("Font.Height").
std::string PropertyText(TObject* object, std::string_view path) {
  // Each turn deals with one part of the path. For "Font.Height" the first turn finds Font, steps
  // into the object it holds and leaves "Height"; the second finds no dot and returns the value's
  // text. Without a dot, substr up to npos yields the whole path.
  for (;;) {
    const auto dot = path.find('.');
    const TPropInfo* prop = FindPublishedProperty(object->ClassType(), path.substr(0, dot));
    // A missing property becomes a text instead of a failure here, so the caller's comparison
    // fails and its message names the part of the path that was not found.
    if (!prop) return "<no property " + std::string(path.substr(0, dot)) + ">";
    if (dot == std::string_view::npos) {
      const TValue v = prop->Get(*object);
      switch (v.kind) {
        // The text follows the kind in which the property gives its value. A colour that reads
        // back as an identifier must be tabled by name, as clBlack, and one that reads back as a
        // number in decimal, as 14603222.
        case TValue::Kind::Integer:
          return std::to_string(v.integer);
        case TValue::Kind::Ident:
        case TValue::Kind::String:
          return v.text;
        // Members are joined in the order the value lists them, so a table entry with several must
        // use that order. An empty set gives "[]", as for a font without styles.
        case TValue::Kind::Set: {
          std::string s = "[";
          for (std::size_t i = 0; i < v.items.size(); ++i) {
            if (i) s += ", ";
            s += v.items[i];
          }
          return s += "]";
        }
        default:
          // Kinds that the tables do not use come out in angle brackets, which keeps them from
          // being taken for a tabled value.
          return std::string("<").append(v.Describe()).append(">");
      }
    }
    // The cast is not checked at run time: a dot may follow only a property that holds an object,
    // as Font and HotTrackFont do. The loop then goes on with that object and the rest of the
    // path.
    object = static_cast<const TObjectPropInfo*>(prop)->Object(*object);
    path = path.substr(dot + 1);
  }
}

// Pages have no name, so a control on one gives its parent as "page " and the page's caption, for
// example "page Shapes". A control without a parent gives "-".
std::string ParentName(const TControl* c) {
  const TWinControl* p = c->Parent();
  if (!p) return "-";
  if (p->Is<TPage>()) return "page " + p->Caption();
  return p->Name();
}

// One named control as the window's tables give it. A width of -1 is the size an
// auto-sized label takes from its text, not looked at here.
struct Row {
  // The tables fill rows by position in brace lists, so changing the order of these fields changes
  // the meaning of every row.
  std::string Name, Class, Parent;
  // Bounds are measured in the parent, as Left and Top are, not on the screen.
  int Left, Top, Width, Height;
  std::vector<std::string> Settings;  // "Property=Value"
};

// Takes the first list by value, so the caller's list stays as it is. Nothing is merged: each
// setting is checked by itself, so a property given different values in both lists could never
// pass.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// What the navigation buttons have in common; the tag and the caption are added for each one.
// GroupIndex=1 with AllowAllUp=False keeps one of them down, the one for the page on show.
const std::vector<std::string> kNavigationSettings = {"Align=alTop",
                                                      "Style=bsEncarta",
                                                      "Flat=True",
                                                      "GroupIndex=1",
                                                      "ColorWhenDown=11899524",
                                                      "HotTrackColor=13218477",
                                                      "LightColor=clBlack",
                                                      "ShadowColor=clBlack",
                                                      "SlowDecease=True",
                                                      "ParentColor=True",
                                                      "Color=14603222",
                                                      "AllowAllUp=False",
                                                      "Alignment=taLeftJustify",
                                                      "OnClick=BtnClick",
                                                      "OnMouseUp=NavigationMouseUp"};
// The two headings in the navigation panel are pack buttons as well. GroupIndex=0 keeps them out
// of the group of the buttons around them.
const std::vector<std::string> kSectionSettings = {
    "Align=alTop", "Color=14935011", "ParentColor=False",       "Style=bsNormal",
    "Flat=False",  "GroupIndex=0",   "Alignment=taLeftJustify", "Tag=0"};
// Must stay above kWrapSettings, which copies it: constants at this level are initialised in the
// order in which the file defines them.
const std::string kLongCaption = "Caption=This text is too long for a \"normal\" button...";
const std::vector<std::string> kWrapSettings = {kLongCaption, "NumGlyphs=2", "WordWrap=True"};
// NumGlyphs=0 holds only while the window has not been shown, since these buttons get their glyphs
// in FormShow.
const std::vector<std::string> kShapeSettings = {"Style=bsShape", "Cursor=crHandPoint",
                                                 "UseHotTrackFont=True", "NumGlyphs=0"};

// The tag is the index of the page that the button opens. The top grows by the button height of 23
// from one row to the next, headings included, because all of them are aligned to the top of
// Panel1.
Row Nav(std::string name, int top, int tag, std::string caption) {
  return {
      name,     "TQvSpeedButton",
      "Panel1", 0,
      top,      116,
      23,       Join({"Tag=" + std::to_string(tag), "Caption=" + caption}, kNavigationSettings)};
}
// Has the same place and size as a navigation button, so headings and buttons form one unbroken
// column.
Row Section(std::string name, int top, std::string caption) {
  return {name,     "TQvSpeedButton",
          "Panel1", 0,
          top,      116,
          23,       Join({"Caption=" + caption}, kSectionSettings)};
}
// Like a button of the word wrapping page, with the same size and shared settings, but with the
// form itself as parent.
Row Covered(std::string name, int left, int top, std::string alignment, std::string layout) {
  return {name,    "TQvSpeedButton",
          "Form2", left,
          top,     150,
          60,      Join({"Alignment=" + alignment, "Layout=" + layout}, kWrapSettings)};
}
// Button n stands at 24 * n, because the column's heading takes the first 24 pixels: button 1 is
// at 24 and button 10 at 240.
Row Stock(int n) {
  const std::string c = "Button " + std::to_string(n);
  return {"SpeedButton" + std::to_string(n),
          "TSpeedButton",
          "Panel5",
          0,
          24 * n,
          104,
          24,
          {"Caption=" + c, "GroupIndex=2", "Flat=True", "Align=alNone", "Down=False"}};
}
// Stands beside the stock button of the same number, with the same bounds inside its own panel.
// The name is passed in because the component names do not follow the button numbers.
Row Pack(int n, std::string name) {
  const std::string c = "Button " + std::to_string(n);
  return {name,
          "TQvSpeedButton",
          "Panel7",
          0,
          24 * n,
          104,
          24,
          {"Align=alTop", "Caption=" + c, "Color=clGray", "ParentColor=False", "Flat=True",
           "NumGlyphs=1", "GroupIndex=1", "HotTrackColor=10592673", "Down=False"}};
}
Row Wrap(std::string name, int left, int top, std::string alignment, std::string layout) {
  return {name,
          "TQvSpeedButton",
          "page Wordwrap",
          left,
          top,
          150,
          60,
          Join({"Alignment=" + alignment, "Layout=" + layout}, kWrapSettings)};
}
// QvButton4 and QvButton5 are built with this too: in spite of their names they are of class
// TQvSpeedButton.
Row Shape(std::string name, int left, int top, std::vector<std::string> settings) {
  return {
      name, "TQvSpeedButton", "page Shapes", left, top, 100, 50, Join(settings, kShapeSettings)};
}
Row Box(std::string name, std::string caption, int l, int t, int w, int h, int tabOrder) {
  return {name,
          "TGroupBox",
          "page Stanfeat",
          l,
          t,
          w,
          h,
          {"Caption=" + caption, "TabOrder=" + std::to_string(tabOrder)}};
}
Row Speed(std::string name, std::string parent, int l, int t, int w, int h,
          std::vector<std::string> s) {
  return {name, "TQvSpeedButton", parent, l, t, w, h, s};
}
// The width is -1 and so not checked, but the height is: 13 is one line of text in the window's
// font.
Row Label(std::string name, std::string parent, int l, int t, std::string caption) {
  return {name, "TLabel", parent, l, t, -1, 13, {"Caption=" + caption, "AutoSize=True"}};
}

// The parts must fill the client area of 632 by 423. Across, Panel1 takes 120 and Panel2 the other
// 512; down, Panel3 takes 30 of Panel2 and Notebook1 the other 393. A change to one of these sizes
// moves its neighbour and the pages inside.
std::vector<Row> FrameRows() {
  return {
      Covered("QvSpeedButton47", 24, 80, "taLeftJustify", "blGlyphLeft"),
      Covered("QvSpeedButton48", 23, 152, "taLeftJustify", "blGlyphRight"),
      Covered("QvSpeedButton49", 22, 224, "taCenter", "blGlyphTop"),
      Covered("QvSpeedButton50", 21, 296, "taCenter", "blGlyphBottom"),
      {"Panel1",
       "TPanel",
       "Form2",
       0,
       0,
       120,
       423,
       {"Align=alLeft", "BevelOuter=bvNone", "BorderStyle=bsSingle", "Color=14603222",
        "TabOrder=0"}},
      {"Panel2",
       "TPanel",
       "Form2",
       120,
       0,
       512,
       423,
       {"Align=alClient", "BevelOuter=bvNone", "Color=14935011", "TabOrder=1"}},
      {"Panel3",
       "TPanel",
       "Panel2",
       0,
       0,
       512,
       30,
       {"Align=alTop", "Alignment=taLeftJustify", "BevelOuter=bvNone", "Color=14603222",
        "Font.Charset=DEFAULT_CHARSET", "Font.Color=clBlack", "Font.Height=-16",
        "Font.Name=MS Sans Serif", "Font.Style=[fsBold]", "ParentFont=False", "TabOrder=0"}},
      {"Notebook1",
       "TNotebook",
       "Panel2",
       0,
       30,
       512,
       393,
       {"Align=alClient", "Color=14935011", "ParentColor=False", "TabOrder=1", "PageIndex=0"}},
      Section("QvSpeedButton1", 0, "QvSpeedButton"),
      Nav("QvSpeedButton2", 23, 0, "Why I made it"),
      Nav("QvSpeedButton3", 46, 1, "Standard features"),
      Nav("QvSpeedButton4", 69, 2, "Color games..."),
      Nav("QvSpeedButton32", 92, 3, "Word wrapping"),
      Nav("QvSpeedButton63", 115, 5, "Shapes"),
      Section("QvSpeedButton5", 138, "QvButton"),
      Nav("QvSpeedButton6", 161, 4, "Introduction"),
  };
}

// Three panels share the page: 272 + 120 + 120 = 512. Each has a border width of 6, so what fills
// it is 12 smaller both ways: 120 by 393 leaves 108 by 381 for Panel5. The single border of Panel5
// takes 4 more, which gives the buttons their width of 104.
std::vector<Row> WhymadeRows() {
  const std::vector<std::string> column = {"Align=alClient", "BevelOuter=bvNone",
                                           "BorderStyle=bsSingle", "Color=clGray", "TabOrder=0"};
  // QvSpeedButton7 uses this list with no caption added; its caption is checked in the test of the
  // texts.
  const std::vector<std::string> header = {"Align=alTop", "Alignment=taCenter", "Color=14935011",
                                           "ParentColor=False"};
  std::vector<Row> rows = {
      {"Panel8",
       "TPanel",
       "page Whymade",
       0,
       0,
       272,
       393,
       {"Align=alClient", "BevelOuter=bvNone", "BorderWidth=6", "ParentColor=True", "TabOrder=2"}},
      {"Memo1",
       "TMemo",
       "Panel8",
       6,
       6,
       260,
       381,
       {"Align=alClient", "BorderStyle=bsNone", "ParentColor=True", "ReadOnly=True", "TabOrder=0"}},
      {"Panel4",
       "TPanel",
       "page Whymade",
       272,
       0,
       120,
       393,
       {"Align=alRight", "BevelOuter=bvNone", "BorderWidth=6", "Caption=Panel3", "ParentColor=True",
        "TabOrder=0"}},
      {"Panel5", "TPanel", "Panel4", 6, 6, 108, 381, column},
      Speed("QvSpeedButton7", "Panel5", 0, 0, 104, 24, header),
      {"Panel6",
       "TPanel",
       "page Whymade",
       392,
       0,
       120,
       393,
       {"Align=alRight", "BevelOuter=bvNone", "BorderWidth=6", "ParentColor=True", "TabOrder=1"}},
      {"Panel7", "TPanel", "Panel6", 6, 6, 108, 381, column},
      Speed("QvSpeedButton8", "Panel7", 0, 0, 104, 24, Join({"Caption=QvSpeedButton"}, header)),
  };
  // The component names in the order of the button numbers: "Button 1" is QvSpeedButton13 and
  // "Button 10" is QvSpeedButton28.
  const char* pack[] = {"QvSpeedButton13", "QvSpeedButton12", "QvSpeedButton11", "QvSpeedButton10",
                        "QvSpeedButton9",  "QvSpeedButton24", "QvSpeedButton25", "QvSpeedButton26",
                        "QvSpeedButton27", "QvSpeedButton28"};
  // Adds 20 rows, a stock button and a pack button for each number. The array starts at 0 and the
  // numbers at 1, hence n - 1.
  for (int n = 1; n <= 10; ++n) {
    rows.push_back(Stock(n));
    rows.push_back(Pack(n, pack[n - 1]));
  }
  return rows;
}

// Image2 shows how much of a group box is left inside: it fills GroupBox6, which is 129 by 93,
// from (2, 15) with 125 by 76. The frame takes 2 at the left, right and bottom, and 15 at the top
// where the caption stands.
std::vector<Row> StanfeatRows() {
  const std::string box5 = "GroupBox5", box4 = "GroupBox4", box1 = "GroupBox1", box6 = "GroupBox6",
                    box2 = "GroupBox2", box7 = "GroupBox7", box8 = "GroupBox8";
  // For the four buttons that show the layouts. NumGlyphs=2 fits their bitmap, which is 32 by 16
  // and holds two square images.
  const std::vector<std::string> printer = {"Alignment=taCenter", "NumGlyphs=2"};
  return {
      Box(box5, "Glyph and layout...", 20, 20, 309, 93, 3),
      Box(box4, "Flat", 340, 20, 129, 93, 2),
      Box(box1, "Alignment", 20, 128, 169, 120, 0),
      Box(box6, "Transparency", 196, 128, 129, 93, 4),
      Box(box2, "Style", 339, 128, 129, 229, 1),
      Box(box7, "Glyphs...", 20, 264, 169, 93, 5),
      Box(box8, "HotTrackFont", 200, 264, 129, 93, 6),
      Speed("QvSpeedButton35", box5, 8, 20, 60, 60,
            Join({"Caption=Left", "Layout=blGlyphLeft"}, printer)),
      Speed("QvSpeedButton36", box5, 82, 20, 60, 60,
            Join({"Caption=Right", "Layout=blGlyphRight"}, printer)),
      Speed("QvSpeedButton38", box5, 155, 20, 60, 60,
            Join({"Caption=Top", "Layout=blGlyphTop"}, printer)),
      Speed("QvSpeedButton37", box5, 229, 20, 60, 60,
            Join({"Caption=Bottom", "Layout=blGlyphBottom"}, printer)),
      Speed("QvSpeedButton22", box4, 13, 24, 100, 23,
            {"Caption=Yes", "Alignment=taCenter", "Flat=True"}),
      Speed("QvSpeedButton23", box4, 13, 52, 100, 23,
            {"Caption=No", "Alignment=taCenter", "Flat=False"}),
      Speed("QvSpeedButton14", box1, 29, 24, 100, 23,
            {"Caption=Left justified", "Alignment=taLeftJustify"}),
      Speed("QvSpeedButton15", box1, 29, 52, 100, 23,
            {"Caption=Right justified", "Alignment=taRightJustify"}),
      Speed("QvSpeedButton16", box1, 29, 80, 100, 23, {"Caption=Centered", "Alignment=taCenter"}),
      {"Image2", "TImage", box6, 2, 15, 125, 76, {"Align=alClient", "Stretch=True"}},
      Speed("QvSpeedButton29", box6, 13, 24, 100, 23,
            {"Caption=Yes", "Alignment=taCenter", "Transparent=True"}),
      Speed("QvSpeedButton30", box6, 13, 52, 100, 23,
            {"Caption=No", "Alignment=taCenter", "Transparent=False"}),
      Speed("QvSpeedButton17", box2, 13, 24, 100, 23,
            {"Caption=Normal", "Alignment=taCenter", "Style=bsNormal"}),
      Speed("QvSpeedButton18", box2, 13, 52, 100, 23,
            {"Caption=Encarta", "Alignment=taLeftJustify", "Style=bsEncarta",
             "ColorWhenDown=2415292", "HotTrackColor=9238244", "LightColor=clBlack"}),
      Speed("QvSpeedButton19", box2, 13, 80, 100, 23,
            {"Caption=Modern", "Alignment=taCenter", "Style=bsModern", "ShadowColor=clGray"}),
      Speed("QvSpeedButton61", box2, 13, 108, 100, 23,
            {"Caption=Old", "Alignment=taCenter", "Style=bsOld", "ShadowColor=clBtnShadow"}),
      Speed("QvSpeedButton62", box2, 13, 136, 100, 30,
            {"Caption=Shaped", "Alignment=taCenter", "Style=bsShape", "NumGlyphs=4"}),
      Label("Label8", box2, 34, 180, "...what else?"),
      Label("Label9", box2, 34, 196, "suggestions?"),
      Speed("QvSpeedButton31", box7, 8, 20, 60, 60,
            {"Caption=Left", "Alignment=taCenter", "Layout=blGlyphTop", "NumGlyphs=4"}),
      Label("Label1", box7, 84, 16, "1st  - Normal"),
      Label("Label2", box7, 84, 32, "2nd - Disabled"),
      Label("Label3", box7, 84, 48, "3rd  - Down"),
      Label("Label4", box7, 84, 64, "4th  - Hottrack"),
      Speed("QvSpeedButton59", box8, 13, 24, 100, 23,
            {"Caption=Yes", "Alignment=taCenter", "UseHotTrackFont=True",
             "HotTrackFont.Color=clBlue", "HotTrackFont.Style=[fsUnderline]"}),
      Speed("QvSpeedButton60", box8, 13, 52, 100, 23,
            {"Caption=No", "Alignment=taCenter", "UseHotTrackFont=False"}),
  };
}

// Each button here holds ColorStyle=qcsCustom, so the look named by its caption is tabled as
// single colours and settings.
std::vector<Row> ColgamRows() {
  const std::string box = "GroupBox3";
  // Captures the box by reference and is used only within this function. It fixes what the eight
  // buttons share: the parent, the size of 114 by 30 and the two settings put before their own.
  auto b = [&](std::string name, int l, int t, std::vector<std::string> s) {
    return Speed(name, box, l, t, 114, 30, Join({"Alignment=taCenter", "ColorStyle=qcsCustom"}, s));
  };
  return {
      {box,
       "TGroupBox",
       "page Colgam",
       22,
       24,
       307,
       237,
       {"Caption=Pre-defined color styles", "TabOrder=0"}},
      b("QvSpeedButton34", 20, 32,
        {"Caption=Standard", "Style=bsNormal", "ParentColor=True", "LightColor=clWhite",
         "ShadowColor=clBlack"}),
      b("QvSpeedButton39", 20, 84,
        {"Caption=Chrome", "Style=bsModern", "Color=clSilver", "ParentColor=False",
         "LightColor=clWhite", "ShadowColor=clGray"}),
      b("QvSpeedButton42", 20, 132,
        {"Caption=Red", "Style=bsModern", "Color=clRed", "ParentColor=False", "LightColor=12632319",
         "ShadowColor=192"}),
      b("QvSpeedButton40", 20, 180,
        {"Caption=Blue", "Style=bsModern", "Color=16744448", "ParentColor=False",
         "LightColor=clAqua", "ShadowColor=clBlue"}),
      b("QvSpeedButton43", 160, 32,
        {"Caption=UltraFlat 1", "Style=bsNormal", "ParentColor=True", "LightColor=11899524",
         "ShadowColor=11899524", "Flat=True", "ColorWhenDown=11899524", "HotTrackColor=14603222",
         "UseHotTrackFont=True", "HotTrackFont.Color=clBlue", "HotTrackFont.Style=[]"}),
      b("QvSpeedButton20", 160, 84,
        {"Caption=UltraFlat 2", "Style=bsNormal", "ParentColor=True", "LightColor=clBlack",
         "ShadowColor=clBlack", "Flat=True", "ColorWhenDown=2415292", "HotTrackColor=9238244"}),
      b("QvSpeedButton21", 160, 132,
        {"Caption=Aqua (Mac OS?)", "Style=bsModern", "Color=15519380", "ParentColor=False",
         "LightColor=16574164", "ShadowColor=clBlack"}),
      b("QvSpeedButton41", 160, 180,
        {"Caption=Gold", "Style=bsModern", "Color=49344", "ParentColor=False",
         "LightColor=clYellow", "ShadowColor=clOlive"}),
  };
}

// Twelve buttons, one column for each alignment and one row for each glyph layout. Rows are 72
// apart, and each starts one pixel further left than the row above (16, 15, 14, 13). These uneven
// values are what the description stores, so they must not be evened out here.
std::vector<Row> WordwrapRows() {
  const std::string page = "page Wordwrap";
  // With AutoSize off the width is a stored setting and not the result of the text, so these
  // labels have a real width of 150 in the table.
  const std::vector<std::string> label = {"AutoSize=False", "Alignment=taCenter"};
  return {
      {"Memo4",
       "TMemo",
       page,
       20,
       16,
       465,
       33,
       {"BorderStyle=bsNone", "ParentColor=True", "ReadOnly=True", "TabOrder=0"}},
      {"Label5", "TLabel", page, 16, 72, 150, 13, Join({"Caption=taLeftJustify"}, label)},
      {"Label6", "TLabel", page, 184, 72, 150, 13, Join({"Caption=taRightJustify"}, label)},
      {"Label7", "TLabel", page, 348, 72, 150, 13, Join({"Caption=taCenter"}, label)},
      Wrap("QvSpeedButton46", 16, 92, "taLeftJustify", "blGlyphLeft"),
      Wrap("QvSpeedButton45", 15, 164, "taLeftJustify", "blGlyphRight"),
      Wrap("QvSpeedButton44", 14, 236, "taLeftJustify", "blGlyphTop"),
      Wrap("QvSpeedButton33", 13, 308, "taLeftJustify", "blGlyphBottom"),
      Wrap("QvSpeedButton51", 184, 92, "taRightJustify", "blGlyphLeft"),
      Wrap("QvSpeedButton52", 183, 164, "taRightJustify", "blGlyphRight"),
      Wrap("QvSpeedButton53", 182, 236, "taRightJustify", "blGlyphTop"),
      Wrap("QvSpeedButton54", 181, 308, "taRightJustify", "blGlyphBottom"),
      Wrap("QvSpeedButton55", 348, 92, "taCenter", "blGlyphLeft"),
      Wrap("QvSpeedButton56", 347, 164, "taCenter", "blGlyphRight"),
      Wrap("QvSpeedButton57", 346, 236, "taCenter", "blGlyphTop"),
      Wrap("QvSpeedButton58", 345, 308, "taCenter", "blGlyphBottom"),
  };
}

// The tab order differs from the order of the rows: QvButton1, QvButton6, Memo3, QvButton2,
// QvButton3, Button1. The focus test presses Tab once and relies on the first two.
std::vector<Row> IntroRows() {
  const std::string page = "page Intro";
  // Shared by the four buttons of class TQvButton, all of which are on this page.
  const std::vector<std::string> qv = {"ModalResult=0",     "UseHotTrackFont=False",
                                       "ParentColor=False", "Kind=bkCustom",
                                       "Default=False",     "Cancel=False"};
  return {
      {"QvButton1", "TQvButton", page, 24, 24, 200, 40,
       Join({"Caption=ever seen an ultraflat button?", "Color=14935011", "Flat=True",
             "ColorWhenDown=11899524", "HotTrackColor=14603222", "LightColor=11899524",
             "ShadowColor=11899524", "Alignment=taCenter", "TabOrder=0"},
            qv)},
      {"QvButton6", "TQvButton", page, 252, 24, 200, 40,
       Join({"Caption=...or a golden one?", "Style=bsModern", "Color=49344", "HotTrackColor=57311",
             "LightColor=clYellow", "ShadowColor=clOlive", "TabOrder=1"},
            qv)},
      {"Memo3",
       "TMemo",
       page,
       16,
       100,
       480,  // widened from 473: its first line is 476 pixels wide, and the margins take 4
       37,
       {"BorderStyle=bsNone", "ParentColor=True", "ReadOnly=True", "TabOrder=2"}},
      {"Button1",
       "TButton",
       page,
       48,
       172,
       100,
       23,
       {"TabOrder=5", "Default=False", "Cancel=False"}},
      {"QvButton3", "TQvButton", page, 48, 212, 100, 23,
       Join({"Caption=QvButton", "Color=14935011", "Style=bsNormal", "ShadowColor=clGray",
             "TabOrder=4"},
            qv)},
      {"QvButton2", "TQvButton", page, 384, 348, 100, 23,
       Join({"Caption=Close", "Style=bsModern", "Color=15519380", "LightColor=16574164",
             "ShadowColor=clBlack", "NumGlyphs=2", "TabOrder=3", "OnClick=QvButton2Click"},
            qv)},
  };
}

// Image1 sizes itself to its picture, so its 400 by 50 is the size of the stored bitmap. The four
// options form one group, in which only Option 1 starts down.
std::vector<Row> ShapesRows() {
  const std::string page = "page Shapes";
  // For the two long labels, whose boxes overlap: the first ends at 160 + 85 = 245 and the second
  // starts at 228. Their captions are checked in the test of the texts.
  const std::vector<std::string> text = {"AutoSize=False", "WordWrap=True", "Transparent=True",
                                         "BiDiMode=bdLeftToRight", "ParentBiDiMode=False"};
  return {
      {"Image1", "TImage", page, 24, 308, 400, 50, {"AutoSize=True", "Stretch=False"}},
      Shape("QvSpeedButton64", 32, 20,
            {"Caption=Option 1", "Alignment=taCenter", "Down=True", "GroupIndex=1"}),
      Shape("QvSpeedButton65", 32, 72,
            {"Caption=Option 2", "Alignment=taLeftJustify", "Down=False", "GroupIndex=1"}),
      Shape("QvSpeedButton66", 32, 124,
            {"Caption=Option 3", "Alignment=taLeftJustify", "Down=False", "GroupIndex=1"}),
      Shape("QvSpeedButton67", 32, 176,
            {"Caption=Option 4", "Alignment=taLeftJustify", "Down=False", "GroupIndex=1"}),
      {"Label10", "TLabel", page, 220, 160, 265, 85, text},
      {"Label11", "TLabel", page, 220, 228, 265, 73, text},
      Label("Label12", page, 24, 284, "Glyph image:"),
      Shape("QvButton4", 248, 76,
            {"Caption=Button2", "Color=14935011", "ParentColor=False", "GroupIndex=0"}),
      Shape("QvButton5", 248, 20,
            {"Caption=Button1", "Color=14935011", "ParentColor=False", "GroupIndex=0"}),
  };
}

// The window before it is shown: FormShow has not given the shape buttons their glyphs yet.
struct DescriptionTest : ShowcaseTest {
  // Replaces the base class's SetUp and does not call it, so the window is started once, without
  // being shown.
  void SetUp() override { Start(false); }

  // Looks up each row by name, so the order of rows does not matter. A failed ASSERT leaves this
  // function only: the other rows of that table go unchecked, while the caller carries on with the
  // next table.
  void CheckRows(const std::vector<Row>& rows) {
    for (const Row& r : rows) {
      SCOPED_TRACE(r.Name);
      // Null when there is no component of that name and also when the component is not a control.
      auto* c = dynamic_cast<TControl*>(Form2->FindComponent(r.Name));
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c->ClassName(), r.Class);
      EXPECT_EQ(ParentName(c), r.Parent);
      EXPECT_EQ(c->Left(), r.Left);
      EXPECT_EQ(c->Top(), r.Top);
      if (r.Width >= 0) {
        EXPECT_EQ(c->Width(), r.Width);
      }
      EXPECT_EQ(c->Height(), r.Height);
      for (const std::string& s : r.Settings) {
        // Splits at the first '=', so a value may itself contain one. A setting must be written as
        // "Property=Value" with no spaces around the sign, since both halves are compared as they
        // stand.
        const auto eq = s.find('=');
        EXPECT_EQ(PropertyText(c, s.substr(0, eq)), s.substr(eq + 1)) << s;
      }
      // Marks the row as looked at, even if some of its settings did not match, so a wrong value
      // is not reported a second time as a control without a table.
      checked_.insert(r.Name);
    }
  }

  // Filled by CheckRows and read by the same test, which compares it with the window's components
  // and fields. A new fixture object for every test means it starts empty.
  std::set<std::string> checked_;
};

// The form is checked apart from the tables because it is not one of its own components, so
// FindComponent with a row's name would not lead to it.
TEST_F(DescriptionTest, TheWindowItself) {
  EXPECT_EQ(Form2->Name(), "Form2");
  for (const char* s :
       {"Caption=Form2", "BorderStyle=bsDialog", "ClientWidth=632", "ClientHeight=423",
        "Position=poScreenCenter", "Color=clBtnFace", "Font.Charset=DEFAULT_CHARSET",
        "Font.Color=clWindowText", "Font.Height=-11", "Font.Name=MS Sans Serif", "Font.Style=[]",
        "PixelsPerInch=96", "TextHeight=13", "OldCreateOrder=False", "OnShow=FormShow"}) {
    const std::string_view v(s);
    EXPECT_EQ(PropertyText(Form2, v.substr(0, v.find('='))), v.substr(v.find('=') + 1)) << s;
  }
}

TEST_F(DescriptionTest, TheFrameAndEveryPageHoldTheirControlsAsTabled) {
  // Each page on its own, so that a failure names the page.
  const std::pair<const char*, std::vector<Row>> pages[] = {
      {"frame", FrameRows()},   {"Whymade", WhymadeRows()},   {"Stanfeat", StanfeatRows()},
      {"Colgam", ColgamRows()}, {"Wordwrap", WordwrapRows()}, {"Intro", IntroRows()},
      {"Shapes", ShapesRows()},
  };
  for (const auto& [page, rows] : pages) {
    SCOPED_TRACE(page);
    CheckRows(rows);
  }
  // Every named component is in a table, and every published field names one.
  for (int i = 0; i < Form2->ComponentCount(); ++i) {
    const TComponent* c = Form2->Components(i);
    // A component without a name cannot have a row, since rows are found by name.
    if (!c->Name().empty()) {
      EXPECT_TRUE(checked_.count(c->Name())) << c->Name() << " is in no table";
    }
  }
  // The rows of the seven tables: 16 for the frame, then 28, 33, 9, 16, 6 and 10 for the pages. As
  // this is a set, a name tabled twice counts once and makes the sum fall short.
  EXPECT_EQ(checked_.size(), 118u);
  int fields = 0;
  // The published members include properties and events too; only fields stand for controls.
  for (const TPropInfo* p : PublishedMembers(TForm2::StaticClass())) {
    if (p->Kind() != TPropKind::pkField) continue;
    ++fields;
    EXPECT_TRUE(checked_.count(p->Name())) << p->Name();
  }
  // As many fields as tabled names, and each field's name is in a table, so the two lists match
  // one to one.
  EXPECT_EQ(fields, 118);
  // Two samples show that a field points at the very object found under its name.
  EXPECT_EQ(Form2->QvSpeedButton63, Form2->FindComponent("QvSpeedButton63"));
  EXPECT_EQ(Form2->QvButton2, Form2->FindComponent("QvButton2"));
}

// The order counts because a page's index is the tag of its navigation button, from Whymade with 0
// to Shapes with 5.
TEST_F(DescriptionTest, TheSixPagesAreUnnamedAndInOrder) {
  EXPECT_EQ(
      Form2->Notebook1->PageNames(),
      (std::vector<std::string>{"Whymade", "Stanfeat", "Colgam", "Wordwrap", "Intro", "Shapes"}));
  for (int i = 0; i < 6; ++i) {
    // ParentName relies on this: it names a page by its caption, and so do the tables.
    EXPECT_TRUE(PageControl(i)->Name().empty());
    EXPECT_EQ(PageControl(i)->Color(), MakeColor(14935011));
  }
}

TEST_F(DescriptionTest, SeventyThreePackButtonsEachWithASuspendedTickerOfItsOwn) {
  // A set of pointers: a ticker shared by two buttons would be stored once and leave fewer than 73
  // at the end.
  std::set<TThread*> tickers;
  int speed = 0;
  for (TControl* c : PackButtons()) {
    // Ticker is reached through each button's own class, so the class is tested first. Both
    // branches are cast to TThread* to give the expression a single type.
    TThread* t = c->Is<TQvSpeedButton>()
                     ? static_cast<TThread*>(static_cast<TQvSpeedButton*>(c)->Ticker())
                     : static_cast<TThread*>(static_cast<TQvButton*>(c)->Ticker());
    ASSERT_NE(t, nullptr) << c->Name();
    EXPECT_TRUE(t->Suspended()) << c->Name();
    tickers.insert(t);
    // The test gives true or false, which adds 1 or 0 to the count of speed buttons.
    speed += c->Is<TQvSpeedButton>();
  }
  EXPECT_EQ(tickers.size(), 73u);
  // The pack's speed buttons by table: 12 in the frame, then 12, 19, 8, 12, 0 and 6 on the pages.
  // The other 4 of the 73 are the buttons of class TQvButton on page Intro.
  EXPECT_EQ(speed, 69);
}

TEST_F(DescriptionTest, EveryPackButtonHasTheWindowsFontForItsHotTrackFontUnlessTabledOtherwise) {
  // The buttons with a colour or style of their own. QvSpeedButton43 has the blue colour but no
  // underline, so colour and style are tabled separately.
  const std::map<std::string, std::pair<TColor, TFontStyles>> other = {
      {"QvSpeedButton59", {clBlue, TFontStyles{TFontStyle::fsUnderline}}},
      {"QvSpeedButton43", {clBlue, TFontStyles{}}},
      {"QvSpeedButton64", {clBlue, TFontStyles{TFontStyle::fsUnderline}}},
      {"QvSpeedButton65", {clBlue, TFontStyles{TFontStyle::fsUnderline}}},
      {"QvSpeedButton66", {clBlue, TFontStyles{TFontStyle::fsUnderline}}},
      {"QvSpeedButton67", {clBlue, TFontStyles{TFontStyle::fsUnderline}}},
      {"QvButton4", {clBlue, TFontStyles{TFontStyle::fsUnderline}}},
      {"QvButton5", {clBlue, TFontStyles{TFontStyle::fsUnderline}}},
  };
  for (TControl* c : PackButtons()) {
    SCOPED_TRACE(c->Name());
    const TFont* f = c->Is<TQvSpeedButton>() ? static_cast<TQvSpeedButton*>(c)->HotTrackFont()
                                             : static_cast<TQvButton*>(c)->HotTrackFont();
    // Name, height and character set must be the window's even for the buttons in the map above,
    // which differ in colour and style only.
    EXPECT_EQ(f->Name(), "MS Sans Serif");
    EXPECT_EQ(f->Height(), -11);
    EXPECT_EQ(f->Charset(), DEFAULT_CHARSET);
    auto it = other.find(c->Name());
    // A button that is not in the map must have the window's text colour and no styles.
    EXPECT_EQ(f->Color(), it == other.end() ? clWindowText : it->second.first);
    EXPECT_EQ(f->Style(), it == other.end() ? TFontStyles{} : it->second.second);
  }
}

TEST_F(DescriptionTest, TheTextsOfMemosAndLabels) {
  // The blank at the end of the first line is part of the stored text, and the comparison is
  // exact, so it must stay. The same goes for the first line of Memo3.
  EXPECT_EQ(
      Form2->Memo4->Lines()->Items(),
      (std::vector<std::string>{
          "You wanted it, you get it! Now both QvSpeedButton and QvButton know how to word-wrap ",
          "multi-line captions! Of course with full support for text alignments and all the other "
          "fun stuff!"}));
  EXPECT_EQ(
      Form2->Memo3->Lines()->Items(),
      (std::vector<std::string>{
          "QvButton offers nearly the same properties as QvSpeedButton, yet it's a \"real\" button "
          "you can \"click\" ",
          "with your keyboard!"}));
  EXPECT_EQ(Form2->Label10->Caption(),
            "Now both TQvSpeedButton and TQvButton may have any shape you desire - just give them "
            "a glyph "
            "(4 images: Default, Disabled, Down, HotTrack) and set the style property to bsShape. "
            "The left "
            "bottom pixel determines the transparent color...");
  EXPECT_EQ(Form2->Label11->Caption(),
            "Just one little drawback: The buttons don't know if there are really 4 glyphs set, so "
            "you'll "
            "have to set the NumGlyphs property to 4 manually... if you always use 4 glyphs, just "
            "change the "
            "SetNumGlyphs source...");
  // Four paragraphs in 24 lines: single empty lines between them, none at either end.
  const std::vector<std::string>& lines = Form2->Memo1->Lines()->Items();
  ASSERT_EQ(lines.size(), 24u);
  // Starts at 1 because the first paragraph has no empty line before it; each empty line then
  // opens another. Four paragraphs mean 3 empty lines and 21 lines of text.
  int paragraphs = 1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].empty()) continue;
    // The range checks come first, so that the neighbours are read only when they exist. An empty
    // line at either end, or two in a row, ends the test here.
    ASSERT_TRUE(i > 0 && i + 1 < lines.size() && !lines[i - 1].empty() && !lines[i + 1].empty())
        << i;
    ++paragraphs;
  }
  EXPECT_EQ(paragraphs, 4);
  // The two captions that name the platform's own stock buttons.
  EXPECT_EQ(Form2->QvSpeedButton7->Caption(), "Stock SpeedButton");
  EXPECT_EQ(Form2->Button1->Caption(), "Stock Button");
}

// ---------------------------------------------------------------------------------------------
// The stored bitmaps are the files in demo/bitmaps/, byte for byte.

std::vector<std::uint8_t> BitmapFile(const std::string& name) {
  // QV_SOURCE_DIR comes from the build, so the files are read from the source tree whatever
  // directory the test runs in.
  const auto path = std::filesystem::path(QV_SOURCE_DIR) / "demo" / "bitmaps" / name;
  std::ifstream in(path, std::ios::binary);
  // EXPECT and not ASSERT, because GoogleTest's fatal checks need a function that returns nothing.
  // If the file cannot be opened, the failure is noted and the result is empty.
  EXPECT_TRUE(in) << path;
  // The stream buffer iterator hands over every byte, where reading with >> would skip white
  // space; binary mode keeps line ends unchanged. The empty braces make the end iterator.
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// One file of demo/bitmaps with what is expected of it. The size is that of the whole bitmap, even
// when it holds several images side by side.
struct StoredBitmap {
  const char* File;
  std::vector<std::string> Users;  // the controls that store it
  int Width, Height, Bits;
};

std::vector<StoredBitmap> StoredBitmaps() {
  // These 8 and the 12 added below make 20 users of the printer. The first four are the covered
  // buttons on the form, the other four those of GroupBox5.
  std::vector<std::string> printer = {"QvSpeedButton47", "QvSpeedButton48", "QvSpeedButton49",
                                      "QvSpeedButton50", "QvSpeedButton35", "QvSpeedButton36",
                                      "QvSpeedButton37", "QvSpeedButton38"};
  for (const char* n : {"46", "45", "44", "33", "51", "52", "53", "54", "55", "56", "57", "58"})
    printer.push_back(std::string("QvSpeedButton") + n);
  std::vector<std::string> arrow;
  // The ten stock buttons, followed by the ten pack buttons beside them, so both columns show the
  // same glyph.
  for (int n = 1; n <= 10; ++n) arrow.push_back("SpeedButton" + std::to_string(n));
  for (const char* n : {"13", "12", "11", "10", "9", "24", "25", "26", "27", "28"})
    arrow.push_back(std::string("QvSpeedButton") + n);
  // A glyph holds its images side by side. The arrow is a single image of 16 by 16 and the tick
  // two of 18 by 18. The ovals hold four each, 100 by 30 in the small file and 100 by 50 in the
  // large one, which are the sizes of the shaped buttons on the two pages.
  return {
      {"printer.bmp", printer, 32, 16, 4},
      {"arrow.bmp", arrow, 16, 16, 4},
      {"ovals-small.bmp", {"QvSpeedButton62"}, 400, 30, 8},
      {"globe.bmp", {"QvSpeedButton31"}, 64, 16, 24},
      {"tick.bmp", {"QvButton2"}, 36, 18, 4},
      {"ovals-large.bmp", {"Image1"}, 400, 50, 8},
      {"clouds.bmp", {"Image2"}, 96, 96, 8},
  };
}

// The bitmap a control stores, or null for a control without one.
TBitmap* StoredBitmapOf(TComponent* c) {
  // A null component is fine: each cast gives null again and so does the function. A name that
  // FindComponent does not know is thus caught by the caller's check for null.
  if (auto* b = dynamic_cast<TQvSpeedButton*>(c)) return b->Glyph();
  if (auto* b = dynamic_cast<TQvButton*>(c)) return b->Glyph();
  if (auto* b = dynamic_cast<TSpeedButton*>(c)) return b->Glyph();
  if (auto* i = dynamic_cast<TImage*>(c)) return i->Picture()->Bitmap();
  return nullptr;
}

TEST_F(DescriptionTest, TheStoredBitmapsAreTheBitmapFilesByteForByte) {
  std::set<std::string> users;
  for (const StoredBitmap& s : StoredBitmaps()) {
    SCOPED_TRACE(s.File);
    const std::vector<std::uint8_t> file = BitmapFile(s.File);
    for (const std::string& name : s.Users) {
      TBitmap* b = StoredBitmapOf(Form2->FindComponent(name));
      ASSERT_NE(b, nullptr) << name;
      // Writing the loaded bitmap out must give the file again, so its colour depth and palette
      // have to survive loading, not just its pixels.
      EXPECT_EQ(b->SaveToBytes(), file) << name;
      EXPECT_EQ(b->Width(), s.Width) << name;
      EXPECT_EQ(b->Height(), s.Height) << name;
      users.insert(name);
    }
  }
  // 20 users of the printer, 20 of the arrow and one for each of the other five files.
  EXPECT_EQ(users.size(), 45u);
  // Nothing else stores a bitmap.
  for (int i = 0; i < Form2->ComponentCount(); ++i) {
    TComponent* c = Form2->Components(i);
    // A button without a stored glyph may still return a bitmap object, so the check is that it is
    // empty, not that it is null. The buttons on page Shapes pass because the window has not been
    // shown.
    if (TBitmap* b = StoredBitmapOf(c); b && !users.count(c->Name())) {
      EXPECT_TRUE(b->Empty()) << c->Name();
    }
  }
}

TEST_F(DescriptionTest, TheBitmapFilesAreInTheTabledFormats) {
  // For each file its length in bytes and the colour of its bottom left pixel. The length follows
  // from the format: the printer has 54 bytes of headers, 16 palette entries of 4 bytes and 16
  // rows of 16 bytes, 54 + 64 + 256 = 374. Rows are padded to a multiple of 4, so the tick's 18
  // bytes become 20: 54 + 64 + 18 * 20 = 478.
  const std::map<std::string, std::pair<std::size_t, TColor>> formats = {
      {"printer.bmp", {374, clFuchsia}},
      {"arrow.bmp", {246, clSilver}},
      {"ovals-small.bmp", {13078, RGB(252, 2, 252)}},
      {"globe.bmp", {3126, RGB(212, 208, 200)}},
      {"tick.bmp", {478, clOlive}},
      {"ovals-large.bmp", {21078, RGB(252, 2, 252)}},
      {"clouds.bmp", {10294, clNone}}};
  for (const StoredBitmap& s : StoredBitmaps()) {
    SCOPED_TRACE(s.File);
    const std::vector<std::uint8_t> file = BitmapFile(s.File);
    // A file that is listed among the stored bitmaps but not in this map makes at() throw, which
    // fails the test.
    const auto& [bytes, corner] = formats.at(s.File);
    EXPECT_EQ(file.size(), bytes);
    TBitmap b;
    b.LoadFromBytes(file);
    // Only 4, 8 and 24 bits occur in the table; any number other than 4 or 8 is taken as 24.
    EXPECT_EQ(b.PixelFormat(), s.Bits == 4   ? TPixelFormat::pf4bit
                               : s.Bits == 8 ? TPixelFormat::pf8bit
                                             : TPixelFormat::pf24bit);
    // clNone marks a file whose corner is not looked at: the clouds, which are a background
    // picture and not a glyph. For the others this pixel gives the transparent colour, so a
    // changed corner would change how the glyph is drawn.
    if (corner != clNone) {
      EXPECT_EQ(ColorToRGB(b.Canvas()->Pixel(0, b.Height() - 1)), corner);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Read and written again, the description comes back the same: every setting it stores was
// applied and holds, none is a default, and each stands where its class declares it, so the
// properties are read in the order their write operations expect (Down before GroupIndex,
// Alignment before Style).

bool SameValue(const TValue& a, const TValue& b) {
  // Compares these fields whatever the kind is. Those that a kind does not use are expected to be
  // equal on both sides, since both values come from the same parser.
  return a.kind == b.kind && a.integer == b.integer && a.text == b.text && a.items == b.items &&
         a.bytes == b.bytes;
}

// Goes through both trees together, an object first and then its children in order. The stored
// tree is the expected side, so the order of the arguments decides how a failure reads.
void ExpectSameObjects(const TObjectNode& stored, const TObjectNode& written) {
  // Pages have no name, so their class name stands in the messages instead.
  const std::string title = stored.name.empty() ? stored.className : stored.name;
  // Objects out of place would make every later comparison fail too: stop at the first.
  ASSERT_EQ(written.name, stored.name);
  ASSERT_EQ(written.className, stored.className) << title;
  // The paths are compared as whole lists first, so one message shows a property that is missing,
  // added or out of place.
  std::vector<std::string> storedPaths, writtenPaths;
  for (const TPropNode& p : stored.props) storedPaths.push_back(p.path);
  for (const TPropNode& p : written.props) writtenPaths.push_back(p.path);
  EXPECT_EQ(writtenPaths, storedPaths) << title;
  // Values are paired by index, which makes sense only when the lists agree. Otherwise different
  // properties would be compared, or the index could run past the end of the shorter list.
  if (writtenPaths == storedPaths) {
    for (std::size_t i = 0; i < stored.props.size(); ++i) {
      EXPECT_TRUE(SameValue(stored.props[i].value, written.props[i].value))
          << title << "." << stored.props[i].path;
    }
  }
  // Must be fatal: the loop below uses the index of a stored child for the written ones too.
  ASSERT_EQ(written.children.size(), stored.children.size()) << title;
  for (std::size_t i = 0; i < stored.children.size(); ++i) {
    ExpectSameObjects(stored.children[i], written.children[i]);
    // A fatal failure inside the call ends that call only. Without this check the loop would go on
    // with the next child, so it is repeated at each level until the outermost call returns.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST_F(DescriptionTest, ReadAndWrittenAgainTheDescriptionComesBackTheSame) {
  const TResourceLookup res = FindResource("TFORM2");
  // Must hold before the bytes are used, as there would be nothing to parse.
  ASSERT_TRUE(res.Found);
  // A view of the resource's bytes and not a copy, so res has to live until the parsing is done.
  const std::string_view stored(reinterpret_cast<const char*>(res.Bytes.data()), res.Bytes.size());
  // Both texts go through the parser and the resulting trees are compared, so differences in
  // layout between the texts do not count. The window must not have been shown, or the glyphs set
  // in FormShow would be written as well.
  ExpectSameObjects(ParseFormText(stored), ParseFormText(WriteComponentToText(Form2)));
}

}  // namespace
