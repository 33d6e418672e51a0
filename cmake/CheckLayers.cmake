# cmake -DROOT=<source dir> -P CheckLayers.cmake
# Fails when a production file (not under tests/ or benchmarks/) or a file of
# the test support (testsupport/<part>/) includes a file of a layer above its
# own. Every include that names a file of the tree counts, written with quotes
# or angle brackets, from the root or relative to the including file
# ("../x.h", "x.h"). Each folder belongs to the first layer
# whose prefix it matches (sub-folders that are layers of their own come
# first); each layer lists the layers below it that its files may include.
# platform/ holds the stand-ins: the system's layers may use them, they use
# only each other, and nothing but the stand-in host's own probe plug-in
# reaches the system from there.
cmake_minimum_required(VERSION 3.20)

set(kSkin Source/Common/Morvik/SkinEngine)
# <layer> <folder prefix>, most specific first.
set(kFolders
  probe platform/host/probe
  plughost platform/host
  platform platform
  native framework/gui/osx
  hosted framework/gui/hosted
  widgets framework/gui/opengl
  widgets framework/datamodel/controls
  widgets framework/datamodel/guiwidgets
  toolkit framework/gui
  foundation framework/foundation
  math framework/math
  datamodel framework/datamodel
  audio framework/audio
  graphics framework/graphics
  skincore ${kSkin}/Core
  skinmodel ${kSkin}/Model
  skinfactory ${kSkin}/Factory
  skinwindow ${kSkin}/Window
  skincore ${kSkin}
  editor editor
  hostlib host/library
  adapter host/adapter
  chorus effects)

# The layers each layer may include besides its own, from the bottom up.
set(below_platform "")
set(below_plughost platform)
set(below_foundation platform)
set(below_math ${below_foundation} foundation)
set(below_datamodel ${below_math} math)
set(below_audio ${below_datamodel} datamodel)
set(below_graphics ${below_audio} audio)
set(below_toolkit ${below_graphics} graphics)
set(below_native ${below_toolkit} toolkit)
set(below_hosted ${below_native} native)
set(below_widgets ${below_hosted} hosted)
set(below_skincore ${below_hosted} hosted)
set(below_skinmodel ${below_skincore} skincore)
set(below_skinfactory ${below_skinmodel} skinmodel widgets)
set(below_skinwindow ${below_skinfactory} skinfactory)
set(below_editor ${below_skinwindow} skinwindow)
set(below_hostlib platform foundation)
# The host view embeds the editor's framework window: the adapter reaches the
# GUI toolkit, never the skin engine or the editor.
set(below_adapter ${below_hosted} hosted hostlib)
set(below_chorus ${below_editor} editor hostlib adapter)
# The stand-in host's probe is a plug-in built on the plug-in library.
set(below_probe platform hostlib)

# The test support's parts, each beside the layer it supports ("-": none, the
# standard library only). A part includes that layer, the layers below it and
# the parts of those; no production file includes any part.
set(kSupportParts
  core -
  desktop platform
  kit platform
  datamodel datamodel
  audio audio
  gui toolkit
  native native
  skinmodel skinmodel
  skinfactory skinfactory
  plugin chorus)
set(parts ${kSupportParts})
while(parts)
  list(POP_FRONT parts part host)
  list(PREPEND kFolders support_${part} testsupport/${part})
  if(host STREQUAL "-")
    set(below_support_${part} "")
  else()
    set(below_support_${part} ${host} ${below_${host}})
  endif()
endwhile()
set(parts ${kSupportParts})
while(parts)
  list(POP_FRONT parts part host)
  set(lower ${below_support_${part}})
  set(others ${kSupportParts})
  while(others)
    list(POP_FRONT others other other_host)
    if(NOT other STREQUAL part AND (other_host STREQUAL "-" OR other_host IN_LIST lower))
      list(APPEND below_support_${part} support_${other})
    endif()
  endwhile()
endwhile()

# Single headers a lower layer may name although their folder lies above it:
# the data model's action infos carry a picture of the graphics library and
# own it through its virtual destructor (header only, no link dependency).
set(kSeams datamodel:framework/graphics/I2DGraphics.h)

# layer_of(<path relative to ROOT> <out var>): the layer of a file, empty outside every layer.
function(layer_of path out)
  set(result "")
  set(folders ${kFolders})
  while(folders)
    list(POP_FRONT folders name prefix)
    if(path MATCHES "^${prefix}/")
      set(result ${name})
      break()
    endif()
  endwhile()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# resolve(<source> <written name> <quoted?> <out var>): the included file relative to ROOT, or empty
# when it is no file of the tree (a system or library header).
function(resolve source name quoted out)
  set(result "")
  set(candidates "")
  if(quoted)
    get_filename_component(folder ${source} DIRECTORY)
    list(APPEND candidates "${ROOT}/${folder}/${name}")
  endif()
  list(APPEND candidates "${ROOT}/${name}")
  foreach(candidate ${candidates})
    get_filename_component(candidate "${candidate}" ABSOLUTE)
    if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
      file(RELATIVE_PATH relative ${ROOT} "${candidate}")
      if(NOT relative MATCHES "^\\.\\./")
        set(result ${relative})
      endif()
      break()
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${ROOT}
  ${ROOT}/framework/*.h ${ROOT}/framework/*.cpp ${ROOT}/Source/*.h ${ROOT}/Source/*.cpp
  ${ROOT}/editor/*.h ${ROOT}/editor/*.cpp ${ROOT}/host/*.h ${ROOT}/host/*.cpp ${ROOT}/effects/*.h ${ROOT}/effects/*.cpp
  ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp ${ROOT}/platform/*.c ${ROOT}/testsupport/*.h ${ROOT}/testsupport/*.cpp)
list(FILTER sources EXCLUDE REGEX "/(tests|benchmarks)/")

set(violations "")
foreach(source ${sources})
  layer_of(${source} layer)
  if(NOT layer)
    string(APPEND violations "  ${source} lies in no layer\n")
    continue()
  endif()
  set(allowed ${layer} ${below_${layer}})
  file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    string(REGEX MATCH "[<\"]([^>\"]*)[>\"]" written "${line}")
    set(name "${CMAKE_MATCH_1}")
    set(quoted FALSE)
    if(written MATCHES "^\"")
      set(quoted TRUE)
    endif()
    resolve(${source} "${name}" ${quoted} header)
    if(NOT header)
      continue()
    endif()
    layer_of(${header} target)
    if(target IN_LIST allowed OR "${layer}:${header}" IN_LIST kSeams)
      continue()
    endif()
    string(APPEND violations "  ${source} (${layer}) includes ${header} (${target})\n")
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes against the layers (a file may include only its own layer and those below):\n${violations}")
endif()
