# Installs the libraries, their headers under include/qvbuttons/, the tools, the CMake package
# QvButtons (targets QvButtons::pack, ::pack_core, ::platform, ::window, ::accessibility,
# ::qvembed and the function qv_add_resources) and the pkg-config file qvbuttons.pc.
set(QV_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/QvButtons)

foreach(part platform pack)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${part} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qvbuttons
          FILES_MATCHING PATTERN "*.h")
endforeach()
install(FILES ${QV_BUILD_INCLUDE}/qvbuttons/Version.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qvbuttons)
get_property(QV_KEEP_FILES GLOBAL PROPERTY QV_KEEP_FILES)
get_property(QV_KEEP_SYMBOLS GLOBAL PROPERTY QV_KEEP_SYMBOLS)
install(FILES ${QV_KEEP_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/qvbuttons)

set(QV_INSTALLED_TARGETS qvplatform qvwindow qvatspi qvpack_core qvpack qvembed)
foreach(tool qvrender qvshot)
  if(TARGET ${tool})
    list(APPEND QV_INSTALLED_TARGETS ${tool})
  endif()
endforeach()
install(TARGETS ${QV_INSTALLED_TARGETS} EXPORT QvButtonsTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(EXPORT QvButtonsTargets NAMESPACE QvButtons:: DESTINATION ${QV_CMAKE_DIR})

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/QvButtonsConfig.cmake.in
  ${PROJECT_BINARY_DIR}/QvButtonsConfig.cmake INSTALL_DESTINATION ${QV_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QvButtonsConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QvButtonsConfig.cmake
              ${PROJECT_BINARY_DIR}/QvButtonsConfigVersion.cmake
              ${PROJECT_SOURCE_DIR}/cmake/QvButtonsResources.cmake
        DESTINATION ${QV_CMAKE_DIR})

# pkg-config: one module for the pack with its real window, as programs link it. A static
# build lists what the libraries need themselves as public requirements, since a static link
# has to name them; a shared build keeps them private.
# The real window's and the bridge's libraries are named by no call of the program: the anchors
# keep them (and the pack's bitmaps) in a static link, and --no-as-needed in a shared one.
set(QV_PC_ANCHORS "-Wl,-u,qv_pack_resources")
foreach(symbol ${QV_KEEP_SYMBOLS})
  string(APPEND QV_PC_ANCHORS " -Wl,-u,${symbol}")
endforeach()
set(QV_PC_DEPS "freetype2 fontconfig dbus-1 ${QV_WINDOW_PC_DEPS}")
if(BUILD_SHARED_LIBS)
  set(QV_PC_REQUIRES "")
  set(QV_PC_REQUIRES_PRIVATE "${QV_PC_DEPS}")
else()
  set(QV_PC_REQUIRES "${QV_PC_DEPS}")
  set(QV_PC_REQUIRES_PRIVATE "")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/qvbuttons.pc.in ${PROJECT_BINARY_DIR}/qvbuttons.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/qvbuttons.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
