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

lurovan_metainfo_urls(LUROVAN_PHONEWORDS_METAINFO_URLS "${LUROVAN_PHONEWORDS_SCREENSHOT_URL}"
                      "The phonewords of a toll-free number")
configure_file(lurovan-phonewords.metainfo.xml.in
               "${CMAKE_CURRENT_BINARY_DIR}/${LUROVAN_PHONEWORDS_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/${LUROVAN_PHONEWORDS_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

set(_svg "${PROJECT_SOURCE_DIR}/phonewords-app/${LUROVAN_PHONEWORDS_ICON_NAME}.svg")
install(FILES "${_svg}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
set(_pngs "")
foreach(size IN LISTS LUROVAN_PHONEWORDS_ICON_SIZES)
  set(_png "${CMAKE_CURRENT_BINARY_DIR}/phonewords-icons/${size}x${size}")
  string(APPEND _png "/${LUROVAN_PHONEWORDS_ICON_NAME}.png")
  lurovan_svg_icon_png("${_svg}" "${_png}" ${size} "Lurovan Phonewords icon")
  list(APPEND _pngs "${_png}")
endforeach()
add_custom_target(lurovan_phonewords_icons ALL DEPENDS ${_pngs})
