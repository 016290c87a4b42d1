# quelmo_warnings: the compiler warnings every target of the project builds
# with, as one interface target that each target links privately. With
# QUELMO_WERROR on a warning fails the build. Its default is OFF, or the
# environment variable QUELMO_WERROR when a build folder is first configured
# (CI sets it).
set(quelmo_werror_default OFF)
if(DEFINED ENV{QUELMO_WERROR})
  set(quelmo_werror_default $ENV{QUELMO_WERROR})
endif()
option(QUELMO_WERROR "Treat compiler warnings as errors" ${quelmo_werror_default})
if(NOT TARGET quelmo_warnings)
  add_library(quelmo_warnings INTERFACE)
  target_compile_options(quelmo_warnings INTERFACE -Wall -Wextra $<$<BOOL:${QUELMO_WERROR}>:-Werror>)
  # GCC 12 reports std::string code of its own library, inlined at -O2, as
  # overlapping copies (GCC bug 105329): a false alarm, not ours to fix.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
    target_compile_options(quelmo_warnings INTERFACE -Wno-restrict)
  endif()
endif()
