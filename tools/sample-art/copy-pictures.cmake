# cmake -DFROM=<host build> -DTO=<build> -DNAMES=<picture names> -P copy-pictures.cmake
# Copies the drawn pictures of a staged installation: images/ and, in every
# measure folder of data/, the files named in NAMES.
file(COPY ${FROM}/images DESTINATION ${TO})
file(GLOB measures LIST_DIRECTORIES true ${FROM}/data/*)
foreach(folder IN LISTS measures)
  if(NOT IS_DIRECTORY ${folder})
    continue()
  endif()
  get_filename_component(id ${folder} NAME)
  foreach(name IN LISTS NAMES)
    if(EXISTS ${folder}/${name})
      file(COPY ${folder}/${name} DESTINATION ${TO}/data/${id})
    endif()
  endforeach()
endforeach()
# The preview pictures of the custom texts.
file(GLOB previews ${FROM}/customRTFs/*.jpg)
if(previews)
  file(COPY ${previews} DESTINATION ${TO}/customRTFs)
endif()
