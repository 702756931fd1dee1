# The names, addresses and dates under which Lurovan is installed, shared by
# the install rules and by their tests. A packager sets the addresses here,
# or with -D on the cmake command line; an address left empty is left out of
# every installed file rather than replaced by a made-up one.

# The id the desktop knows the program by: the desktop entry and the AppStream
# metainfo are named after it.
set(LUROVAN_APP_ID "org.lurovan.lurovan")
set(LUROVAN_ICON_NAME "lurovan")
set(LUROVAN_PACKAGE_NAME "lurovan")
# The licence, as an SPDX identifier, and its text.
set(LUROVAN_LICENSE_SPDX "MIT")
set(LUROVAN_LICENSE_FILE "${CMAKE_CURRENT_LIST_DIR}/../LICENSE")
# The same for the phoneword window, lurovan-phonewords.
set(LUROVAN_PHONEWORDS_APP_ID "org.lurovan.phonewords")
set(LUROVAN_PHONEWORDS_ICON_NAME "lurovan-phonewords")

# Build folders configured while these had placeholder addresses at
# example.org drop them.
foreach(_variable LUROVAN_HOMEPAGE LUROVAN_SCREENSHOT_URL LUROVAN_PACKAGE_MAINTAINER)
  if("${${_variable}}" MATCHES "example\\.org")
    unset(${_variable} CACHE)
  endif()
endforeach()

set(LUROVAN_HOMEPAGE "" CACHE STRING
    "Address of the project's home page, for the metainfo and the package; empty: none")
set(LUROVAN_SCREENSHOT_URL "" CACHE STRING
    "Address of the published docs/screenshot-main.png, for the metainfo; empty: none")

# Debian requires a Maintainer with a name and a mail address. It is whoever
# builds the package: DEBFULLNAME and DEBEMAIL are the variables Debian's own
# tools take that person from. Without them the package says it is a local
# build, with an address in the reserved .invalid domain, which no mail can
# reach and no one can mistake for the project's.
if(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
  set(_maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
  set(_maintainer "Lurovan local build <local-build@lurovan.invalid>")
endif()
set(LUROVAN_PACKAGE_MAINTAINER "${_maintainer}" CACHE STRING
    "Maintainer of the Debian package: a name and a mail address, as \"Name <address>\"")
if(NOT LUROVAN_PACKAGE_MAINTAINER MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+\\.[^<>@ ]+>$")
  message(FATAL_ERROR "LUROVAN_PACKAGE_MAINTAINER: '${LUROVAN_PACKAGE_MAINTAINER}' is not "
                      "\"Name <address>\"")
endif()

# lurovan_metainfo_urls(OUT SCREENSHOT_URL CAPTION): in OUT, a metainfo's
# optional elements, present only for an address that exists: the home page,
# and the screenshot at SCREENSHOT_URL with its CAPTION.
function(lurovan_metainfo_urls out screenshot caption)
  set(urls "")
  if(LUROVAN_HOMEPAGE)
    string(APPEND urls "\n  <url type=\"homepage\">${LUROVAN_HOMEPAGE}</url>")
  endif()
  if(screenshot)
    string(APPEND urls
           "\n  <screenshots>"
           "\n    <screenshot type=\"default\">"
           "\n      <caption>${caption}</caption>"
           "\n      <image type=\"source\">${screenshot}</image>"
           "\n    </screenshot>"
           "\n  </screenshots>")
  endif()
  set(${out} "${urls}" PARENT_SCOPE)
endfunction()
lurovan_metainfo_urls(LUROVAN_METAINFO_URLS "${LUROVAN_SCREENSHOT_URL}" "The main window")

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
