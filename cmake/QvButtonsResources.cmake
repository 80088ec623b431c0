# qv_add_resources(<target> [ANCHOR <symbol>] <file>|<NAME>=<file> ...)
#
# Compiles the files into <target> as named resources, found at run time by name
# (TBitmap::LoadFromResourceName, a form's stored description, the window's MAINICON). A file
# is named after its file name without the extension, in upper case; NAME=file names it
# explicitly: a form class TMainForm reads the description named TMAINFORM while it is created.
# Relative paths are taken from the calling folder.
#
# The resources register themselves when the program starts. Give an executable its
# resources directly; a static library that carries resources names an ANCHOR symbol, which
# the library's users then ask the linker to keep.
function(qv_add_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 QV "" "ANCHOR" "")
  set(args)
  set(files)
  foreach(item IN LISTS QV_UNPARSED_ARGUMENTS)
    if(item MATCHES "^([A-Za-z0-9_]+)=(.+)$")
      set(name ${CMAKE_MATCH_1})
      set(file ${CMAKE_MATCH_2})
    else()
      set(file ${item})
      get_filename_component(name ${file} NAME_WE)
      string(TOUPPER ${name} name)
    endif()
    get_filename_component(file ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND args "${name}=${file}")
    list(APPEND files ${file})
  endforeach()
  if(NOT files)
    message(FATAL_ERROR "qv_add_resources(${target}): no files given")
  endif()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  set(anchor)
  if(QV_ANCHOR)
    set(anchor --anchor ${QV_ANCHOR})
    target_link_options(${target} INTERFACE "LINKER:-u,${QV_ANCHOR}")
  endif()
  add_custom_command(OUTPUT ${out}
    COMMAND QvButtons::qvembed ${anchor} ${out} ${args}
    DEPENDS QvButtons::qvembed ${files}
    COMMENT "Embedding the resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
