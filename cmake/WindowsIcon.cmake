# The program's icon on Windows (Explorer, taskbar, Start menu, installer):
# the same drawing as on Linux, rendered at the sizes Windows asks for and
# packed into one .ico, which a resource script puts into brixtal.exe.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)

set(BRIXTAL_ICON_SVG ${PROJECT_SOURCE_DIR}/dist/unix/brixtal.svg)
set(BRIXTAL_ICON ${PROJECT_BINARY_DIR}/brixtal.ico) # the installer uses it too
set(icon_pngs)
foreach(size 16 24 32 48 256)
  set(png ${PROJECT_BINARY_DIR}/icon/brixtal-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icon
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${BRIXTAL_ICON_SVG}
    DEPENDS ${BRIXTAL_ICON_SVG} VERBATIM)
  list(APPEND icon_pngs ${png})
endforeach()
# The large size stays PNG-compressed, as Windows expects it.
list(POP_BACK icon_pngs large_png)
add_custom_command(OUTPUT ${BRIXTAL_ICON}
  COMMAND ${ICOTOOL} -c -o ${BRIXTAL_ICON} ${icon_pngs} --raw=${large_png}
  DEPENDS ${icon_pngs} ${large_png}
  COMMENT "Packing the program icon" VERBATIM)

set(icon_rc ${PROJECT_BINARY_DIR}/brixtal-icon.rc)
file(WRITE ${icon_rc} "IDI_ICON1 ICON \"${BRIXTAL_ICON}\"\n")
set_source_files_properties(${icon_rc} PROPERTIES OBJECT_DEPENDS ${BRIXTAL_ICON})
target_sources(brixtal PRIVATE ${icon_rc})
