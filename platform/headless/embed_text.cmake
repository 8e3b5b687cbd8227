# Turns a text file into a C++ source that holds it, so the program carries it and needs no file
# at run time.
#   cmake -DINPUT=FILE -DOUTPUT=FILE.cpp -DFUNCTION=name -P embed_text.cmake
# The source defines `std::string_view platform::NAME()`, the file's bytes.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Twenty bytes a line keeps the generated file readable in an editor (CMake's expressions have no
# counted repeats, so the pattern is spelled out).
string(REPEAT "0x[0-9a-f][0-9a-f]," 20 line)
string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${name} at build time; edit that file, not this one.
#include <string_view>

namespace platform {

namespace {
const char kText[] = {
    ${bytes}0x00};
} // namespace

std::string_view ${FUNCTION}() { return std::string_view(kText, ${size}); }

} // namespace platform
")
# Written only when it changed, so that nothing rebuilds for nothing.
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUTPUT}.tmp" "${OUTPUT}")
file(REMOVE "${OUTPUT}.tmp")
