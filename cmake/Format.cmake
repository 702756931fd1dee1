# format: rewrites every C and C++ source of the tree in the project's style.
# check-format: fails, naming the files, where a source differs from it.
find_program(LUROVAN_CLANG_FORMAT NAMES clang-format clang-format-14)
if(NOT LUROVAN_CLANG_FORMAT)
  message(STATUS "clang-format not found: no format and check-format targets")
  return()
endif()

set(_format_script "${CMAKE_CURRENT_LIST_DIR}/format.sh")
add_custom_target(format
  COMMAND "${_format_script}" "${LUROVAN_CLANG_FORMAT}" fix
  WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
  COMMENT "Formatting the sources"
  VERBATIM)
add_custom_target(check-format
  COMMAND "${_format_script}" "${LUROVAN_CLANG_FORMAT}" check
  WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
  COMMENT "Checking the format of the sources"
  VERBATIM)
