# Notices of the data Lurovan ships that comes from elsewhere. Each part of
# the build that ships such data names it with lurovan_data_notice; the
# package's copyright file (packaging/) gives Lurovan's own licence and then
# every notice named here, in the order they were named.
#
# Named so far, all in tools/CMakeLists.txt: the shipped dictionaries, made
# from Debian's word list; the word commonness file, made from SCOWL; the
# list of offensive words, from the npm package cuss.

# lurovan_data_notice(TITLE DESCRIPTION NOTICE_FILE): TITLE heads the notice,
# DESCRIPTION says which installed files hold the data and what it is made
# from, NOTICE_FILE is the copyright notice of its source, copied verbatim.
function(lurovan_data_notice title description notice_file)
  if(NOT EXISTS "${notice_file}")
    message(FATAL_ERROR "Notice of ${title}: ${notice_file} does not exist")
  endif()
  set_property(GLOBAL APPEND PROPERTY LUROVAN_DATA_NOTICES "${title}")
  set_property(GLOBAL PROPERTY "LUROVAN_DATA_NOTICE_DESCRIPTION_${title}" "${description}")
  set_property(GLOBAL PROPERTY "LUROVAN_DATA_NOTICE_FILE_${title}" "${notice_file}")
  set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                                                               "${notice_file}")
endfunction()

# lurovan_write_copyright(OUTPUT HEADER_TEMPLATE): the copyright file, made of
# HEADER_TEMPLATE configured with @ONLY and every data notice after it.
function(lurovan_write_copyright output header_template)
  configure_file("${header_template}" "${output}.header" @ONLY)
  file(READ "${output}.header" text)
  set(rule "------------------------------------------------------------------------")
  get_property(titles GLOBAL PROPERTY LUROVAN_DATA_NOTICES)
  foreach(title IN LISTS titles)
    get_property(description GLOBAL PROPERTY "LUROVAN_DATA_NOTICE_DESCRIPTION_${title}")
    get_property(notice_file GLOBAL PROPERTY "LUROVAN_DATA_NOTICE_FILE_${title}")
    file(READ "${notice_file}" notice)
    string(APPEND text "\n${rule}\n${title}\n${rule}\n\n${description}\n\n${notice}")
    if(NOT text MATCHES "\n$")
      string(APPEND text "\n")
    endif()
  endforeach()
  # Written aside and copied only when it changed, so the install is not
  # redone at every configure.
  file(WRITE "${output}.new" "${text}")
  configure_file("${output}.new" "${output}" COPYONLY)
endfunction()
