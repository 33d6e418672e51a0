# cmake -DROOT=<source dir> [-DSTAMP=<file>] -P CheckLayers.cmake
# Fails when a production file (not under tests/ or benchmarks/) includes a
# folder above its own layer, or the stand-in host's folder (platform/host:
# the plug-ins must never depend on it). Each layer lists the folders its
# files may include besides platform stand-ins; the first matching prefix in
# kLayers decides a file's layer, so sub-folders that are layers of their own
# come before their parents.
cmake_minimum_required(VERSION 3.20)

set(built framework/foundation framework/math framework/datamodel framework/audio)
set(gui ${built} framework/graphics framework/gui)
set(widgets ${gui} framework/datamodel/controls framework/datamodel/guiwidgets)
set(skin ${widgets} Source/Common/Morvik/SkinEngine)
set(editor ${skin} editor)

# Layers, each a folder and the folders its files may include.
set(kLayerFolders)
macro(layer folder)
  list(APPEND kLayerFolders ${folder})
  set(allowed_${folder} ${ARGN})
endmacro()
layer(framework/gui/opengl ${widgets})
layer(framework/datamodel/controls ${widgets})
layer(framework/datamodel/guiwidgets ${widgets})
layer(framework/foundation framework/foundation)
layer(framework/math framework/foundation framework/math)
layer(framework/datamodel framework/foundation framework/math framework/datamodel)
layer(framework/audio ${built})
layer(framework/graphics ${built} framework/graphics)
layer(framework/gui ${gui})
layer(Source/Common/Morvik/SkinEngine ${skin})
layer(editor ${editor})
layer(host/library framework/foundation host/library)
# The host view embeds the editor's framework window: the adapter reaches the
# GUI toolkit, never the skin engine or the editor.
layer(host/adapter ${gui} host/library host/adapter)
layer(effects/chorus ${editor} host/library host/adapter effects/chorus)
# Single headers a lower layer may name although their folder lies above it:
# the data model's action infos carry a picture of the graphics library and
# own it through its virtual destructor (header only, no link dependency).
set(kSeams framework/datamodel:framework/graphics/I2DGraphics.h)

# Folders above the built framework that the lower layers must not reach.
set(kGuarded framework/datamodel/controls framework/datamodel/guiwidgets framework/graphics framework/gui
  Source/Common/Morvik/SkinEngine editor host/library host/adapter effects/chorus platform/host)

file(GLOB_RECURSE sources RELATIVE ${ROOT}
  ${ROOT}/framework/*.h ${ROOT}/framework/*.cpp ${ROOT}/Source/*.h ${ROOT}/Source/*.cpp
  ${ROOT}/editor/*.h ${ROOT}/editor/*.cpp ${ROOT}/host/*.h ${ROOT}/host/*.cpp ${ROOT}/effects/*.h ${ROOT}/effects/*.cpp)
list(FILTER sources EXCLUDE REGEX "/(tests|benchmarks)/")

set(violations "")
foreach(source ${sources})
  set(allowed "")
  foreach(folder ${kLayerFolders})
    if(source MATCHES "^${folder}/")
      set(allowed ${allowed_${folder}})
      break()
    endif()
  endforeach()
  file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    set(guarded FALSE)
    foreach(folder ${kGuarded})
      if(header MATCHES "^${folder}/")
        set(guarded TRUE)
      endif()
    endforeach()
    if(NOT guarded)
      continue()
    endif()
    set(ok FALSE)
    foreach(seam ${kSeams})
      string(REPLACE ":" ";" seam "${seam}")
      list(GET seam 0 from)
      list(GET seam 1 to)
      if(source MATCHES "^${from}/" AND header STREQUAL to)
        set(ok TRUE)
      endif()
    endforeach()
    foreach(folder ${allowed})
      if(header MATCHES "^${folder}/")
        set(ok TRUE)
      endif()
    endforeach()
    if(NOT ok)
      string(APPEND violations "  ${source} includes ${header}\n")
    endif()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes against the layers (a file may include only its own layer and those below):\n${violations}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
