# Installation (`cmake --install build --prefix DIR`) and the Debian package
# (`cd build && cpack -G DEB`). The layout under the prefix:
#   bin/quelmo, bin/quelmo-cli
#   share/quelmo/data/namedata.db, share/quelmo/Help/用户手册.html
#   share/applications/quelmo.desktop
#   share/icons/hicolor/scalable/apps/quelmo.svg
# The programs find share/quelmo from bin/ (ProgramPaths: resourceDirectory);
# what they write goes beside them only where they may write, else to the
# user's $XDG_DATA_HOME/quelmo.

install(TARGETS quelmo-cli RUNTIME DESTINATION bin)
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

set(CPACK_PACKAGE_NAME quelmo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quelmo")
set(CPACK_PACKAGE_CONTACT "Quelmo developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chinese baby names: numerology scores, birth chart, Tang poems")
set(CPACK_PACKAGE_DESCRIPTION "Quelmo helps parents choose a Chinese name for their baby: it proposes names in seven modes, scores every name by name numerology (five grids from Kangxi stroke counts, the 81 numbers, the three talents), computes the birth chart, and serves as a reference for characters, Tang poems and articles.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quelmo developers")
# Shared libraries by dpkg-shlibdeps; what the program loads or runs without
# linking it (the Chinese font, Qt's platform plugins and translations, the
# desktop's opener, sound) is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, fonts-dejavu-core, qt6-qpa-plugins, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, espeak-ng")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
