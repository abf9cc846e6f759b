# "cmake --install build --prefix P" lays out an installation the way the
# program finds it through the installer's record. The delivered files come
# from the staged build (the pictures of the sample catalogue are drawn at
# build time). Each user's folders (DataDir: Tmp/, customRTFs/, rpOptions.txt;
# UserDir: Export/; EditDir: the edited texts of each measure) lie in the
# user's own profile and are created when first needed.
#
# Linux and other Unix systems (cmake/InstallUnix.cmake):
#   P/bin/                      brixtal, brixtal-report, brixtal-template
#   P/share/brixtal/            InstallDir: Programm/ images/ data/ reports/ customRTFs/
#   P/share/applications/, P/share/icons/, P/share/man/man1/
#   <sysconfdir>/xdg/Brixtal.conf   the record (InstallDir, DataDir, UserDir, EditDir)
# Windows (cmake/InstallWindows.cmake): everything in one folder, InstallDir,
# with the programs' DLLs and Qt plugins; the installer writes the record into
# the registry.
include(GNUInstallDirs)

if(WIN32)
  set(BRIXTAL_BIN_DIR .)
  set(BRIXTAL_INSTALL_DIR .)
else()
  set(BRIXTAL_BIN_DIR ${CMAKE_INSTALL_BINDIR})
  set(BRIXTAL_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/brixtal)
endif()
install(TARGETS brixtal brixtal-report brixtal-template RUNTIME DESTINATION ${BRIXTAL_BIN_DIR} COMPONENT runtime)

install(DIRECTORY ${PROJECT_BINARY_DIR}/Programm ${PROJECT_BINARY_DIR}/images ${PROJECT_BINARY_DIR}/reports
        DESTINATION ${BRIXTAL_INSTALL_DIR} COMPONENT data)
# The catalogue as delivered: no user folders of edited texts from test runs.
install(DIRECTORY ${PROJECT_BINARY_DIR}/data DESTINATION ${BRIXTAL_INSTALL_DIR} COMPONENT data
        PATTERN "ucd*" EXCLUDE)
install(DIRECTORY ${PROJECT_BINARY_DIR}/customRTFs DESTINATION ${BRIXTAL_INSTALL_DIR} COMPONENT data
        FILES_MATCHING PATTERN "*.rtf" PATTERN "*.jpg" PATTERN "index.txt")
# The German hyphenation patterns: hyphen/ of the installation folder, which
# the engine finds beside the program (Windows) or at bin/../share/brixtal/.
install(FILES ${BRIXTAL_HYPHEN_PATTERNS} DESTINATION ${BRIXTAL_INSTALL_DIR}/hyphen COMPONENT data)

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/InstallWindows.cmake)
else()
  include(${CMAKE_CURRENT_LIST_DIR}/InstallUnix.cmake)
endif()
