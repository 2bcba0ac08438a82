# What `cmake --install` puts where, and the Debian package CPack makes of it. The fonts, the
# guide (data/) and tarq with its man page (cli/) install from their own folders; this file
# adds the desktop program, the sample catalogue, the desktop integration and the licences.
# Included last from the top-level CMakeLists.txt, once every target exists.
include(GNUInstallDirs)

set(tarq_app_id com.varnholt.HalvernTARQ)
set(tarq_data_install_dir ${CMAKE_INSTALL_DATADIR}/halvern-tarq)
# Named after the package, where Debian looks for the copyright file.
set(tarq_doc_install_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/halvern-tarq)

install(TARGETS htarq RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/HTARQ.x87 DESTINATION ${tarq_data_install_dir})

# A start from the menu runs in the data folder, where the program finds the sample catalogue
# under its default name.
set(TARQ_DESKTOP_DATA_DIR ${CMAKE_INSTALL_PREFIX}/${tarq_data_install_dir})
configure_file(${PROJECT_SOURCE_DIR}/packaging/${tarq_app_id}.desktop.in
    ${PROJECT_BINARY_DIR}/packaging/${tarq_app_id}.desktop @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${tarq_app_id}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${tarq_app_id}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/htarq.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${tarq_app_id}.svg)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
    DESTINATION ${tarq_doc_install_dir})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${tarq_doc_install_dir})
# The catalogue authors' guide and its worked example, which the user guide points to.
install(FILES ${PROJECT_SOURCE_DIR}/docs/catalogue-sources.md DESTINATION ${tarq_doc_install_dir})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/example DESTINATION ${tarq_doc_install_dir})

# The Debian package. The paths compiled into the programs and written into the desktop entry
# come from the prefix configured, so the package is installed under that same prefix
# (scripts/check-package configures /usr).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME halvern-tarq)
set(CPACK_PACKAGE_VENDOR "Halvern TARQ developers")
set(CPACK_PACKAGE_CONTACT "Halvern TARQ developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "parts catalogue for vehicle ride-control parts")
set(CPACK_PACKAGE_DESCRIPTION
    "Look up the shock absorbers, struts, kits, steering stabilizers and lift supports of a
vehicle in a laid-out application listing, put parts on a price quote and print it, or find
every vehicle that uses one part. Comes with a sample catalogue; the tarq command checks,
lists and builds catalogue files.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The shared libraries come from dpkg-shlibdeps. Besides them the programs need Qt's platform
# plugins to open a window, and the faces fontconfig gives for "Arial".
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")
include(CPack)
