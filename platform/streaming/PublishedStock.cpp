/*
 * Registers the stock controls and lists what each one publishes to form descriptions. A publisher
 * takes over members from PublishControl and PublishWinControl through Inherited, adjusting a
 * default or storage condition where its class differs, and adds its own properties with their
 * accessors. The order of the calls gives each member its place in the class's declaration order,
 * so lines should not be sorted or regrouped. Reading sets only what a description mentions, so a
 * default given here must equal the value the constructor leaves in a new control.
 */
#include "qvbuttons/platform/streaming/PublishedStock.h"

#include "qvbuttons/platform/controls/Buttons.h"
#include "qvbuttons/platform/controls/ExtCtrls.h"
#include "qvbuttons/platform/controls/StdCtrls.h"
#include "qvbuttons/platform/streaming/Published.h"
#include "qvbuttons/platform/streaming/Streaming.h"

namespace qv {

// FormReader looks up every child object by class name, nested ones included, so TPage needs its
// own entry beside TNotebook.
void RegisterStockClasses() {
  RegisterClasses<TPanel, TNotebook, TPage, TImage, TLabel, TMemo, TGroupBox, TButton,
                  TSpeedButton>();
}

namespace {

// The mouse events every stock control publishes after its properties.
template <class T>
void PublishMouseEvents(Publisher<T>& p) {
  p.Inherited("OnClick");
  p.Inherited("OnDblClick");
  p.Inherited("OnMouseDown");
  p.Inherited("OnMouseMove");
  p.Inherited("OnMouseUp");
}

// Kept apart from the key events because the panel, notebook, page and group box publish only
// these, while the memo and button publish both. T must descend from TWinControl, whose publisher
// declares these events.
template <class T>
void PublishFocusEvents(Publisher<T>& p) {
  p.Inherited("OnEnter");
  p.Inherited("OnExit");
}

// Used by the memo and the button; like the focus events, these come from PublishWinControl.
template <class T>
void PublishKeyEvents(Publisher<T>& p) {
  p.Inherited("OnKeyDown");
  p.Inherited("OnKeyPress");
  p.Inherited("OnKeyUp");
}

// For classes where these three stand next to each other. PublishImage writes them out one by one
// because Picture falls between the first two.
template <class T>
void PublishHints(Publisher<T>& p) {
  p.Inherited("ParentShowHint");
  p.Inherited("PopupMenu");
  p.Inherited("ShowHint");
}

}  // namespace

void PublishPanel(TClassInfo& c) {
  using T = TPanel;
  Publisher<T> p(c);
  p.Inherited("Align");
  p.Enum("Alignment", &T::Alignment, &T::SetAlignment, TAlignment::taCenter);
  p.Inherited("Anchors");
  p.Enum("BevelInner", &T::BevelInner, &T::SetBevelInner, TBevelCut::bvNone);
  p.Enum("BevelOuter", &T::BevelOuter, &T::SetBevelOuter, TBevelCut::bvRaised);
  p.Int("BevelWidth", &T::BevelWidth, &T::SetBevelWidth, 1);
  p.Int("BorderWidth", &T::BorderWidth, &T::SetBorderWidth, 0);
  p.Enum("BorderStyle", &T::BorderStyle, &T::SetBorderStyle, TBorderStyle::bsNone);
  p.Inherited("Caption");
  // Replaces the clWindow default from PublishControl. Together with the ParentColor default of
  // false below, it describes a new panel as having its own button-face color and not following
  // its parent.
  p.Inherited("Color").Default(clBtnFace);
  p.Inherited("Enabled");
  p.Inherited("Font");
  p.Inherited("ParentColor").Default(false);
  p.Inherited("ParentFont");
  PublishHints(p);
  p.Inherited("TabOrder");
  p.Inherited("TabStop");
  p.Inherited("Visible");
  PublishMouseEvents(p);
  PublishFocusEvents(p);
  // The panel is the one stock control here that publishes this event.
  p.Inherited("OnResize");
}

void PublishNotebook(TClassInfo& c) {
  using T = TNotebook;
  Publisher<T> p(c);
  p.Inherited("Align");
  p.Inherited("Anchors");
  p.Inherited("Color");
  p.Inherited("Font");
  p.Inherited("Enabled");
  // Accepted when read but never written, like Size in PublishFont; PageIndex is what a written
  // description carries.
  p.String("ActivePage", &T::ActivePage, &T::SetActivePage).NotStored();
  // ReadBody applies properties before it creates children, so this value reaches the setter
  // before the pages in the description exist.
  p.Int("PageIndex", &T::PageIndex, &T::SetPageIndex, 0);
  p.Inherited("ParentColor");
  p.Inherited("ParentFont");
  PublishHints(p);
  p.Inherited("TabOrder");
  p.Inherited("TabStop");
  p.Inherited("Visible");
  PublishMouseEvents(p);
  PublishFocusEvents(p);
  p.Event("OnPageChanged", &T::OnPageChanged);
}

// A page stores its place and its name; the notebook decides its size and whether it shows.
void PublishPage(TClassInfo& c) {
  using T = TPage;
  Publisher<T> p(c);
  // NotStored affects writing only: a description that gives a page a width, height, tab order or
  // visibility is still read.
  p.Inherited("Width").NotStored();
  p.Inherited("Height").NotStored();
  p.Inherited("Caption");
  p.Inherited("TabOrder").NotStored();
  p.Inherited("Visible").NotStored();
  PublishMouseEvents(p);
  PublishFocusEvents(p);
}

void PublishImage(TClassInfo& c) {
  using T = TImage;
  Publisher<T> p(c);
  p.Inherited("Align");
  p.Inherited("Anchors");
  p.Bool("AutoSize", &T::AutoSize, &T::SetAutoSize, false);
  p.Bool("Center", &T::Center, &T::SetCenter, false);
  p.Inherited("Enabled");
  p.Inherited("ParentShowHint");
  // The image itself has no data property: the picture's Data, from PublishPicture, appears as
  // Picture.Data.
  p.Object("Picture", &T::Picture);
  p.Inherited("PopupMenu");
  p.Inherited("ShowHint");
  p.Bool("Stretch", &T::Stretch, &T::SetStretch, false);
  p.Bool("Transparent", &T::Transparent, &T::SetTransparent, false);
  p.Inherited("Visible");
  PublishMouseEvents(p);
}

void PublishLabel(TClassInfo& c) {
  using T = TLabel;
  Publisher<T> p(c);
  p.Inherited("Align");
  p.Enum("Alignment", &T::Alignment, &T::SetAlignment, TAlignment::taLeftJustify);
  p.Inherited("Anchors");
  // The default is true here but false for TImage, so the two lines are not interchangeable.
  p.Bool("AutoSize", &T::AutoSize, &T::SetAutoSize, true);
  // Stored only while the label does not follow its parent, in the same way as Color and Font in
  // PublishControl.
  p.Enum("BiDiMode", &T::BiDiMode, &T::SetBiDiMode).StoredWhile([](const T& t) {
    return !t.ParentBiDiMode();
  });
  p.Inherited("Caption");
  p.Inherited("Color");
  p.Inherited("Enabled");
  // A reference is resolved after all components exist, so a label may name a control that comes
  // later in the description.
  p.Component("FocusControl", &T::FocusControl, &T::SetFocusControl);
  p.Inherited("Font");
  p.Bool("ParentBiDiMode", &T::ParentBiDiMode, &T::SetParentBiDiMode, true);
  p.Inherited("ParentColor");
  p.Inherited("ParentFont");
  PublishHints(p);
  p.Bool("ShowAccelChar", &T::ShowAccelChar, &T::SetShowAccelChar, true);
  p.Bool("Transparent", &T::Transparent, &T::SetTransparent, false);
  p.Enum("Layout", &T::Layout, &T::SetLayout, TTextLayout::tlTop);
  p.Inherited("Visible");
  p.Bool("WordWrap", &T::WordWrap, &T::SetWordWrap, false);
  PublishMouseEvents(p);
}

void PublishMemo(TClassInfo& c) {
  using T = TMemo;
  Publisher<T> p(c);
  p.Inherited("Align");
  p.Inherited("Anchors");
  p.Enum("BorderStyle", &T::BorderStyle, &T::SetBorderStyle, TBorderStyle::bsSingle);
  p.Inherited("Color");
  p.Inherited("Enabled");
  p.Inherited("Font");
  p.Object("Lines", &T::Lines);
  // Only the flag's default changes; Color keeps the clWindow default from PublishControl, unlike
  // in the panel.
  p.Inherited("ParentColor").Default(false);
  p.Inherited("ParentFont");
  PublishHints(p);
  p.Bool("ReadOnly", &T::ReadOnly, &T::SetReadOnly, false);
  p.Enum("ScrollBars", &T::ScrollBars, &T::SetScrollBars, TScrollStyle::ssNone);
  p.Inherited("TabOrder");
  // Overrides the false from PublishWinControl, as the button does too: these two are tab stops
  // from the start.
  p.Inherited("TabStop").Default(true);
  p.Inherited("Visible");
  p.Bool("WordWrap", &T::WordWrap, &T::SetWordWrap, true);
  PublishMouseEvents(p);
  PublishFocusEvents(p);
  PublishKeyEvents(p);
}

// Adds nothing of its own and changes no default; all members come from the two base publishers.
void PublishGroupBox(TClassInfo& c) {
  using T = TGroupBox;
  Publisher<T> p(c);
  p.Inherited("Align");
  p.Inherited("Anchors");
  p.Inherited("Caption");
  p.Inherited("Color");
  p.Inherited("Enabled");
  p.Inherited("Font");
  p.Inherited("ParentColor");
  p.Inherited("ParentFont");
  PublishHints(p);
  p.Inherited("TabOrder");
  p.Inherited("TabStop");
  p.Inherited("Visible");
  PublishMouseEvents(p);
  PublishFocusEvents(p);
}

void PublishButton(TClassInfo& c) {
  using T = TButton;
  Publisher<T> p(c);
  p.Inherited("Anchors");
  p.Bool("Cancel", &T::Cancel, &T::SetCancel, false);
  p.Inherited("Caption");
  p.Bool("Default", &T::Default, &T::SetDefault, false);
  p.Inherited("Enabled");
  p.Inherited("Font");
  p.Int("ModalResult", &T::ModalResult, &T::SetModalResult, mrNone);
  p.Inherited("ParentFont");
  PublishHints(p);
  p.Inherited("TabOrder");
  p.Inherited("TabStop").Default(true);
  p.Inherited("Visible");
  // The button does not use PublishMouseEvents: its OnClick comes before the focus and key events,
  // the other mouse events come last, and OnDblClick is left out.
  p.Inherited("OnClick");
  PublishFocusEvents(p);
  PublishKeyEvents(p);
  p.Inherited("OnMouseDown");
  p.Inherited("OnMouseMove");
  p.Inherited("OnMouseUp");
}

void PublishSpeedButton(TClassInfo& c) {
  using T = TSpeedButton;
  Publisher<T> p(c);
  p.Inherited("Align");
  p.Bool("AllowAllUp", &T::AllowAllUp, &T::SetAllowAllUp, false);
  p.Inherited("Anchors");
  // Placed ahead of Down, so a description in this order sets the group before the pressed state.
  // In the VCL, Down has an effect only when GroupIndex is not 0.
  p.Int("GroupIndex", &T::GroupIndex, &T::SetGroupIndex, 0);
  p.Bool("Down", &T::Down, &T::SetDown, false);
  p.Inherited("Caption");
  p.Inherited("Enabled");
  p.Bool("Flat", &T::Flat, &T::SetFlat, false);
  p.Inherited("Font");
  // Published as an object, so the bitmap's bytes appear under the path Glyph.Data.
  p.Object("Glyph", &T::Glyph);
  p.Enum("Layout", &T::Layout, &T::SetLayout, TButtonLayout::blGlyphLeft);
  p.Int("Margin", &T::Margin, &T::SetMargin, -1);
  p.Int("NumGlyphs", &T::NumGlyphs, &T::SetNumGlyphs, 1);
  p.Inherited("ParentFont");
  PublishHints(p);
  p.Int("Spacing", &T::Spacing, &T::SetSpacing, 4);
  p.Bool("Transparent", &T::Transparent, &T::SetTransparent, true);
  p.Inherited("Visible");
  PublishMouseEvents(p);
}

}  // namespace qv
