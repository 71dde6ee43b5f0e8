# What `cmake --install` puts in place: the two programs (installed by their folders), their
# manual pages and the licence, in the usual places under the prefix.
include(GNUInstallDirs)

set(BARNVENT_MAN_PAGES barnvent.1 barnvent-render.1)
foreach(page ${BARNVENT_MAN_PAGES})
    configure_file(${PROJECT_SOURCE_DIR}/man/${page}.in ${PROJECT_BINARY_DIR}/man/${page} @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/man/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
# Named as Debian names the licence of a package.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
