# The names and dates under which Lurovan is installed, shared by the install
# rules and by their tests.

# The id the desktop knows the program by: the desktop entry and the AppStream
# metainfo are named after it.
set(LUROVAN_APP_ID "org.lurovan.lurovan")
set(LUROVAN_ICON_NAME "lurovan")
set(LUROVAN_PACKAGE_NAME "lurovan")

set(LUROVAN_HOMEPAGE "https://lurovan.example.org" CACHE STRING
    "Address of the project's home page, for the AppStream metainfo and the package")
set(LUROVAN_SCREENSHOT_URL "${LUROVAN_HOMEPAGE}/screenshot-main.png" CACHE STRING
    "Address of the published docs/screenshot-main.png, for the AppStream metainfo")

# The date of this release is the one in the package's change log; the
# metainfo and the manual pages give it as YYYY-MM-DD.
set(LUROVAN_CHANGELOG "${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${LUROVAN_CHANGELOG}")
file(STRINGS "${LUROVAN_CHANGELOG}" _release_line REGEX "^ -- " LIMIT_COUNT 1)
if(NOT _release_line MATCHES ", ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "${LUROVAN_CHANGELOG}: no date in the first trailer line")
endif()
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND _months "${CMAKE_MATCH_2}" _month)
if(_month LESS 0)
  message(FATAL_ERROR "${LUROVAN_CHANGELOG}: unknown month '${CMAKE_MATCH_2}'")
endif()
math(EXPR _month "${_month} + 1")
string(LENGTH "${CMAKE_MATCH_1}" _day_digits)
set(_day "${CMAKE_MATCH_1}")
if(_day_digits EQUAL 1)
  set(_day "0${_day}")
endif()
if(_month LESS 10)
  set(_month "0${_month}")
endif()
set(LUROVAN_RELEASE_DATE "${CMAKE_MATCH_3}-${_month}-${_day}")
