# Where `cmake --install` puts the Windows program: one folder that runs as it
# is, wherever it is put (the programs, Qt's and mingw's libraries and the
# plugins used, the data files, the translations), and the zip and the
# installer cpack makes of it (scripts/windows-package.sh).
install(TARGETS vx63-utility vx63ctl vx63ctl-sheet RUNTIME DESTINATION .)
install(FILES ${VX63_DATA_FILES} ${VX63_QM_FILES} ${VX63_QT_CONF} ${VX63_QT_DLLS} ${VX63_RUNTIME_DLLS}
        ${CMAKE_SOURCE_DIR}/docs/vx63-settings-1.schema.json DESTINATION .)
foreach(p ${VX63_QT_PLUGINS})
  get_filename_component(d ${p} DIRECTORY)
  install(FILES ${VX63_QT_PREFIX}/plugins/${p} DESTINATION ${d})
endforeach()
install(FILES ${VX63_QT_TRANSLATIONS} DESTINATION translations)

# The licences of what ships with the program: its own terms, Qt's (LGPL 3,
# which builds on the GPL 3) and hidapi's (BSD).
set(VX63_QT_SOURCE "" CACHE PATH "Qt's source folder, for its licence texts")
install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/copyright DESTINATION licences RENAME vx63-utility.txt)
install(FILES ${VX63_HIDAPI_SOURCE}/LICENSE-bsd.txt DESTINATION licences RENAME hidapi.txt)
if(EXISTS ${VX63_QT_SOURCE}/LICENSES/LGPL-3.0-only.txt)
  install(FILES ${VX63_QT_SOURCE}/LICENSES/LGPL-3.0-only.txt ${VX63_QT_SOURCE}/LICENSES/GPL-3.0-only.txt
          DESTINATION licences/Qt)
else()
  message(FATAL_ERROR "VX63_QT_SOURCE must name Qt's source folder: its licence goes with its libraries")
endif()

# The zip and the installer: a per-machine install under Program Files with a
# Start menu entry, and an uninstaller that removes what the install put there
# (the settings a user's programs wrote are that user's, and stay).
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME vx63-utility)
set(CPACK_PACKAGE_VENDOR "VX63 Utility maintainers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME vx63-utility-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configure VX63 point-of-sale keyboards")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "VX63 Utility")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "VX63 Utility")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/packaging/debian/copyright)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
# The Start menu entry for the desktop program, with its icon.
set(CPACK_PACKAGE_EXECUTABLES vx63-utility "VX63 Utility")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME vx63-utility.exe)
set(CPACK_NSIS_MUI_ICON ${VX63_ICON})
set(CPACK_NSIS_MUI_UNIICON ${VX63_ICON})
set(CPACK_NSIS_PACKAGE_NAME "VX63 Utility")
set(CPACK_NSIS_DISPLAY_NAME "VX63 Utility")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# A 64-bit installer for a 64-bit program (NSIS makes a 32-bit one unless told).
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
include(CPack)
