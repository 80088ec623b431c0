# The public headers: those a program includes, and what they include. Every other header is
# the library's own business: it is not installed and not in the API reference. The list of
# private ones below is the one place that says which (folders end in a slash). The examples'
# install test compiles each installed header alone with only the installed include folder,
# so a public header that comes to include a private one, or a third-party one, fails there.
set(QV_PRIVATE_HEADERS
  platform/accessibility/atspi/       # the bridge's objects and D-Bus messages (need dbus.h)
  platform/backend/x11/               # the real window's internals
  platform/backend/wayland/           # the Wayland window's internals
  platform/backend/KeySymbols.h       # key symbols as both real windows name them
  platform/text/                      # the font engine behind TFont and the canvas
  platform/core/Sanitizers.h          # how the library itself is being built
  platform/graphics/CanvasInternal.h  # what the canvas's sources share
  platform/graphics/Raster.h          # the pixel loops behind the canvas
  platform/graphics/Png.h             # the PNG codec behind TPngImage
  platform/windows/WindowSystem.h     # the window tree's shared state
  platform/windows/MenuWindow.h       # the open menu's window and loop
  platform/windows/ChildIndex.h       # where a window's children lie, for clips
  platform/windows/Region.h           # the clip regions' arithmetic
  platform/streaming/PublishedPlatform.h  # registration of the platform's classes
  platform/streaming/PublishedStock.h     # registration of the stock controls
  pack/QvButtonCommon.h               # what the two buttons' sources share
)
file(GLOB_RECURSE QV_PUBLIC_HEADERS RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/platform/*.h ${PROJECT_SOURCE_DIR}/pack/*.h)
foreach(private ${QV_PRIVATE_HEADERS})
  string(REGEX REPLACE "([.+])" "\\\\\\1" pattern "${private}")
  list(FILTER QV_PUBLIC_HEADERS EXCLUDE REGEX "^${pattern}")
endforeach()
