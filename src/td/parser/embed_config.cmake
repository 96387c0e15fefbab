# Turns the game config document into a C++ source file giving qvEmbeddedConfigXml().
#   cmake -DINPUT=<config.xml> -DOUTPUT=<file.cpp> -P embed_config.cmake
# Without the document the program gets an empty one. The output is only rewritten when its
# content changes, so an unchanged document rebuilds nothing.
if(EXISTS "${INPUT}")
  file(READ "${INPUT}" hex HEX)
else()
  set(hex "")
endif()
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUTPUT}.tmp"
"// Generated from assets/config.xml by embed_config.cmake; do not edit.
#include <string_view>

namespace {
const unsigned char kConfig[] = {${bytes}0};
}

std::string_view qvEmbeddedConfigXml() {
    return std::string_view(reinterpret_cast<const char*>(kConfig), ${size});
}
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
