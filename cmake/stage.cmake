# Copies the sample installation and the templates next to the built program.
foreach(dir Programm images data customRTFs)
  if(EXISTS ${SOURCE}/sample/${dir})
    file(COPY ${SOURCE}/sample/${dir} DESTINATION ${STAGE})
  endif()
endforeach()
file(MAKE_DIRECTORY ${STAGE}/reports ${STAGE}/Export ${STAGE}/bin)
file(GLOB templates ${SOURCE}/templates/*.fr3)
if(templates)
  file(COPY ${templates} DESTINATION ${STAGE}/reports)
endif()
file(TOUCH ${STAGE}/bin/_useDevPath.txt)
# The hyphenation patterns, found by the program in bin/../hyphen/.
file(COPY ${HYPHEN_PATTERNS} DESTINATION ${STAGE}/hyphen FOLLOW_SYMLINK_CHAIN)
