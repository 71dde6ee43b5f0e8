# `cpack -G DEB`: a Debian package of what `cmake --install` installs, its library dependencies
# found by dpkg-shlibdeps, the programs stripped and the manual pages compressed.
set(CPACK_PACKAGE_NAME barnvent)
set(CPACK_PACKAGE_VENDOR "the barnvent developers")
set(CPACK_PACKAGE_CONTACT "the barnvent developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ventilation design aid for livestock barns")
set(CPACK_PACKAGE_DESCRIPTION
    "barnvent draws the air flow needed to hold the temperature, humidity and carbon dioxide of \
a barn of dairy cows, swine, laying hens or other animals over a range of outdoor \
temperatures, in a terminal of 80x25 characters, as the PC program it re-creates did. \
barnvent-render runs it on a key script and writes its screens as PNG pictures or text.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME_DEFAULT OFF)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/compress_man_pages.cmake)
include(CPack)
