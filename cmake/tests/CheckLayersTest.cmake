# cmake -DCHECK=<CheckLayers.cmake> -DWORK=<scratch folder> -P CheckLayersTest.cmake
# Plants one include in a small tree per case and expects the layer check to
# pass or fail on it.
cmake_minimum_required(VERSION 3.20)

# <case> <expected: pass|fail> <file> <include line>
set(kCases
  "same-layer|pass|framework/gui/osx/a.cpp|#include \"framework/gui/osx/b.h\""
  "lower-layer|pass|framework/gui/osx/a.cpp|#include \"framework/gui/b.h\""
  "seam|pass|framework/datamodel/a.h|#include \"framework/graphics/I2DGraphics.h\""
  "tests-exempt|pass|framework/foundation/tests/a.cpp|#include \"editor/b.h\""
  "system-header|pass|framework/foundation/a.cpp|#include <vector>"
  "quoted-upward|fail|framework/foundation/a.cpp|#include \"framework/audio/b.h\""
  "angle-brackets|fail|framework/foundation/a.cpp|#include <framework/audio/b.h>"
  "dot-dot|fail|framework/math/a.cpp|#include \"../audio/b.h\""
  "same-folder-name|fail|framework/gui/a.cpp|#include \"osx/b.h\""
  "native-to-hosted|fail|framework/gui/osx/a.cpp|#include \"framework/gui/hosted/b.h\""
  "hostlib-to-audio|fail|host/library/a.cpp|#include \"framework/audio/b.h\""
  "skin-model-to-factory|fail|Source/Common/Morvik/SkinEngine/Model/a.cpp|#include \"Source/Common/Morvik/SkinEngine/Factory/b.h\""
  "skin-core-to-window|fail|Source/Common/Morvik/SkinEngine/Core/a.cpp|#include \"Source/Common/Morvik/SkinEngine/Window/b.h\""
  "stand-in-to-framework|fail|platform/kit/a.cpp|#include \"framework/foundation/b.h\""
  "plug-in-to-stand-in-host|fail|editor/a.cpp|#include \"platform/host/b.h\""
  "stand-in-to-stand-in-host|fail|platform/desktop/a.cpp|#include <platform/host/b.h>"
  "support-to-its-layer|pass|testsupport/gui/a.h|#include \"framework/gui/b.h\""
  "support-to-lower-support|pass|testsupport/gui/a.cpp|#include \"testsupport/audio/b.h\""
  "support-to-core-support|pass|testsupport/skinmodel/a.h|#include \"testsupport/core/b.h\""
  "core-support-to-gui|fail|testsupport/core/a.h|#include \"framework/gui/b.h\""
  "audio-support-to-gui-support|fail|testsupport/audio/a.h|#include \"testsupport/gui/b.h\""
  "desktop-support-to-framework|fail|testsupport/desktop/a.h|#include \"framework/foundation/b.h\""
  "support-outside-parts|fail|testsupport/a.h|#include <vector>"
  "production-to-support|fail|framework/gui/a.cpp|#include \"testsupport/gui/b.h\""
  "production-to-core-support|fail|framework/foundation/a.cpp|#include \"testsupport/core/b.h\"")

# Every header a case may name exists, so only the layers decide.
set(kHeaders framework/gui/osx/b.h framework/gui/b.h framework/gui/osx/b.h framework/graphics/I2DGraphics.h editor/b.h
  framework/audio/b.h framework/gui/hosted/b.h Source/Common/Morvik/SkinEngine/Factory/b.h
  Source/Common/Morvik/SkinEngine/Window/b.h framework/foundation/b.h platform/host/b.h testsupport/core/b.h
  testsupport/audio/b.h testsupport/gui/b.h)

set(failures 0)
set(passes 0)
foreach(entry ${kCases})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 expected)
  list(GET fields 2 file)
  list(GET fields 3 line)
  set(root ${WORK}/${name})
  file(REMOVE_RECURSE ${root})
  foreach(header ${kHeaders})
    file(WRITE ${root}/${header} "#pragma once\n")
  endforeach()
  file(WRITE ${root}/${file} "${line}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${CHECK}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(result EQUAL 0)
    set(outcome pass)
  else()
    set(outcome fail)
  endif()
  if(outcome STREQUAL expected)
    math(EXPR passes "${passes} + 1")
  else()
    math(EXPR failures "${failures} + 1")
    message("case ${name}: expected the check to ${expected}, it did ${outcome}:\n${output}")
  endif()
  file(REMOVE_RECURSE ${root})
endforeach()
message("layer check cases: ${passes} passed, ${failures} failed")
if(failures GREATER 0)
  message(FATAL_ERROR "the layer check missed a case")
endif()
