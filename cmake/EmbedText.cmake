# Turns a text file into a C++ source file with one function returning its bytes:
#   cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DSYMBOL=<function name> -P cmake/EmbedText.cmake
# A missing input gives an empty text. The output is only rewritten when its content changes.
if(EXISTS "${INPUT}")
  file(READ "${INPUT}" hex HEX)
else()
  set(hex "")
endif()
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${name} by cmake/EmbedText.cmake; do not edit.
#include <string_view>

namespace {
const unsigned char kBytes[] = {${bytes}0};
}

std::string_view ${SYMBOL}() { return std::string_view(reinterpret_cast<const char*>(kBytes), ${size}); }
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
