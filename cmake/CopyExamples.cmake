# Copies each example file into the program folder unless a file of that name is there.
file(GLOB examples RELATIVE "${SRC}" "${SRC}/*")
foreach(name IN LISTS examples)
  if(NOT IS_DIRECTORY "${SRC}/${name}" AND NOT EXISTS "${DST}/${name}")
    file(COPY "${SRC}/${name}" DESTINATION "${DST}")
  endif()
endforeach()
