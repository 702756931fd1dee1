# Removes what an install from this build folder wrote: every file of its
# install manifest, then the folders of Lurovan's own (share/lurovan,
# libexec/lurovan, share/doc/lurovan) that the install made and that are
# empty now. Folders others share, such as share/applications, stay.
#   cmake -DMANIFEST=build/install_manifest.txt -P Uninstall.cmake
# DESTDIR in the environment is put before each path, as the install did.
if(NOT DEFINED MANIFEST OR NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "No install manifest at '${MANIFEST}': nothing was installed from this "
                      "build folder, or it was removed already.")
endif()
file(STRINGS "${MANIFEST}" _files)
set(_folders "")
foreach(_file IN LISTS _files)
  set(_path "$ENV{DESTDIR}${_file}")
  if(EXISTS "${_path}" OR IS_SYMLINK "${_path}")
    message(STATUS "Removing ${_path}")
    file(REMOVE "${_path}")
    if(EXISTS "${_path}")
      message(FATAL_ERROR "Could not remove ${_path}")
    endif()
  endif()
  # The folders of Lurovan's own above the file, innermost first.
  get_filename_component(_folder "${_path}" DIRECTORY)
  while(_folder MATCHES "/[^/]*lurovan[^/]*/?$")
    list(APPEND _folders "${_folder}")
    get_filename_component(_folder "${_folder}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES _folders)
# Deepest first, so that a folder is empty of its subfolders when its turn comes.
list(SORT _folders ORDER DESCENDING)
foreach(_folder IN LISTS _folders)
  if(IS_DIRECTORY "${_folder}")
    file(GLOB _left LIST_DIRECTORIES true "${_folder}/*" "${_folder}/.*")
    if(NOT _left)
      message(STATUS "Removing ${_folder}/")
      file(REMOVE_RECURSE "${_folder}")
    endif()
  endif()
endforeach()
