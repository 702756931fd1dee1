# cmake -DOUT=FILE -DNAME=MACRO -DFILES="a;b;..." -P SourceHash.cmake
# Writes FILE defining MACRO as the SHA-256 of FILES' bytes, in order; the
# file is left as it is when the hash is the same, so that nothing that
# includes it is compiled again.
set(_bytes "")
foreach(_file IN LISTS FILES)
  file(READ "${_file}" _content HEX)
  string(APPEND _bytes "${_content}")
endforeach()
string(SHA256 _hash "${_bytes}")
string(SUBSTRING "${_hash}" 0 32 _hash)
set(_text "// Made by cmake/SourceHash.cmake.\n#define ${NAME} \"${_hash}\"\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" _old)
  if(_old STREQUAL _text)
    return()
  endif()
endif()
file(WRITE "${OUT}" "${_text}")
