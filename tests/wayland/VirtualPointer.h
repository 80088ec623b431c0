#pragma once
// A pointer device of the test's own on a wlroots compositor's seat (sway's headless seat has
// none): a connection of its own that moves it over the output, presses its buttons and turns
// its wheel. The device lives as long as the object, so clients keep their wl_pointer.
#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cstring>
#include <string>

#include "virtual-pointer-unstable-v1-client-protocol.h"

namespace wayland_test {

class TVirtualPointer {
 public:
  // width x height: the output's size, over which positions are given. An empty socket name is
  // the compositor WAYLAND_DISPLAY names.
  TVirtualPointer(const std::string& socket, int width, int height)
      : width_(width), height_(height) {
    display_ = wl_display_connect(socket.empty() ? nullptr : socket.c_str());
    if (!display_) return;
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kListener, this);
    wl_display_roundtrip(display_);
    if (manager_ && seat_)
      pointer_ = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager_, seat_);
    wl_display_roundtrip(display_);
  }
  ~TVirtualPointer() {
    if (pointer_) zwlr_virtual_pointer_v1_destroy(pointer_);
    if (manager_) zwlr_virtual_pointer_manager_v1_destroy(manager_);
    if (seat_) wl_seat_destroy(seat_);
    if (registry_) wl_registry_destroy(registry_);
    if (display_) wl_display_disconnect(display_);
  }
  bool Ready() const { return pointer_ != nullptr; }
  // The compositor still serves the connection (each command waits for it to be handled).
  bool Connected() const { return display_ && wl_display_get_error(display_) == 0; }

  void MoveTo(int x, int y) {
    zwlr_virtual_pointer_v1_motion_absolute(
        pointer_, Time(), static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
        static_cast<std::uint32_t>(width_), static_cast<std::uint32_t>(height_));
    Frame();
  }
  void Button(std::uint32_t button, bool down) {
    zwlr_virtual_pointer_v1_button(
        pointer_, Time(), button,
        down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    Frame();
  }
  // Notches of the wheel: positive towards the user, as the vertical axis counts.
  void Wheel(int notches) {
    zwlr_virtual_pointer_v1_axis_source(pointer_, WL_POINTER_AXIS_SOURCE_WHEEL);
    zwlr_virtual_pointer_v1_axis_discrete(pointer_, Time(), WL_POINTER_AXIS_VERTICAL_SCROLL,
                                          wl_fixed_from_int(10 * notches), notches);
    Frame();
  }

 private:
  void Frame() {
    zwlr_virtual_pointer_v1_frame(pointer_);
    wl_display_roundtrip(display_);
  }
  std::uint32_t Time() { return time_ += 16; }

  static void OnGlobal(void* data, wl_registry* r, std::uint32_t name, const char* interface,
                       std::uint32_t) {
    auto* self = static_cast<TVirtualPointer*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !self->seat_)
      self->seat_ = static_cast<wl_seat*>(wl_registry_bind(r, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
      self->manager_ = static_cast<zwlr_virtual_pointer_manager_v1*>(
          wl_registry_bind(r, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  }
  static void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
  static constexpr wl_registry_listener kListener{OnGlobal, OnGlobalRemove};

  int width_, height_;
  std::uint32_t time_ = 1000;
  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  zwlr_virtual_pointer_manager_v1* manager_ = nullptr;
  zwlr_virtual_pointer_v1* pointer_ = nullptr;
};

}  // namespace wayland_test
