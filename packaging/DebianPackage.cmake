# The Debian package, made by CPack's DEB generator from the install rules:
# `cpack -G DEB` in the build folder. Its version is the project's, which
# comes from the program's version record.

set(LUROVAN_PACKAGE_MAINTAINER "The Lurovan developers <lurovan@example.org>" CACHE STRING
    "Maintainer field of the Debian package: a name and an e-mail address")
set(LUROVAN_WORD_LIST_COPYRIGHT "/usr/share/doc/wamerican/copyright" CACHE FILEPATH
    "Copyright notice of the word list the shipped dictionaries are made from")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "${LUROVAN_PACKAGE_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Lurovan developers")
set(CPACK_PACKAGE_CONTACT "${LUROVAN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "translate between telephone keypad numbers and words")
# The extended description, as lines short enough for a terminal.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Lurovan translates between the numbers typed on a telephone keypad and the"
  "words they spell, where each key from 2 to 9 carries a group of letters."
  "It decodes a number of up to ten digits into every dictionary word it"
  "spells, encodes a word into the digits that spell it, and adds words to"
  "its dictionaries, one for each word length from one to ten letters."
  ""
  "It comes as a desktop window, lurovan, which keeps the user's dictionaries"
  "in ~/.local/share/lurovan, and as a terminal front end, lurovan-cli.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LUROVAN_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${LUROVAN_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")

# /usr/share/doc/lurovan: the copyright notice, which carries the notice of
# the word list, and the change log.
if(NOT EXISTS "${LUROVAN_WORD_LIST_COPYRIGHT}")
  message(FATAL_ERROR "LUROVAN_WORD_LIST_COPYRIGHT: ${LUROVAN_WORD_LIST_COPYRIGHT} does not exist")
endif()
file(READ "${LUROVAN_WORD_LIST_COPYRIGHT}" LUROVAN_WORD_LIST_NOTICE)
configure_file(debian/copyright.in "${CMAKE_CURRENT_BINARY_DIR}/copyright" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/copyright" DESTINATION "${LUROVAN_INSTALL_DOCDIR}")
lurovan_gzip_configured(debian/changelog.in changelog)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/changelog.gz" DESTINATION "${LUROVAN_INSTALL_DOCDIR}")

include(CPack)
