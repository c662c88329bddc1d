# Installing the programs as a Linux desktop application, and the .deb package
# (scripts/package.sh). quendal-cli installs itself from src/cli.
include(GNUInstallDirs)

set(QUENDAL_APP_ID "de.brightfell.QuendalVode")
set(QUENDAL_GENERATED_DATA ${PROJECT_BINARY_DIR}/data)

install(TARGETS quendal-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(QUENDAL_BUILD_GUI)
  install(TARGETS quendal-vode RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The help beside the parameter descriptions (the program carries it built in too).
install(FILES ${PROJECT_SOURCE_DIR}/data/help/help_de.html ${PROJECT_SOURCE_DIR}/data/help/help_en.html
        DESTINATION ${CMAKE_INSTALL_DATADIR}/quendal-vode/help)

install(FILES ${PROJECT_SOURCE_DIR}/data/linux/${QUENDAL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/icons/quendal-vode.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(${PROJECT_SOURCE_DIR}/data/linux/${QUENDAL_APP_ID}.metainfo.xml
               ${QUENDAL_GENERATED_DATA}/${QUENDAL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${QUENDAL_GENERATED_DATA}/${QUENDAL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(program quendal-vode quendal-cli quendal-sim)
  configure_file(${PROJECT_SOURCE_DIR}/data/man/${program}.1 ${QUENDAL_GENERATED_DATA}/${program}.1
                 @ONLY)
  install(FILES ${QUENDAL_GENERATED_DATA}/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The .deb: its Depends are worked out from the libraries the programs link
# (dpkg-shlibdeps), plus the Qt plug-ins they load at run time.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "quendal-vode")
set(CPACK_PACKAGE_VENDOR "Brightfell GmbH")
set(CPACK_PACKAGE_CONTACT "Brightfell GmbH")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Program and operate stepper-motor positioning controllers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "electronics")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
