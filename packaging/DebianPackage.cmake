# The Debian package, made by CPack's DEB generator from the install rules:
# `cpack -G DEB` in the build folder. Its version is the project's, which
# comes from the program's version record.

# The maintainer and the home page are set in Identity.cmake.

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
  "in ~/.local/share/lurovan, and as a terminal front end, lurovan-cli."
  ""
  "A second window, lurovan-phonewords, finds the best ways to write a phone"
  "number with words (1-800-FLOWERS), reads phonewords back into the digits"
  "to dial, and ranks lists of numbers by their best phoneword.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LUROVAN_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
if(LUROVAN_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${LUROVAN_HOMEPAGE}")
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's Wayland platform, so that the window runs natively in a Wayland
# session instead of through XWayland.
if(TARGET lurovan)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")

# /usr/share/doc/lurovan: the copyright notice, which carries Lurovan's
# licence and the notices of the data it ships (cmake/Notices.cmake), and the
# change log.
file(READ "${LUROVAN_LICENSE_FILE}" LUROVAN_LICENSE_TEXT)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${LUROVAN_LICENSE_FILE}")
lurovan_write_copyright("${CMAKE_CURRENT_BINARY_DIR}/copyright" debian/copyright.in)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/copyright" DESTINATION "${LUROVAN_INSTALL_DOCDIR}")
lurovan_gzip_configured(debian/changelog.in changelog)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/changelog.gz" DESTINATION "${LUROVAN_INSTALL_DOCDIR}")

include(CPack)
