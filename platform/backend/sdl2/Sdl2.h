#pragma once
// The real window, through SDL2.
//
// Each form is an SDL window with a renderer and one streaming texture the size of its frame.
// The renderer is SDL's software one: a form's frame is small, the copy is cheap, and it needs
// no graphics driver (no threads of its own, the same pixels on every machine).
// A presentation copies the changed rectangle into the texture (one update) and shows the
// texture scaled to the window (one present); the texture keeps the last frame, so the window
// can be drawn again when the display asks for it without bothering the window system.
//
// Pixels: the frame's 0x00RRGGBB pixels are the texture's format, so a presentation is a copy.
// On displays of 192 dots per inch and more every pixel of ours covers two by two of the
// display's; coordinates the window system sees (the window's position and size, the pointer,
// the desktop) are always in our pixels.
//
// Popup menus and hint windows never reach this backend: the window system draws them into
// their form's frame. The error box is SDL's own message box, a separate top-level window with
// a loop of its own: it needs nothing of ours to work (no font of ours, no running loop), so it
// shows even when the program's own painting is what fails. While it is open the program's
// windows neither paint nor take input, and threads waiting in Synchronize wait for it.
//
// The loop sleeps in SDL_WaitEvent, which blocks on the display connection; Wake pushes an
// event of our own from any thread, so Synchronize requests end the sleep at once.
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>

#include "qvbuttons/platform/backend/Backend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;
union SDL_Event;

class TSdl2Backend : public TBackend {
 public:
  // Opens the display; raises Exception when there is none. The scale is the display's (see
  // Scale) unless one is given.
  explicit TSdl2Backend(int scale = 0);
  ~TSdl2Backend() override;
  TSdl2Backend(const TSdl2Backend&) = delete;
  TSdl2Backend& operator=(const TSdl2Backend&) = delete;

  std::string_view Name() const override { return "sdl2"; }
  TWindowId CreateWindow(const TWindowParams& params) override;
  void DestroyWindow(TWindowId window) override;
  void ShowWindow(TWindowId window, bool visible) override;
  void SetCaption(TWindowId window, const std::string& caption) override;
  void SetClientBounds(TWindowId window, const TRect& screenBounds) override;
  void Present(TWindowId window, const TSurface& frame, const TRect& dirty) override;
  void SetCursor(TCursor cursor) override;
  bool PollEvent(TInputEvent& event) override;
  void WaitEvent(int timeoutMs) override;
  void Wake() override;
  void ShowErrorBox(const std::string& title, const std::string& message) override;
  TRect DesktopRect() const override;

  // Display pixels per pixel of ours: 2 from 192 dots per inch on, else 1 (also where the
  // display does not tell its density).
  int Scale() const { return scale_; }
  // The display system's own handle of the window (an X11 window id); 0 when it has none.
  std::uint64_t NativeHandle(TWindowId window) const;

 private:
  struct Window {
    SDL_Window* Sdl = nullptr;
    SDL_Renderer* Renderer = nullptr;
    SDL_Texture* Texture = nullptr;
    int Width = 0;  // of the texture, in our pixels
    int Height = 0;
    bool HasFrame = false;
  };
  Window* Find(TWindowId id);
  const Window* Find(TWindowId id) const;
  void MakeTexture(Window& w, int width, int height);
  void Redraw(Window& w);
  bool Translate(const SDL_Event& e, TInputEvent& out);
  bool TranslateWindowEvent(const SDL_Event& e, TInputEvent& out);
  TPoint ToOurs(int x, int y) const;

  int scale_ = 1;
  std::uint32_t wakeEvent_ = 0;
  std::atomic<bool> wakePending_{false};
  std::unordered_map<TWindowId, std::unique_ptr<Window>> windows_;
  TWindowId lastShown_ = 0;
  std::deque<TInputEvent> pending_;  // the further characters of one text event
  std::unordered_map<int, SDL_Cursor*> cursors_;
};

// Display pixels per pixel of ours for a display of that many dots per inch.
int ScaleForDpi(float dpi);

// Where SDL shows its windows through X (Sdl2X11.cpp): notes a lost connection to the display
// before X ends the program, so that the backend does not speak to a display that is gone.
void WatchDisplayConnection();
bool DisplayLost();
// The X window of an SDL window; 0 when it is not shown through X.
std::uint64_t X11WindowOf(SDL_Window* window);
