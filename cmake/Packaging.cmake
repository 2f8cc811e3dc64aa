# What "make install" puts beside the programs, and the Debian package that "make package"
# builds from the same layout with CPack:
#   bin/                         vorn texor valtor intro
#   share/man/man1, man6         the manual pages
#   share/vorn/                  bump2.bmp (intro looks there when the current directory
#                                has none), help/ with the help documents (ide/shell)
#   share/doc/vornkit/           README.md and examples/
install(FILES docs/man/vorn.1 docs/man/texor.1 docs/man/valtor.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES docs/man/intro.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples USE_SOURCE_PERMISSIONS
        PATTERN ".git*" EXCLUDE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vornkit)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "the vorn kit developers <vornkit@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Assembler development kit for the terminal: IDE, formatter, 6510 disassembler, demo")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
# The libraries the programs link, as Debian dependencies worked out by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
