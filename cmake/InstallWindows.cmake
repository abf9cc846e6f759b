# Windows: one folder holds the programs, their DLLs, the Qt plugins and the
# German Qt texts beside the delivered files. "cpack" makes the installer
# (NSIS: Brixtal-<version>-win64-setup.exe) and a zip of the same folder.

# Each user's folders, as the installer records them. The program expands
# %NAME% for whoever runs it, so every user of the machine gets their own.
set(BRIXTAL_WINDOWS_DATA_DIR "%LOCALAPPDATA%\\Brixtal" CACHE STRING
    "DataDir of the installer's record: each user's folder for Tmp\\, customRTFs\\ and rpOptions.txt")
set(BRIXTAL_WINDOWS_EXPORT_DIR "%USERPROFILE%\\Documents\\Brixtal" CACHE STRING
    "UserDir of the installer's record: its Export\\ folder receives each user's PDF and RTF files")
set(BRIXTAL_WINDOWS_EDIT_DIR "%LOCALAPPDATA%\\Brixtal\\data" CACHE STRING
    "EditDir of the installer's record: each user's edited measure texts, beside the read-only catalogue")

# Qt looks for plugins and translations below the prefix that qt.conf names.
install(FILES ${PROJECT_SOURCE_DIR}/dist/windows/qt.conf DESTINATION . COMPONENT runtime)
set(brixtal_qt_plugins
    "Qt6::QWindowsIntegrationPlugin\;platforms"
    "Qt6::QWindowsVistaStylePlugin\;styles"
    "Qt6::QJpegPlugin\;imageformats"
    "Qt6::QGifPlugin\;imageformats"
    "Qt6::QICOPlugin\;imageformats")
set(brixtal_plugin_files)
foreach(entry IN LISTS brixtal_qt_plugins)
  list(GET entry 0 plugin)
  list(GET entry 1 kind)
  if(TARGET ${plugin})
    install(FILES $<TARGET_FILE:${plugin}> DESTINATION plugins/${kind} COMPONENT runtime)
    list(APPEND brixtal_plugin_files "\${CMAKE_INSTALL_PREFIX}/plugins/${kind}/$<TARGET_FILE_NAME:${plugin}>")
  endif()
endforeach()

# "Ja"/"Nein" and the file dialogs in German: Qt's catalogues are the same
# files on every platform, so the ones of the build machine's Qt will do.
set(BRIXTAL_QT_TRANSLATIONS "" CACHE PATH "Folder with Qt's qtbase_de.qm (default: the Qt of this build)")
set(brixtal_translations ${BRIXTAL_QT_TRANSLATIONS})
if(NOT brixtal_translations)
  set(brixtal_translations ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS})
endif()
file(GLOB brixtal_qm ${brixtal_translations}/qtbase_de.qm ${brixtal_translations}/qt_de.qm)
if(brixtal_qm)
  install(FILES ${brixtal_qm} DESTINATION translations COMPONENT runtime)
else()
  message(WARNING "qtbase_de.qm not found in ${brixtal_translations}: the installation's Qt dialogs stay English")
endif()

# The DLLs the programs and plugins need, found where the libraries they were
# linked against lie (Qt, HarfBuzz, zlib, libzip, the compiler's own run-time libraries).
set(brixtal_dll_dirs ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} ${BRIXTAL_RUNTIME_DIRS})
foreach(dir IN LISTS HARFBUZZ_LIBRARY_DIRS ZLIB_LIBRARY_DIRS LIBZIP_LIBRARY_DIRS)
  list(APPEND brixtal_dll_dirs ${dir} ${dir}/../bin)
endforeach()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                  OUTPUT_VARIABLE brixtal_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(brixtal_libstdcxx_dir ${brixtal_libstdcxx} DIRECTORY)
  list(APPEND brixtal_dll_dirs ${brixtal_libstdcxx_dir})
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
                  OUTPUT_VARIABLE brixtal_winpthread OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(brixtal_winpthread_dir ${brixtal_winpthread} DIRECTORY)
  list(APPEND brixtal_dll_dirs ${brixtal_winpthread_dir} ${CMAKE_FIND_ROOT_PATH})
endif()
set(brixtal_dependency_tool)
if(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM)
  set(brixtal_dependency_tool "
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM \"${CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM}\")
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL \"${CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL}\")
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND \"${CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND}\")")
endif()
install(CODE "
  ${brixtal_dependency_tool}
  file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES \"\${CMAKE_INSTALL_PREFIX}/brixtal.exe\" \"\${CMAKE_INSTALL_PREFIX}/brixtal-report.exe\"
                \"\${CMAKE_INSTALL_PREFIX}/brixtal-template.exe\"
    LIBRARIES ${brixtal_plugin_files}
    DIRECTORIES ${brixtal_dll_dirs}
    PRE_EXCLUDE_REGEXES \"^api-ms-\" \"^ext-ms-\"
    POST_EXCLUDE_REGEXES \".*[/\\\\\\\\][Ss]ystem32[/\\\\\\\\].*\"
    RESOLVED_DEPENDENCIES_VAR resolved
    UNRESOLVED_DEPENDENCIES_VAR unresolved)
  # Windows names DLLs without regard to letter case, and so does this
  # search (\"qt6core.dll\"); on a build machine that does not, a name left
  # over is looked up once more, ignoring case. What is still not found is
  # part of Windows itself (kernel32.dll, user32.dll, …).
  foreach(dll IN LISTS unresolved)
    foreach(dir ${brixtal_dll_dirs})
      file(GLOB candidates \"\${dir}/*.dll\" \"\${dir}/*.DLL\")
      foreach(candidate IN LISTS candidates)
        get_filename_component(name \"\${candidate}\" NAME)
        string(TOLOWER \"\${name}\" lower)
        string(TOLOWER \"\${dll}\" wanted)
        if(lower STREQUAL wanted)
          list(APPEND resolved \"\${candidate}\")
        endif()
      endforeach()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES resolved)
  file(INSTALL \${resolved} DESTINATION \"\${CMAKE_INSTALL_PREFIX}\" FOLLOW_SYMLINK_CHAIN)
" COMPONENT runtime)

# The installer.
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME Brixtal)
set(CPACK_PACKAGE_VENDOR Brixtal)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sanierungsmaßnahmen für Energieberater: Katalog, Texte und Berichte")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Brixtal)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Brixtal)
set(CPACK_PACKAGE_FILE_NAME Brixtal-${PROJECT_VERSION}-win64)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackWindows.cmake)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/dist/windows/Willkommen.txt)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_EXECUTABLES brixtal Brixtal)
set(CPACK_NSIS_PACKAGE_NAME Brixtal)
set(CPACK_NSIS_DISPLAY_NAME Brixtal)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_INSTALLED_ICON_NAME brixtal.exe)
# The installer and its uninstaller show the program's icon (cmake/WindowsIcon.cmake).
set(CPACK_NSIS_MUI_ICON ${PROJECT_BINARY_DIR}/brixtal.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_BINARY_DIR}/brixtal.ico)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# A 64-bit installer for a 64-bit program: it sees the registry and the
# program folder as the program does, and needs no 32-bit subsystem. (CPack
# has no setting for the target, and it replaces CPACK_NSIS_DEFINES when the
# installation has components; the compressor line comes early enough.)
set(CPACK_NSIS_COMPRESSOR "lzma\n  Target amd64-unicode")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
# The record the program reads: the values of HKLM\Software\Brixtal itself,
# in the registry's 64-bit view like the program.
set(CPACK_VERBATIM_VARIABLES TRUE)
string(CONFIGURE [[
  SetRegView 64
  WriteRegStr HKLM "Software\Brixtal" "InstallDir" "$INSTDIR"
  WriteRegExpandStr HKLM "Software\Brixtal" "DataDir" "@BRIXTAL_WINDOWS_DATA_DIR@"
  WriteRegExpandStr HKLM "Software\Brixtal" "UserDir" "@BRIXTAL_WINDOWS_EXPORT_DIR@"
  WriteRegExpandStr HKLM "Software\Brixtal" "EditDir" "@BRIXTAL_WINDOWS_EDIT_DIR@"
  SetRegView lastused
]] CPACK_NSIS_EXTRA_INSTALL_COMMANDS @ONLY)
# Only what was installed goes; the users' folders in their profiles stay.
# The installer's own subkey (start-menu folder) goes first, so that the key
# is empty and goes too; the uninstaller has read that folder by now.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS [[
  SetRegView 64
  DeleteRegValue HKLM "Software\Brixtal" "InstallDir"
  DeleteRegValue HKLM "Software\Brixtal" "DataDir"
  DeleteRegValue HKLM "Software\Brixtal" "UserDir"
  DeleteRegValue HKLM "Software\Brixtal" "EditDir"
  DeleteRegKey HKLM "Software\Brixtal\Brixtal"
  DeleteRegKey /ifempty HKLM "Software\Brixtal"
  SetRegView lastused
]])
include(CPack)
