# Turns one column of a list (columns separated by white space) into a C++ header with one
# constant per distinct entry, so that code naming an entry the list lacks does not build:
#   cmake -DINPUT=<list> -DOUTPUT=<header> -DCLASS=<class name> -DCOLUMN=<0-based column>
#         -DWHAT=<what the entries are> -P cmake/NameHeader.cmake
# A '#' starts a comment to the end of its line; lines left empty are skipped. A constant is named after its entry with
# every character that cannot stand in a C++ name made '_' ("energy/bottle" is energy_bottle)
# and a '_' in front of a leading digit ("00" is _00). The header is in namespace td; it is
# only rewritten when its content changes.
cmake_policy(VERSION 3.25)
if(NOT EXISTS "${INPUT}")
  message(FATAL_ERROR "NameHeader: the list ${INPUT} is missing")
endif()
file(STRINGS "${INPUT}" lines ENCODING UTF-8)
set(total 0)
set(body "")
set(all "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "#.*$" "" line "${line}")
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  endif()
  string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
  list(LENGTH fields count)
  if(count LESS_EQUAL COLUMN)
    message(FATAL_ERROR "NameHeader: ${INPUT}: a line without column ${COLUMN}: ${line}")
  endif()
  list(GET fields ${COLUMN} name)
  if(DEFINED "seen_${name}")
    continue()
  endif()
  set("seen_${name}" 1)
  if(NOT name MATCHES "^[A-Za-z0-9_/.-]+$")
    message(FATAL_ERROR "NameHeader: ${INPUT}: the entry \"${name}\" has characters a name cannot hold")
  endif()
  string(REGEX REPLACE "[^A-Za-z0-9_]" "_" ident "${name}")
  if(ident MATCHES "^[0-9]")
    set(ident "_${ident}")
  endif()
  if(DEFINED "ident_${ident}")
    message(FATAL_ERROR "NameHeader: ${INPUT}: \"${name}\" and \"${ident_${ident}}\" make the same constant ${ident}")
  endif()
  set("ident_${ident}" "${name}")
  math(EXPR total "${total} + 1")
  string(APPEND body "    static constexpr std::string_view ${ident} = \"${name}\";\n")
  string(APPEND all "        \"${name}\",\n")
endforeach()
get_filename_component(list_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${list_name} by cmake/NameHeader.cmake; do not edit.
#pragma once

#include <array>
#include <string_view>

namespace td {

// ${WHAT}
class ${CLASS} {
public:
${body}
    static constexpr std::array<std::string_view, ${total}> all = {
${all}    };

    static constexpr bool has(std::string_view name) {
        for (std::string_view entry : all)
            if (entry == name) return true;
        return false;
    }

    // A name written out in the code, checked where it is written: one the list lacks does not
    // build (\"not on the list\" in the compiler's message).
    struct Name {
        consteval Name(const char* name) : value(name) {
            if (!has(value)) throw \"not on the list\";
        }
        std::string_view value;
    };
};

}  // namespace td
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
