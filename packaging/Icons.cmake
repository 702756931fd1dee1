# The desktop icon: the program's own 32 x 32 picture from res/ made into a
# PNG at build time, and larger sizes scaled from it pixel for pixel, so the
# picture stays sharp instead of being blurred.
set(LUROVAN_ICON_SIZES 32 64 128 256)

set(LUROVAN_ICON_FILE "" CACHE FILEPATH "The program's icon, a .ico file; empty: the one in res/")
set(_icon "${LUROVAN_ICON_FILE}")
if(NOT _icon)
  file(GLOB _icon CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/res/*.ico")
endif()
list(LENGTH _icon _icon_count)
if(NOT _icon_count EQUAL 1 OR NOT EXISTS "${_icon}")
  message(WARNING "Expected one .ico file in res/ or in LUROVAN_ICON_FILE, found '${_icon}': "
                  "the desktop icon is not installed")
  return()
endif()
find_program(LUROVAN_IMAGEMAGICK_CONVERT convert REQUIRED)

set(_pngs "")
foreach(size IN LISTS LUROVAN_ICON_SIZES)
  set(_dir "${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}")
  set(_png "${_dir}/${LUROVAN_ICON_NAME}.png")
  # -sample picks the nearest pixel; the PNG keeps the icon's transparency
  # and leaves out the time stamps ImageMagick would add.
  add_custom_command(
    OUTPUT "${_png}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${_dir}"
    COMMAND "${LUROVAN_IMAGEMAGICK_CONVERT}" "${_icon}[0]" -sample "${size}x${size}"
            -strip -define png:exclude-chunks=date,time "PNG32:${_png}"
    DEPENDS "${_icon}"
    COMMENT "Making the ${size}x${size} desktop icon"
    VERBATIM)
  install(FILES "${_png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
  list(APPEND _pngs "${_png}")
endforeach()
add_custom_target(lurovan_desktop_icons ALL DEPENDS ${_pngs})
