# Built-in text files (templates, name lists) are compiled into the core as
# byte arrays, so that the core finds them without knowing where it is
# installed. embedResources(<target> <base dir> <files...>) adds a generated
# source whose table quelmo::builtinResource() looks up by the path relative
# to <base dir>.
function(embedResources target baseDir)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_embed.cmake)
  file(WRITE ${script} "
set(FILES \"${ARGN}\")
set(body \"// Generated from the files under data/; do not edit.\\n#include \\\"text/Resources.h\\\"\\n#include <array>\\nnamespace quelmo {\\nnamespace {\\n\")
set(table \"\")
set(i 0)
foreach(f \${FILES})
  file(READ \"${baseDir}/\${f}\" hex HEX)
  string(LENGTH \"\${hex}\" n)
  math(EXPR n \"\${n} / 2\")
  string(REGEX REPLACE \"([0-9a-f][0-9a-f])\" \"'\\\\\\\\x\\\\1',\" arr \"\${hex}\")
  string(APPEND body \"const char data\${i}[] = {\${arr} 0};\\n\")
  string(APPEND table \"  {\\\"\${f}\\\", std::string_view(data\${i}, \${n})},\\n\")
  math(EXPR i \"\${i} + 1\")
endforeach()
string(APPEND body \"struct Entry { std::string_view path; std::string_view bytes; };\\nconst Entry entries[] = {\\n\${table}  {\\\"\\\", std::string_view()}\\n};\\n}\\n\")
string(APPEND body \"std::string_view builtinResource(std::string_view path)\\n{\\n    for (const Entry& e : entries)\\n        if (!e.path.empty() && e.path == path)\\n            return e.bytes;\\n    return {};\\n}\\n}\\n\")
file(WRITE \"${out}.tmp\" \"\${body}\")
execute_process(COMMAND \${CMAKE_COMMAND} -E copy_if_different \"${out}.tmp\" \"${out}\")
")
  set(abs "")
  foreach(f ${ARGN})
    list(APPEND abs ${baseDir}/${f})
  endforeach()
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -P ${script}
    DEPENDS ${abs} ${script}
    COMMENT "Embedding built-in text files")
  target_sources(${target} PRIVATE ${out})
endfunction()
