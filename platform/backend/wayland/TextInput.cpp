// Typed text through the compositor's text input, where it offers one: an input method (of
// the desktop's or an on-screen keyboard) commits whole strings to the window with the keyboard
// focus, which arrive as the characters the window types. Text being composed (pre-edit) is
// the input method's to show; the window hears of the text once it is committed.
#include "qvbuttons/platform/backend/wayland/WaylandInternal.h"
#include "qvbuttons/platform/text/TextEngine.h"

namespace qv {

using namespace wayland;

namespace {

TWaylandBackend::Impl* Of(void* data) { return static_cast<TWaylandBackend::Impl*>(data); }

// The text input follows the keyboard focus: enabled on the window that has it.
void OnEnter(void* data, zwp_text_input_v3* input, wl_surface* surface) {
  TWaylandBackend::Impl& m = *Of(data);
  TWindow* w = m.FindSurface(surface);
  m.Text.Focus = w ? w->Id : 0;
  zwp_text_input_v3_enable(input);
  zwp_text_input_v3_set_content_type(input, ZWP_TEXT_INPUT_V3_CONTENT_HINT_NONE,
                                     ZWP_TEXT_INPUT_V3_CONTENT_PURPOSE_NORMAL);
  zwp_text_input_v3_commit(input);
}

void OnLeave(void* data, zwp_text_input_v3* input, wl_surface*) {
  TWaylandBackend::Impl& m = *Of(data);
  m.Text.Focus = 0;
  m.Text.Committed.clear();
  zwp_text_input_v3_disable(input);
  zwp_text_input_v3_commit(input);
}

void OnPreedit(void*, zwp_text_input_v3*, const char*, std::int32_t, std::int32_t) {}

void OnCommitString(void* data, zwp_text_input_v3*, const char* text) {
  Of(data)->Text.Committed = text ? text : "";
}

void OnDeleteSurrounding(void*, zwp_text_input_v3*, std::uint32_t, std::uint32_t) {}

// The events before done are one change: the committed text becomes characters now.
void OnDone(void* data, zwp_text_input_v3*, std::uint32_t) {
  TWaylandBackend::Impl& m = *Of(data);
  const std::string text = std::move(m.Text.Committed);
  m.Text.Committed.clear();
  if (!m.Text.Focus || text.empty()) return;
  TInputEvent c;
  c.Kind = TInputKind::Char;
  c.Window = m.Text.Focus;
  c.TimeMs = m.Self->NowMs();
  for (char32_t ch : text::DecodeUtf8(text)) {
    if (ch < 0x20 || ch == 0x7F) continue;
    c.Char = ch;
    m.Pending.push_back(c);
  }
}

const zwp_text_input_v3_listener kTextInputListener{
    OnEnter, OnLeave, OnPreedit, OnCommitString, OnDeleteSurrounding, OnDone};

}  // namespace

TTextInput::~TTextInput() {
  if (Input) zwp_text_input_v3_destroy(Input);
  if (Manager) zwp_text_input_manager_v3_destroy(Manager);
}

void TWaylandBackend::Impl::BindTextInput() {
  if (!Text.Manager || !Seat || Text.Input) return;
  Text.Input = zwp_text_input_manager_v3_get_text_input(Text.Manager, Seat);
  zwp_text_input_v3_add_listener(Text.Input, &kTextInputListener, this);
}

}  // namespace qv
