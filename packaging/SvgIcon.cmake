# lurovan_svg_icon_png(SVG PNG SIZE WHAT): renders SVG as the SIZE x SIZE
# PNG at build time (rsvg-convert) and installs it as the hicolor icon of
# that size; WHAT names the icon in the build's messages.
function(lurovan_svg_icon_png svg png size what)
  find_program(LUROVAN_RSVG_CONVERT rsvg-convert REQUIRED)
  get_filename_component(dir "${png}" DIRECTORY)
  add_custom_command(
    OUTPUT "${png}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}"
    COMMAND "${LUROVAN_RSVG_CONVERT}" --width ${size} --height ${size} --format png
            --output "${png}" "${svg}"
    DEPENDS "${svg}"
    COMMENT "Making the ${size}x${size} ${what}"
    VERBATIM)
  install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endfunction()
