/*
 * Joins a Wayland compositor as a client, binds its seat and input method manager, and takes that
 * seat's input method object. The compositor's events reach the static handlers only while this
 * connection is dispatched, in the constructor's roundtrips and inside Commit, and they update the
 * flags and the count that Commit reads. Check Ready() before calling Commit, which needs a live
 * connection and an input method object.
 */
#pragma once
// An input method of the test's own on a wlroots compositor's seat: a connection of its own
// that commits text to whichever window's text input is enabled, as a desktop's input method
// or an on-screen keyboard would.
#include <poll.h>
#include <wayland-client.h>

#include <chrono>
#include <cstring>
#include <string>

#include "input-method-unstable-v2-client-protocol.h"

namespace wayland_test {

class TInputMethod {
 public:
  explicit TInputMethod(const std::string& socket) {
    display_ = wl_display_connect(socket.c_str());
    if (!display_) return;
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
    // This roundtrip delivers the registry's globals to OnGlobal, which fills manager_ and seat_;
    // without it both would still be null at the check below.
    wl_display_roundtrip(display_);
    if (!manager_ || !seat_) return;
    method_ = zwp_input_method_manager_v2_get_input_method(manager_, seat_);
    zwp_input_method_v2_add_listener(method_, &kMethodListener, this);
    // Lets an early "unavailable" event arrive before Ready() is first asked.
    wl_display_roundtrip(display_);
  }
  // Proxies go before the connection they belong to. Each is tested because the constructor can
  // return early with the later ones still null.
  ~TInputMethod() {
    if (method_) zwp_input_method_v2_destroy(method_);
    if (manager_) zwp_input_method_manager_v2_destroy(manager_);
    if (seat_) wl_seat_destroy(seat_);
    if (registry_) wl_registry_destroy(registry_);
    if (display_) wl_display_disconnect(display_);
  }
  bool Ready() const { return method_ && !unavailable_; }

  // Waits until a text input is active (the compositor says so with a done after activate),
  // then commits the text to it; false when none became active in time.
  bool Commit(const std::string& text, std::chrono::milliseconds limit) {
    for (auto deadline = std::chrono::steady_clock::now() + limit; !active_;) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      // Buffered requests must leave before the wait, or the compositor could not answer them. The
      // wait is cut into 20 ms slices so that the deadline is checked even when nothing arrives.
      wl_display_flush(display_);
      pollfd fd{wl_display_get_fd(display_), POLLIN, 0};
      if (poll(&fd, 1, 20) > 0 && wl_display_dispatch(display_) < 0) return false;
      wl_display_dispatch_pending(display_);
    }
    zwp_input_method_v2_commit_string(method_, text.c_str());
    // The string is only pending until this commit, whose serial must equal the number of done
    // events received: after one activate and done, it is 1.
    zwp_input_method_v2_commit(method_, done_);
    return wl_display_roundtrip(display_) >= 0;
  }

 private:
  static void OnActivate(void* data, zwp_input_method_v2*) {
    static_cast<TInputMethod*>(data)->activating_ = true;
  }
  static void OnDeactivate(void* data, zwp_input_method_v2*) {
    static_cast<TInputMethod*>(data)->activating_ = false;
  }
  static void OnSurrounding(void*, zwp_input_method_v2*, const char*, std::uint32_t,
                            std::uint32_t) {}
  static void OnCause(void*, zwp_input_method_v2*, std::uint32_t) {}
  static void OnContentType(void*, zwp_input_method_v2*, std::uint32_t, std::uint32_t) {}
  // Activation is double-buffered: activate sets only activating_, and active_ follows at the next
  // done.
  static void OnDone(void* data, zwp_input_method_v2*) {
    auto* self = static_cast<TInputMethod*>(data);
    ++self->done_;
    self->active_ = self->activating_;
  }
  static void OnUnavailable(void* data, zwp_input_method_v2*) {
    static_cast<TInputMethod*>(data)->unavailable_ = true;
  }
  // The handlers stand in the protocol's event order. The empty ones are needed, since libwayland
  // aborts on an event whose handler is null.
  static constexpr zwp_input_method_v2_listener kMethodListener{
      OnActivate, OnDeactivate, OnSurrounding, OnCause, OnContentType, OnDone, OnUnavailable};

  static void OnGlobal(void* data, wl_registry* r, std::uint32_t name, const char* interface,
                       std::uint32_t) {
    auto* self = static_cast<TInputMethod*>(data);
    // With several seats, the first one announced is kept.
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !self->seat_)
      self->seat_ = static_cast<wl_seat*>(wl_registry_bind(r, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwp_input_method_manager_v2_interface.name) == 0)
      self->manager_ = static_cast<zwp_input_method_manager_v2*>(
          wl_registry_bind(r, name, &zwp_input_method_manager_v2_interface, 1));
  }
  static void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
  static constexpr wl_registry_listener kRegistryListener{OnGlobal, OnGlobalRemove};

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  zwp_input_method_manager_v2* manager_ = nullptr;
  zwp_input_method_v2* method_ = nullptr;
  bool activating_ = false, active_ = false, unavailable_ = false;
  std::uint32_t done_ = 0;
};

}  // namespace wayland_test
