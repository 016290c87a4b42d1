# Installation (`cmake --install build --prefix DIR`) and the Debian package
# (`cd build && cpack -G DEB`). The layout under the prefix:
#   bin/quelmo, bin/quelmo-cli
#   share/quelmo/data/namedata.db, share/quelmo/Help/用户手册.html
#   share/applications/quelmo.desktop
#   share/icons/hicolor/scalable/apps/quelmo.svg
#   share/bash-completion/completions/quelmo-cli
# The programs find share/quelmo from bin/ (ProgramPaths: resourceDirectory);
# what they write goes beside them only where they may write, else to the
# user's $XDG_DATA_HOME/quelmo.

install(TARGETS quelmo-cli RUNTIME DESTINATION bin)
# The completion of quelmo-cli's commands and options, where bash-completion
# looks for it by the program's name.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/quelmo-cli.bash
  DESTINATION share/bash-completion/completions RENAME quelmo-cli)
if(QUELMO_BUILD_GUI)
  install(TARGETS quelmo RUNTIME DESTINATION bin)
  install(FILES ${QUELMO_PROGRAM_DIR}/Help/用户手册.html DESTINATION share/quelmo/Help)
  install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/quelmo.desktop DESTINATION share/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/quelmo.svg DESTINATION share/icons/hicolor/scalable/apps)
endif()

# The database is built by its own target (scripts/setup runs it); an
# install without it would give a program that cannot name a single child.
set(quelmo_database ${CMAKE_BINARY_DIR}/data/namedata.db)
install(CODE "
  if(NOT EXISTS \"${quelmo_database}\")
    message(FATAL_ERROR \"no ${quelmo_database}: build it first (cmake --build ${CMAKE_BINARY_DIR} --target namedata_db)\")
  endif()")
install(FILES ${quelmo_database} DESTINATION share/quelmo/data)

# The documents a Debian package carries: the licence and the sources of the
# database (copyright), the changelog and the manual pages, compressed as
# Debian expects for a native package (gzip -n: no name or time stamp, so two builds give the
# same bytes).
set(quelmo_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(quelmo_compressed "")
foreach(doc changelog quelmo.1 quelmo-cli.1)
  set(out ${CMAKE_BINARY_DIR}/packaging/${doc}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND gzip -9nc ${quelmo_packaging}/${doc} > ${out}
    DEPENDS ${quelmo_packaging}/${doc}
    VERBATIM)
  list(APPEND quelmo_compressed ${out})
endforeach()
add_custom_target(quelmo_docs ALL DEPENDS ${quelmo_compressed})
install(FILES ${quelmo_packaging}/copyright DESTINATION share/doc/quelmo)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION share/doc/quelmo RENAME changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/quelmo-cli.1.gz DESTINATION share/man/man1)
if(QUELMO_BUILD_GUI)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/quelmo.1.gz DESTINATION share/man/man1)
endif()

set(CPACK_PACKAGE_NAME quelmo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quelmo")
set(CPACK_PACKAGE_CONTACT "Quelmo Developers <developers@quelmo.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chinese baby names: numerology scores, birth chart, Tang poems")
# Lines of at most 80 characters, as the package's description shows them.
# CPack puts the summary in front of it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quelmo helps parents choose a Chinese name for their baby. It proposes
names in seven modes, scores every name by name numerology (five grids
from Kangxi stroke counts, the 81 numbers, the three talents), computes
the birth chart with the strength of the day master, and serves as a
reference for characters, Tang poems and articles.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quelmo Developers <developers@quelmo.invalid>")
# The programs go into the package without their symbol tables.
set(CPACK_STRIP_FILES ON)
# Shared libraries by dpkg-shlibdeps; what the program loads or runs without
# linking it (the Chinese font, Qt's platform plugins and translations, the
# desktop's opener, sound) is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, fonts-dejavu-core, qt6-qpa-plugins, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, espeak-ng")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
