/*
 * Shows the program's windows on an X display through SDL and turns SDL's events into TInputEvent.
 * The platform counts in unscaled pixels: positions and sizes are multiplied by scale_ on the way
 * to SDL and divided by it in ToOurs on the way back. A window keeps a texture of the unscaled
 * size; Present copies changed pixels into it and Redraw stretches it over the window. PollEvent
 * empties pending_ before it asks SDL, and WaitEvent leaves the event that ended its sleep for
 * PollEvent to take.
 */
#include "qvbuttons/platform/backend/sdl2/Sdl2.h"

#include <SDL.h>

#include <cstdio>

#include "qvbuttons/platform/core/Classes.h"
#include "qvbuttons/platform/core/Resources.h"
#include "qvbuttons/platform/graphics/Icon.h"
#include "qvbuttons/platform/text/TextEngine.h"

namespace {

constexpr float kDoubleDensityDpi = 192.0f;
constexpr int kIconSize = 32;

struct KeyName {
  SDL_Keycode Sdl;
  int Key;
};
constexpr KeyName kKeys[] = {
    {SDLK_RETURN, VK_RETURN}, {SDLK_KP_ENTER, VK_RETURN},  {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_TAB, VK_TAB},       {SDLK_SPACE, VK_SPACE},      {SDLK_BACKSPACE, VK_BACK},
    {SDLK_UP, VK_UP},         {SDLK_DOWN, VK_DOWN},        {SDLK_LEFT, VK_LEFT},
    {SDLK_RIGHT, VK_RIGHT},   {SDLK_HOME, VK_HOME},        {SDLK_END, VK_END},
    {SDLK_PAGEUP, VK_PRIOR},  {SDLK_PAGEDOWN, VK_NEXT},    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE}, {SDLK_LSHIFT, VK_SHIFT},     {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL}, {SDLK_RCTRL, VK_CONTROL},    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},     {SDLK_APPLICATION, VK_APPS},
};

// The virtual key of a key the user pressed; 0 for keys the platform has no name for.
int VirtualKey(SDL_Keycode k) {
  // SDL names letters by their lower-case character and these ranges are consecutive, so SDLK_c
  // gives 'A' + 2 = 'C' and SDLK_F3 gives VK_F1 + 2. Through the table, left and right Shift, Ctrl
  // and Alt become one key each, as do both Enter keys.
  if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
  if (k >= SDLK_F1 && k <= SDLK_F12) return VK_F1 + (k - SDLK_F1);
  for (const KeyName& n : kKeys)
    if (n.Sdl == k) return n.Key;
  return 0;
}

TShiftState ShiftOf(Uint16 mod) {
  TShiftState s;
  if (mod & KMOD_SHIFT) s.Include(TShiftStateElem::ssShift);
  if (mod & KMOD_CTRL) s.Include(TShiftStateElem::ssCtrl);
  if (mod & KMOD_ALT) s.Include(TShiftStateElem::ssAlt);
  return s;
}

TShiftState ButtonsOf(Uint32 state) {
  TShiftState s;
  if (state & SDL_BUTTON_LMASK) s.Include(TShiftStateElem::ssLeft);
  if (state & SDL_BUTTON_RMASK) s.Include(TShiftStateElem::ssRight);
  if (state & SDL_BUTTON_MMASK) s.Include(TShiftStateElem::ssMiddle);
  return s;
}

bool ButtonOf(Uint8 sdl, TMouseButton& out) {
  switch (sdl) {
    case SDL_BUTTON_LEFT:
      out = TMouseButton::mbLeft;
      return true;
    case SDL_BUTTON_RIGHT:
      out = TMouseButton::mbRight;
      return true;
    case SDL_BUTTON_MIDDLE:
      out = TMouseButton::mbMiddle;
      return true;
    default:
      return false;
  }
}

struct CursorShape {
  TCursor Cursor;
  SDL_SystemCursor Shape;
};
constexpr CursorShape kCursorShapes[] = {
    {crIBeam, SDL_SYSTEM_CURSOR_IBEAM},       {crHandPoint, SDL_SYSTEM_CURSOR_HAND},
    {crCross, SDL_SYSTEM_CURSOR_CROSSHAIR},   {crSizeNS, SDL_SYSTEM_CURSOR_SIZENS},
    {crSizeWE, SDL_SYSTEM_CURSOR_SIZEWE},     {crSizeNWSE, SDL_SYSTEM_CURSOR_SIZENWSE},
    {crSizeNESW, SDL_SYSTEM_CURSOR_SIZENESW}, {crSizeAll, SDL_SYSTEM_CURSOR_SIZEALL},
    {crHourGlass, SDL_SYSTEM_CURSOR_WAIT},    {crNo, SDL_SYSTEM_CURSOR_NO},
    {crNoDrop, SDL_SYSTEM_CURSOR_NO},
};

// The arrow for crDefault, crArrow and every cursor without a shape of its own.
SDL_SystemCursor ShapeOf(TCursor c) {
  for (const CursorShape& s : kCursorShapes)
    if (s.Cursor == c) return s.Shape;
  return SDL_SYSTEM_CURSOR_ARROW;
}

// Division that rounds towards minus infinity: a captured pointer left of the window stays left.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// A malformed program icon leaves the window without one; the program goes on.
void SetIcon(SDL_Window* window, const std::string& resource) {
  if (resource.empty()) return;
  TResourceLookup r = FindResource(resource);
  if (!r.Found) return;
  try {
    icon::Image image = icon::Read(r.Bytes, kIconSize);
    // The surface borrows image.Pixels, so image must outlive it. SDL_SetWindowIcon makes its own
    // copy, which is why the surface can be freed at once.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(image.Pixels.data(), image.Width, image.Height, 32,
                                           image.Width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    SDL_SetWindowIcon(window, s);
    SDL_FreeSurface(s);
  } catch (const EInvalidGraphic& e) {
    std::fprintf(stderr, "the icon %s is not used: %s\n", resource.c_str(), e.Message().c_str());
  }
}

[[noreturn]] void FailSdl(const std::string& what) {
  throw Exception(what + ": " + SDL_GetError());
}

}  // namespace

// Whole factors only: 191 dpi gives 1, 192 gives 2, and 300 still gives 2.
int ScaleForDpi(float dpi) { return dpi >= kDoubleDensityDpi ? 2 : 1; }

// ---------------------------------------------------------------------------------------------
TSdl2Backend::TSdl2Backend(int scale) {
  // SDL_Init chooses the video driver by its hint, so the hints have to be set before it.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");          // Ctrl+C ends the program as usual
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");  // whole pixels when scaled
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the click that activates counts
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");   // a form is no film to keep awake for
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // no graphics driver for the copy
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");  // the X display or none, never a fallback
  if (SDL_Init(SDL_INIT_VIDEO) != 0) FailSdl("No display to show windows on");
  float dpi = 0;
  // A positive scale from the caller wins. Otherwise the horizontal dpi of the first display
  // decides, and when SDL cannot tell it, scale_ keeps its initial value.
  if (scale > 0)
    scale_ = scale;
  else if (SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) == 0)
    scale_ = ScaleForDpi(dpi);
  wakeEvent_ = SDL_RegisterEvents(1);
  // Char events depend on this: SDL sends SDL_TEXTINPUT only while text input is on.
  SDL_StartTextInput();
  WatchDisplayConnection();
}

// After the connection to the display was lost, the windows are gone with it, and any call
// that still speaks to the display would wait for its answer for ever.
TSdl2Backend::~TSdl2Backend() {
  if (DisplayLost()) return;
  // Textures go before their renderer and the renderer before its window, as each is made from the
  // next; SDL_Quit comes last because it ends the video system they need.
  for (auto& [id, w] : windows_) {
    if (w->Texture) SDL_DestroyTexture(w->Texture);
    if (w->Renderer) SDL_DestroyRenderer(w->Renderer);
    SDL_DestroyWindow(w->Sdl);
  }
  for (auto& [shape, cursor] : cursors_) SDL_FreeCursor(cursor);
  SDL_Quit();
}

TSdl2Backend::Window* TSdl2Backend::Find(TWindowId id) {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : it->second.get();
}

const TSdl2Backend::Window* TSdl2Backend::Find(TWindowId id) const {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : it->second.get();
}

TPoint TSdl2Backend::ToOurs(int x, int y) const {
  return {FloorDiv(x, scale_), FloorDiv(y, scale_)};
}

// ---------------------------------------------------------------------------------------------
// Windows.

// Every window is of fixed size: the window system has no way to hear of a new size, so a
// sizeable form would show a stretched frame.
TWindowId TSdl2Backend::CreateWindow(const TWindowParams& params) {
  const TRect& b = params.ClientBounds;
  int x = params.Centered ? SDL_WINDOWPOS_CENTERED : b.Left * scale_;
  int y = params.Centered ? SDL_WINDOWPOS_CENTERED : b.Top * scale_;
  auto w = std::make_unique<Window>();
  // Neither side goes below one unit even for empty bounds, and the window stays hidden until
  // ShowWindow. Bounds of 200 x 100 at scale 2 ask for 400 x 200.
  w->Sdl = SDL_CreateWindow(params.Caption.c_str(), x, y, std::max(b.Width(), 1) * scale_,
                            std::max(b.Height(), 1) * scale_, SDL_WINDOW_HIDDEN);
  if (!w->Sdl) FailSdl("Cannot open a window");
  w->Renderer = SDL_CreateRenderer(w->Sdl, -1, SDL_RENDERER_SOFTWARE);
  if (!w->Renderer) {
    // windows_ does not hold the window yet, so the destructor would not find it; it has to go
    // before the throw.
    SDL_DestroyWindow(w->Sdl);
    FailSdl("Cannot draw in a window");
  }
  SetIcon(w->Sdl, params.IconResource);
  MakeTexture(*w, b.Width(), b.Height());
  // SDL's own id serves as the TWindowId: events carry it, so Translate passes windowID on without
  // a lookup, and a valid one is never 0.
  TWindowId id = SDL_GetWindowID(w->Sdl);
  windows_[id] = std::move(w);
  return id;
}

// Replaces the picture with one of the given unscaled size. Its contents are undefined at first,
// so HasFrame is cleared; a size without area leaves no texture, and Redraw then does nothing.
void TSdl2Backend::MakeTexture(Window& w, int width, int height) {
  if (w.Texture) SDL_DestroyTexture(w.Texture);
  w.Texture = nullptr;
  w.Width = width;
  w.Height = height;
  w.HasFrame = false;
  if (width <= 0 || height <= 0) return;
  w.Texture = SDL_CreateTexture(w.Renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                width, height);
  if (!w.Texture) FailSdl("Cannot make the window's picture");
}

void TSdl2Backend::DestroyWindow(TWindowId window) {
  auto it = windows_.find(window);
  if (it == windows_.end()) return;
  Window& w = *it->second;
  if (w.Texture) SDL_DestroyTexture(w.Texture);
  SDL_DestroyRenderer(w.Renderer);
  SDL_DestroyWindow(w.Sdl);
  windows_.erase(it);
  if (lastShown_ == window) lastShown_ = 0;
}

void TSdl2Backend::ShowWindow(TWindowId window, bool visible) {
  Window* w = Find(window);
  if (!w) return;
  if (visible) {
    SDL_ShowWindow(w->Sdl);
    // Remembered as the parent for ShowErrorBox; hiding the window does not clear it.
    lastShown_ = window;
  } else {
    SDL_HideWindow(w->Sdl);
  }
}

void TSdl2Backend::SetCaption(TWindowId window, const std::string& caption) {
  if (Window* w = Find(window)) SDL_SetWindowTitle(w->Sdl, caption.c_str());
}

void TSdl2Backend::SetClientBounds(TWindowId window, const TRect& b) {
  Window* w = Find(window);
  if (!w) return;
  SDL_SetWindowPosition(w->Sdl, b.Left * scale_, b.Top * scale_);
  int width = 0, height = 0;
  // The size is compared in SDL's pixels and set only when it differs, so a mere move asks for no
  // resize. The texture keeps its old size until Present brings a frame of the new one.
  SDL_GetWindowSize(w->Sdl, &width, &height);
  if (width != b.Width() * scale_ || height != b.Height() * scale_)
    SDL_SetWindowSize(w->Sdl, std::max(b.Width(), 1) * scale_, std::max(b.Height(), 1) * scale_);
}

void TSdl2Backend::Present(TWindowId window, const TSurface& frame, const TRect& dirty) {
  Window* w = Find(window);
  if (!w || !frame.Valid()) return;
  TRect r = dirty.Intersect(frame.Bounds());
  if (frame.Width != w->Width || frame.Height != w->Height) {
    MakeTexture(*w, frame.Width, frame.Height);
    r = frame.Bounds();  // a new texture holds nothing yet
  }
  if (r.IsEmpty() || !w->Texture) return;
  SDL_Rect rect{r.Left, r.Top, r.Width(), r.Height()};
  // The pointer is the first dirty pixel and the pitch is in bytes: for a dirty corner at (10, 5)
  // reading starts at Row(5) + 10. SDL copies the pixels here, so the frame may change after the
  // return.
  SDL_UpdateTexture(w->Texture, &rect, frame.Row(r.Top) + r.Left,
                    frame.Stride * static_cast<int>(sizeof(TPixel)));
  // Turns true once a presentation has covered the whole frame and stays so until the texture is
  // replaced; before that, an expose event brings no redraw.
  w->HasFrame = w->HasFrame || r == frame.Bounds();
  Redraw(*w);
}

void TSdl2Backend::Redraw(Window& w) {
  if (!w.Texture) return;
  // The whole texture is drawn even for a small change, because the renderer's back buffer cannot
  // be relied on after SDL_RenderPresent.
  SDL_Rect all{0, 0, w.Width * scale_, w.Height * scale_};
  SDL_RenderCopy(w.Renderer, w.Texture, nullptr, &all);
  SDL_RenderPresent(w.Renderer);
}

void TSdl2Backend::SetCursor(TCursor cursor) {
  if (cursor == crNone) {
    SDL_ShowCursor(SDL_DISABLE);
    return;
  }
  SDL_ShowCursor(SDL_ENABLE);
  SDL_SystemCursor shape = ShapeOf(cursor);
  // Cached by shape, so crNo and crNoDrop share one cursor. A shape SDL could not make stays null
  // and is tried again next time, while the cursor set before remains.
  SDL_Cursor*& c = cursors_[shape];
  if (!c) c = SDL_CreateSystemCursor(shape);
  if (c) SDL_SetCursor(c);
}

TRect TSdl2Backend::DesktopRect() const {
  // These values stand if SDL cannot tell the bounds: at scale 2, 2048 x 1536 comes out as 1024 x
  // 768.
  SDL_Rect r{0, 0, 1024 * scale_, 768 * scale_};
  SDL_GetDisplayBounds(0, &r);
  return {FloorDiv(r.x, scale_), FloorDiv(r.y, scale_), FloorDiv(r.x + r.w, scale_),
          FloorDiv(r.y + r.h, scale_)};
}

// The box has a loop of its own; the program's windows wait until it is closed. Without a
// display to show it on, the message goes to the standard error stream instead.
void TSdl2Backend::ShowErrorBox(const std::string& title, const std::string& message) {
  Window* parent = Find(lastShown_);
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(),
                               parent ? parent->Sdl : nullptr) != 0)
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
}

// ---------------------------------------------------------------------------------------------
// Input.

bool TSdl2Backend::PollEvent(TInputEvent& event) {
  // Characters left from an earlier text event go first, or a later key would overtake them.
  if (!pending_.empty()) {
    event = pending_.front();
    pending_.pop_front();
    return true;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (Translate(e, event)) return true;
  return false;
}

void TSdl2Backend::WaitEvent(int timeoutMs) {
  // SDL knows nothing of pending_, so sleeping here would hold back characters already received.
  if (!pending_.empty()) return;
  // Given a null pointer, SDL waits but leaves the event queued for PollEvent.
  if (timeoutMs < 0)
    SDL_WaitEvent(nullptr);
  else
    SDL_WaitEventTimeout(nullptr, timeoutMs);
}

// Wakes are folded together: one waiting wake event is enough to end the sleep.
void TSdl2Backend::Wake() {
  // exchange sets the flag and tells whether it was set already, so of several threads only one
  // pushes. Translate clears it when the event is taken, and a failed push clears it here; a flag
  // left set would silence every later wake.
  if (wakePending_.exchange(true)) return;
  SDL_Event e{};
  e.type = wakeEvent_;
  if (SDL_PushEvent(&e) < 0) wakePending_ = false;
}

bool TSdl2Backend::Translate(const SDL_Event& e, TInputEvent& out) {
  out = TInputEvent{};
  out.TimeMs = e.common.timestamp;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      out.Kind = TInputKind::MouseMove;
      out.Window = e.motion.windowID;
      out.Pos = ToOurs(e.motion.x, e.motion.y);
      out.Shift = ShiftOf(SDL_GetModState()) + ButtonsOf(e.motion.state);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (!ButtonOf(e.button.button, out.Button)) return false;
      out.Kind = e.type == SDL_MOUSEBUTTONDOWN ? TInputKind::MouseDown : TInputKind::MouseUp;
      out.Window = e.button.windowID;
      out.Pos = ToOurs(e.button.x, e.button.y);
      out.Shift = ShiftOf(SDL_GetModState()) + ButtonsOf(SDL_GetMouseState(nullptr, nullptr));
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      out.Key = VirtualKey(e.key.keysym.sym);
      // A key without a virtual key gives no KeyDown or KeyUp, but a character it types still
      // arrives as SDL_TEXTINPUT.
      if (out.Key == 0) return false;
      out.Kind = e.type == SDL_KEYDOWN ? TInputKind::KeyDown : TInputKind::KeyUp;
      out.Window = e.key.windowID;
      out.Shift = ShiftOf(e.key.keysym.mod);
      out.Repeat = e.key.repeat != 0;
      return true;
    case SDL_TEXTINPUT: {
      // One text event can hold several characters, which share its window, time and shift state.
      // For "ab" both go into pending_; a is returned now and b by the next PollEvent.
      TInputEvent c = out;
      c.Kind = TInputKind::Char;
      c.Window = e.text.windowID;
      c.Shift = ShiftOf(SDL_GetModState());
      for (char32_t ch : text::DecodeUtf8(e.text.text)) {
        c.Char = ch;
        pending_.push_back(c);
      }
      if (pending_.empty()) return false;
      out = pending_.front();
      pending_.pop_front();
      return true;
    }
    case SDL_WINDOWEVENT:
      return TranslateWindowEvent(e, out);
    default:
      // SDL hands out this number at run time, so it cannot be a case label. Once the flag is
      // cleared, the next Wake pushes a new event.
      if (e.type == wakeEvent_) wakePending_ = false;
      return false;
  }
}

bool TSdl2Backend::TranslateWindowEvent(const SDL_Event& e, TInputEvent& out) {
  out.Window = e.window.windowID;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      out.Kind = TInputKind::CloseRequest;
      return true;
    case SDL_WINDOWEVENT_LEAVE:
      out.Kind = TInputKind::MouseLeave;
      return true;
    case SDL_WINDOWEVENT_MOVED:
      out.Kind = TInputKind::WindowMoved;
      out.Pos = ToOurs(e.window.data1, e.window.data2);
      return true;
    case SDL_WINDOWEVENT_EXPOSED:
      // Answered from the texture alone, so the window system need not paint or present again.
      if (Window* w = Find(e.window.windowID); w && w->HasFrame) Redraw(*w);
      return false;
    default:
      return false;
  }
}

std::uint64_t TSdl2Backend::NativeHandle(TWindowId window) const {
  const Window* w = Find(window);
  return w ? X11WindowOf(w->Sdl) : 0;
}

// Linking this library makes the real window the backend a program gets by default; the
// library's users keep this object in a static link by asking for the symbol.
extern "C" const bool qv_display_backend_linked;
// Runs as a static initialiser and stores just the factory; the display is not opened until a
// backend is made.
const bool qv_display_backend_linked =
    RegisterDisplayBackend([]() -> std::unique_ptr<TBackend> {
      return std::make_unique<TSdl2Backend>();
    });
