# Installs the libraries, their headers under include/qvbuttons/, the tools, the CMake package
# QvButtons (targets QvButtons::pack, ::pack_core, ::platform, ::window, ::wayland, ::accessibility,
# ::portal, ::qvembed and the function qv_add_resources) and the pkg-config file qvbuttons.pc.
set(QV_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/QvButtons)

# The public headers only (cmake/PublicHeaders.cmake says which).
foreach(header ${QV_PUBLIC_HEADERS})
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qvbuttons/${folder})
endforeach()
install(FILES ${QV_BUILD_INCLUDE}/qvbuttons/Version.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qvbuttons)
get_property(QV_KEEP_FILES GLOBAL PROPERTY QV_KEEP_FILES)
get_property(QV_KEEP_SYMBOLS GLOBAL PROPERTY QV_KEEP_SYMBOLS)
install(FILES ${QV_KEEP_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/qvbuttons)

set(QV_INSTALLED_TARGETS qvplatform qvwindow qvwayland qvatspi qvportal qvpack_core qvpack qvembed)
foreach(tool qvrender qvshot)
  if(TARGET ${tool})
    list(APPEND QV_INSTALLED_TARGETS ${tool})
  endif()
endforeach()
# The installed programs find a shared build's libraries in the prefix they were installed
# into, wherever that prefix is and without LD_LIBRARY_PATH: relative to their own folder.
file(RELATIVE_PATH QV_BIN_TO_LIB ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
foreach(tool qvembed qvrender qvshot)
  if(TARGET ${tool})
    set_target_properties(${tool} PROPERTIES INSTALL_RPATH "$ORIGIN/${QV_BIN_TO_LIB}")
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

# pkg-config: one module for the pack with its real window, as programs link it. Its Cflags
# are the library's own include folder alone: no public header reads a third-party one, so
# the libraries the library uses stay out of a program's include path and are named only in
# the link. A static build lists them in Libs, since a static link has to name them even
# without --static; a shared build keeps them in Libs.private. (Requires would hand their
# include folders to every program, Requires.private too.)
# The real window's and the bridge's libraries are named by no call of the program: the anchors
# keep them (and the pack's bitmaps) in a static link, and --no-as-needed in a shared one.
set(QV_PC_ANCHORS "-Wl,-u,qv_pack_resources")
foreach(symbol ${QV_KEEP_SYMBOLS})
  string(APPEND QV_PC_ANCHORS " -Wl,-u,${symbol}")
endforeach()
pkg_check_modules(QV_PC_LINKED REQUIRED freetype2 fontconfig libpng harfbuzz icu-uc dbus-1 ${QV_WINDOW_PC_DEPS})
list(REMOVE_DUPLICATES QV_PC_LINKED_LDFLAGS)
foreach(dir ${CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES})  # the linker searches those anyway
  list(REMOVE_ITEM QV_PC_LINKED_LDFLAGS "-L${dir}")
endforeach()
list(JOIN QV_PC_LINKED_LDFLAGS " " QV_PC_DEPS_LIBS)
if(BUILD_SHARED_LIBS)
  set(QV_PC_LIBS "")
  set(QV_PC_LIBS_PRIVATE "${QV_PC_DEPS_LIBS}")
else()
  set(QV_PC_LIBS "${QV_PC_DEPS_LIBS}")
  set(QV_PC_LIBS_PRIVATE "")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/qvbuttons.pc.in ${PROJECT_BINARY_DIR}/qvbuttons.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/qvbuttons.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
