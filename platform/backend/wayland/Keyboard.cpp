// The keyboard: the compositor's keymap through xkbcommon, compose sequences from the locale's
// table, and the repeat of a held key, which the client makes itself on Wayland.
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qvbuttons/platform/backend/KeySymbols.h"
#include "qvbuttons/platform/backend/wayland/WaylandInternal.h"
#include "qvbuttons/platform/text/TextEngine.h"

namespace qv {

using namespace wayland;

namespace {

std::uint64_t ClockMs() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The locale whose compose table the user types with: the first of LC_ALL, LC_CTYPE and LANG
// that is set, as the C library would take it.
const char* ComposeLocale() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (const char* v = std::getenv(name); v && *v) return v;
  return "C";
}

bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F; }

TWaylandBackend::Impl* Of(void* data) { return static_cast<TWaylandBackend::Impl*>(data); }

void OnKeymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size) {
  TKeyboard& k = Of(data)->Keys;
  if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
    close(fd);
    return;
  }
  void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);
  if (text == MAP_FAILED) return;
  // The text ends with a NUL inside size; a keymap that is not one is refused, and the old one
  // stays.
  xkb_keymap* keymap = xkb_keymap_new_from_buffer(
      k.Context, static_cast<const char*>(text), strnlen(static_cast<const char*>(text), size),
      XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
  munmap(text, size);
  if (!keymap) return;
  xkb_state* state = xkb_state_new(keymap);
  if (!state) {
    xkb_keymap_unref(keymap);
    return;
  }
  if (k.State) xkb_state_unref(k.State);
  if (k.Keymap) xkb_keymap_unref(k.Keymap);
  k.Keymap = keymap;
  k.State = state;
  k.RepeatKey = 0;
}

void OnEnter(void* data, wl_keyboard*, std::uint32_t serial, wl_surface* surface, wl_array*) {
  TWaylandBackend::Impl* m = Of(data);
  TWindow* w = m->FindSurface(surface);
  m->Keys.Focus = w ? w->Id : 0;
  m->LastSerial = serial;
}

void OnLeave(void* data, wl_keyboard*, std::uint32_t, wl_surface*) {
  TKeyboard& k = Of(data)->Keys;
  k.Focus = 0;
  k.Down.clear();
  k.RepeatKey = 0;
  if (k.Compose) xkb_compose_state_reset(k.Compose);
}

void OnModifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed,
                 std::uint32_t latched, std::uint32_t locked, std::uint32_t group) {
  TKeyboard& k = Of(data)->Keys;
  if (k.State) xkb_state_update_mask(k.State, depressed, latched, locked, 0, 0, group);
}

void OnRepeatInfo(void* data, wl_keyboard*, std::int32_t rate, std::int32_t delay) {
  TKeyboard& k = Of(data)->Keys;
  k.RepeatRate = rate < 0 ? 0 : rate;
  k.RepeatDelay = delay < 0 ? 0 : delay;
}

void OnKey(void* data, wl_keyboard*, std::uint32_t serial, std::uint32_t time, std::uint32_t key,
           std::uint32_t state);

const wl_keyboard_listener kKeyboardListener{OnKeymap, OnEnter,     OnLeave,
                                             OnKey,    OnModifiers, OnRepeatInfo};

// The compose table is read at the first key: it takes longer than the rest of the start.
void OpenCompose(TKeyboard& k) {
  if (k.ComposeTried) return;
  k.ComposeTried = true;
  k.ComposeTable =
      xkb_compose_table_new_from_locale(k.Context, ComposeLocale(), XKB_COMPOSE_COMPILE_NO_FLAGS);
  if (!k.ComposeTable)  // a locale without a table of its own composes as English does
    k.ComposeTable =
        xkb_compose_table_new_from_locale(k.Context, "en_US.UTF-8", XKB_COMPOSE_COMPILE_NO_FLAGS);
  if (k.ComposeTable) k.Compose = xkb_compose_state_new(k.ComposeTable, XKB_COMPOSE_STATE_NO_FLAGS);
}

// What a press types: the compose sequence's result when it ends one, nothing while one is
// under way or was cancelled, else the key's own text.
std::string TypedText(TKeyboard& k, xkb_keycode_t code, xkb_keysym_t sym) {
  if (k.Compose && xkb_compose_state_feed(k.Compose, sym) == XKB_COMPOSE_FEED_ACCEPTED) {
    switch (xkb_compose_state_get_status(k.Compose)) {
      case XKB_COMPOSE_COMPOSING:
        return {};
      case XKB_COMPOSE_CANCELLED:
        xkb_compose_state_reset(k.Compose);
        return {};
      case XKB_COMPOSE_COMPOSED: {
        char text[64];
        const int n = xkb_compose_state_get_utf8(k.Compose, text, sizeof text);
        xkb_compose_state_reset(k.Compose);
        return std::string(text, static_cast<std::size_t>(std::max(0, std::min(n, 63))));
      }
      case XKB_COMPOSE_NOTHING:
        break;
    }
  }
  char text[64];
  const int n = xkb_state_key_get_utf8(k.State, code, text, sizeof text);
  return std::string(text, static_cast<std::size_t>(std::max(0, std::min(n, 63))));
}

}  // namespace

TKeyboard::~TKeyboard() {
  if (Compose) xkb_compose_state_unref(Compose);
  if (ComposeTable) xkb_compose_table_unref(ComposeTable);
  if (State) xkb_state_unref(State);
  if (Keymap) xkb_keymap_unref(Keymap);
  if (Context) xkb_context_unref(Context);
  if (Keyboard) wl_keyboard_destroy(Keyboard);
}

TShiftState TWaylandBackend::Impl::KeyShift() const {
  TShiftState s;
  if (!Keys.State) return s;
  const auto active = [&](const char* mod) {
    return xkb_state_mod_name_is_active(Keys.State, mod, XKB_STATE_MODS_EFFECTIVE) > 0;
  };
  if (active(XKB_MOD_NAME_SHIFT)) s.Include(TShiftStateElem::ssShift);
  if (active(XKB_MOD_NAME_CTRL)) s.Include(TShiftStateElem::ssCtrl);
  if (active(XKB_MOD_NAME_ALT)) s.Include(TShiftStateElem::ssAlt);
  return s;
}

namespace {

// A press, a repeat or a release of the key, as the X11 window tells it: KeyDown or KeyUp
// with the key as assistive technology names it, and after a press the characters it types.
void PushKey(TWaylandBackend::Impl& m, xkb_keycode_t code, bool down, bool repeat,
             std::uint64_t time) {
  TKeyboard& k = m.Keys;
  if (!k.State || !k.Focus) return;
  TInputEvent out;
  out.Kind = down ? TInputKind::KeyDown : TInputKind::KeyUp;
  out.Window = k.Focus;
  out.Shift = m.KeyShift();
  out.TimeMs = time;
  out.Repeat = repeat;
  const xkb_layout_index_t layout = xkb_state_key_get_layout(k.State, code);
  const xkb_keysym_t* plain = nullptr;
  if (xkb_keymap_key_get_syms_by_level(k.Keymap, code, layout == XKB_LAYOUT_INVALID ? 0 : layout, 0,
                                       &plain) > 0)
    out.Key = VirtualKeyOfSymbol(plain[0]);
  const xkb_keysym_t sym = xkb_state_key_get_one_sym(k.State, code);
  out.Symbol = sym;
  out.ScanCode = code;
  // Shift, Lock, Control and Mod1 to Mod5: the eight modifiers the X11 numbering has.
  out.ModMask = xkb_state_serialize_mods(k.State, XKB_STATE_MODS_EFFECTIVE) & 0xFF;
  char text[64];
  const int n = xkb_state_key_get_utf8(k.State, code, text, sizeof text);
  out.Text.assign(text, static_cast<std::size_t>(std::max(0, std::min(n, 63))));
  for (char32_t c : text::DecodeUtf8(out.Text))
    if (IsControl(c)) out.Text.clear();  // a control character: the key types nothing
  m.Pending.push_back(out);
  if (!down) return;
  TInputEvent c = out;
  c.Kind = TInputKind::Char;
  c.Key = 0;
  c.Repeat = false;
  for (char32_t ch : text::DecodeUtf8(TypedText(k, code, sym))) {
    if (IsControl(ch)) continue;  // Return, Tab, Escape, Ctrl with a letter: keys, not text
    c.Char = ch;
    m.Pending.push_back(c);
  }
}

void OnKey(void* data, wl_keyboard*, std::uint32_t serial, std::uint32_t time, std::uint32_t key,
           std::uint32_t state) {
  TWaylandBackend::Impl& m = *Of(data);
  TKeyboard& k = m.Keys;
  const xkb_keycode_t code = key + 8;  // evdev numbering to the keymap's
  if (!k.State) return;
  if (state == WL_KEYBOARD_KEY_STATE_PRESSED) {
    m.LastSerial = serial;
    OpenCompose(k);
    const bool repeat = !k.Down.insert(code).second;
    PushKey(m, code, true, repeat, time);
    if (xkb_keymap_key_repeats(k.Keymap, code) && k.RepeatRate > 0) {
      k.RepeatKey = code;
      k.NextRepeat = ClockMs() + static_cast<std::uint64_t>(k.RepeatDelay);
    }
  } else {
    k.Down.erase(code);
    if (k.RepeatKey == code) k.RepeatKey = 0;
    PushKey(m, code, false, false, time);
  }
}

}  // namespace

void TWaylandBackend::Impl::BindKeyboard(bool present) {
  if (present && !Keys.Keyboard) {
    if (!Keys.Context) Keys.Context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    Keys.Keyboard = wl_seat_get_keyboard(Seat);
    wl_keyboard_add_listener(Keys.Keyboard, &kKeyboardListener, this);
  } else if (!present && Keys.Keyboard) {
    if (wl_keyboard_get_version(Keys.Keyboard) >= 3)
      wl_keyboard_release(Keys.Keyboard);
    else
      wl_keyboard_destroy(Keys.Keyboard);
    Keys.Keyboard = nullptr;
    Keys.Focus = 0;
    Keys.RepeatKey = 0;
    Keys.Down.clear();
  }
}

// Repeats due by now, each as a press of the key already down; a loop that fell behind
// repeats once and catches up rather than sending a burst.
void TWaylandBackend::Impl::RepeatKeys(std::uint64_t now) {
  TKeyboard& k = Keys;
  if (!k.RepeatKey || k.RepeatRate <= 0 || now < k.NextRepeat) return;
  const std::uint64_t interval = std::max<std::uint64_t>(1, 1000 / std::uint64_t(k.RepeatRate));
  PushKey(*this, k.RepeatKey, true, true, now);
  k.NextRepeat += interval;
  if (k.NextRepeat <= now) k.NextRepeat = now + interval;
}

int TWaylandBackend::Impl::MsToNextRepeat(std::uint64_t now) const {
  if (!Keys.RepeatKey || Keys.RepeatRate <= 0) return -1;
  return Keys.NextRepeat <= now ? 0 : static_cast<int>(Keys.NextRepeat - now);
}

}  // namespace qv
