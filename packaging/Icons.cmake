# The desktop icon: res/lurovan.svg installed as the scalable icon, and the
# sizes above 32 x 32 rendered from it at build time, so they are sharp. The
# 32 x 32 one is the program's own picture from res/, made into a PNG pixel
# for pixel: it is drawn for that size.
set(LUROVAN_ICON_SIZES 32 48 64 128 256)

set(LUROVAN_ICON_FILE "" CACHE FILEPATH "The program's icon, a .ico file; empty: the one in res/")
set(LUROVAN_ICON_SVG "${PROJECT_SOURCE_DIR}/res/${LUROVAN_ICON_NAME}.svg" CACHE FILEPATH
    "The scalable desktop icon, an SVG file in the program icon's design")
set(_icon "${LUROVAN_ICON_FILE}")
if(NOT _icon)
  file(GLOB _icon CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/res/*.ico")
endif()
list(LENGTH _icon _icon_count)
if(NOT _icon_count EQUAL 1 OR NOT EXISTS "${_icon}" OR NOT EXISTS "${LUROVAN_ICON_SVG}")
  message(WARNING "Expected one .ico file in res/ or in LUROVAN_ICON_FILE, found '${_icon}', "
                  "and the SVG icon ${LUROVAN_ICON_SVG}: the desktop icon is not installed")
  return()
endif()
find_program(LUROVAN_IMAGEMAGICK_CONVERT convert REQUIRED)

install(FILES "${LUROVAN_ICON_SVG}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
        RENAME "${LUROVAN_ICON_NAME}.svg")
set(_pngs "")
foreach(size IN LISTS LUROVAN_ICON_SIZES)
  set(_dir "${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}")
  set(_png "${_dir}/${LUROVAN_ICON_NAME}.png")
  if(size EQUAL 32)
    # The PNG keeps the icon's transparency and leaves out the time stamps
    # ImageMagick would add.
    add_custom_command(
      OUTPUT "${_png}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${_dir}"
      COMMAND "${LUROVAN_IMAGEMAGICK_CONVERT}" "${_icon}[0]" -strip
              -define png:exclude-chunks=date,time "PNG32:${_png}"
      DEPENDS "${_icon}"
      COMMENT "Making the ${size}x${size} desktop icon"
      VERBATIM)
    install(FILES "${_png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
  else()
    lurovan_svg_icon_png("${LUROVAN_ICON_SVG}" "${_png}" ${size} "desktop icon")
  endif()
  list(APPEND _pngs "${_png}")
endforeach()
add_custom_target(lurovan_desktop_icons ALL DEPENDS ${_pngs})
