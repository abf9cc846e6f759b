# Menu entry, icon, man pages, the installer's record and the Debian package.
set(BRIXTAL_USER_DATA_DIR "~/.local/share/Brixtal" CACHE STRING
    "DataDir of the installer's record: each user's folder for Tmp/, customRTFs/ and rpOptions.txt")
set(BRIXTAL_USER_EXPORT_DIR "~/Brixtal" CACHE STRING
    "UserDir of the installer's record: its Export/ folder receives each user's PDF and RTF files")
set(BRIXTAL_USER_EDIT_DIR "~/.local/share/Brixtal/data" CACHE STRING
    "EditDir of the installer's record: each user's edited measure texts (<ID>/ucd/), beside the read-only catalogue")

install(FILES ${PROJECT_SOURCE_DIR}/dist/unix/brixtal.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT runtime)
install(FILES ${PROJECT_SOURCE_DIR}/dist/unix/brixtal.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT runtime)
install(FILES ${PROJECT_SOURCE_DIR}/dist/unix/brixtal-report.1 ${PROJECT_SOURCE_DIR}/dist/unix/brixtal-template.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT runtime)

# The record names the installation folder, so it is written when the prefix
# is known: at install time. A prefix of /usr puts it into /etc/xdg (where
# the program looks by default); any other prefix into P/etc/xdg, which
# XDG_CONFIG_DIRS can point at.
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(brixtal_sysconf /etc)
  else()
    set(brixtal_sysconf \"\${CMAKE_INSTALL_PREFIX}/etc\")
  endif()
  set(brixtal_record \"\$ENV{DESTDIR}\${brixtal_sysconf}/xdg/Brixtal.conf\")
  message(STATUS \"Installing: \${brixtal_record}\")
  file(WRITE \"\${brixtal_record}\"
    \"[General]\\nInstallDir=\${CMAKE_INSTALL_PREFIX}/${BRIXTAL_INSTALL_DIR}/\\nDataDir=${BRIXTAL_USER_DATA_DIR}\\nUserDir=${BRIXTAL_USER_EXPORT_DIR}\\nEditDir=${BRIXTAL_USER_EDIT_DIR}\\n\")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${brixtal_record}\")
" COMPONENT runtime)

# "make package": a Debian package of the same installation.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brixtal)
set(CPACK_PACKAGE_VENDOR "Brixtal")
set(CPACK_PACKAGE_CONTACT "Brixtal <brixtal@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sanierungsmaßnahmen für Energieberater: Katalog, Texte und Berichte")
set(CPACK_PACKAGE_DESCRIPTION
    "Katalog von Sanierungsmaßnahmen mit Texten, Bildern, Vor- und Nachteilen, Schichtaufbauten\n und Kostentabellen; Berichte mit Titelseite und Inhaltsverzeichnis als PDF oder RTF.")
# Installed into /usr with DESTDIR, so the record written at install time
# names /usr, not CPack's staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# Libraries are found by dpkg-shlibdeps; fonts, translations and picture
# formats are loaded at run time and named here. Beside Latin, Greek and
# Cyrillic (Liberation, DejaVu) a client's letter may hold Thai (Loma) and
# Korean, Chinese or Japanese (WenQuanYi Micro Hei, one 5 MB font for all three).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation2, fonts-dejavu-core, fonts-tlwg-loma-ttf, fonts-wqy-microhei, qt6-translations-l10n, qt6-image-formats-plugins, qt6-qpa-plugins")
include(CPack)
