# Lurovan Phonewords on the desktop: the program in bin/ (it prepares the
# user's folder itself), its manual page, desktop entry, metainfo and icon.
# The icon is phonewords-app/lurovan-phonewords.svg, installed as the
# scalable one, with each PNG size rendered from it at build time.
set(LUROVAN_PHONEWORDS_SCREENSHOT_URL "" CACHE STRING
    "Address of the published docs/screenshot-phonewords-spell.png, for the metainfo; empty: none")
set(LUROVAN_PHONEWORDS_ICON_SIZES 32 48 64 128 256)

install(TARGETS lurovan-phonewords RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
lurovan_gzip_configured(lurovan-phonewords.1.in lurovan-phonewords.1)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/lurovan-phonewords.1.gz"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

configure_file(lurovan-phonewords.desktop.in
               "${CMAKE_CURRENT_BINARY_DIR}/${LUROVAN_PHONEWORDS_APP_ID}.desktop" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/${LUROVAN_PHONEWORDS_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")

set(LUROVAN_PHONEWORDS_METAINFO_URLS "")
if(LUROVAN_HOMEPAGE)
  string(APPEND LUROVAN_PHONEWORDS_METAINFO_URLS
         "\n  <url type=\"homepage\">${LUROVAN_HOMEPAGE}</url>")
endif()
if(LUROVAN_PHONEWORDS_SCREENSHOT_URL)
  string(APPEND LUROVAN_PHONEWORDS_METAINFO_URLS
         "\n  <screenshots>"
         "\n    <screenshot type=\"default\">"
         "\n      <caption>The phonewords of a toll-free number</caption>"
         "\n      <image type=\"source\">${LUROVAN_PHONEWORDS_SCREENSHOT_URL}</image>"
         "\n    </screenshot>"
         "\n  </screenshots>")
endif()
configure_file(lurovan-phonewords.metainfo.xml.in
               "${CMAKE_CURRENT_BINARY_DIR}/${LUROVAN_PHONEWORDS_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/${LUROVAN_PHONEWORDS_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

set(_svg "${PROJECT_SOURCE_DIR}/phonewords-app/${LUROVAN_PHONEWORDS_ICON_NAME}.svg")
find_program(LUROVAN_RSVG_CONVERT rsvg-convert REQUIRED)
install(FILES "${_svg}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
set(_pngs "")
foreach(size IN LISTS LUROVAN_PHONEWORDS_ICON_SIZES)
  set(_dir "${CMAKE_CURRENT_BINARY_DIR}/phonewords-icons/${size}x${size}")
  set(_png "${_dir}/${LUROVAN_PHONEWORDS_ICON_NAME}.png")
  add_custom_command(
    OUTPUT "${_png}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${_dir}"
    COMMAND "${LUROVAN_RSVG_CONVERT}" --width ${size} --height ${size} --format png
            --output "${_png}" "${_svg}"
    DEPENDS "${_svg}"
    COMMENT "Making the ${size}x${size} Lurovan Phonewords icon"
    VERBATIM)
  install(FILES "${_png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
  list(APPEND _pngs "${_png}")
endforeach()
add_custom_target(lurovan_phonewords_icons ALL DEPENDS ${_pngs})
