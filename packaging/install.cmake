# Where `cmake --install` puts the programs and their files, the manual pages
# made from --help, and the Debian package (`cpack -G DEB` in the build folder).
include(GNUInstallDirs)

set(VX63_SHARE ${CMAKE_INSTALL_DATADIR}/vx63-utility)
set(VX63_DOC ${CMAKE_INSTALL_DATADIR}/doc/vx63-utility)
set(pkg ${CMAKE_SOURCE_DIR}/packaging)

foreach(program vx63-utility vx63ctl)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
# What vx63ctl hands "legends" on to, so that vx63ctl itself loads no GUI library.
if(TARGET vx63ctl-sheet)
  install(TARGETS vx63ctl-sheet RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/vx63-utility)
endif()
# The programs, and the helper in libexec/vx63-utility, look for these in share/vx63-utility
# of the prefix they are installed under.
install(FILES ${VX63_DATA_FILES} ${VX63_QM_FILES} DESTINATION ${VX63_SHARE})
# What "vx63ctl show --json" prints, for those who check or write it.
install(FILES ${CMAKE_SOURCE_DIR}/docs/vx63-settings-1.schema.json DESTINATION ${VX63_SHARE})
# udev reads /usr/lib/udev/rules.d and /etc/udev/rules.d only: the rule takes
# effect when installed with the prefix /usr (as the Debian package is).
install(FILES ${pkg}/70-vx63.rules ${pkg}/71-vx63-apply.rules DESTINATION lib/udev/rules.d)
# The plug-in unit names the vx63ctl installed with it, whose path is known
# only at install time (cpack installs with the prefix /usr).
install(CODE "
  set(VX63_CTL \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/vx63ctl\")
  if(IS_ABSOLUTE \"${CMAKE_INSTALL_BINDIR}\")
    set(VX63_CTL \"${CMAKE_INSTALL_BINDIR}/vx63ctl\")
  endif()
  set(unit \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/systemd/system/vx63-apply@.service\")
  message(STATUS \"Installing: \${unit}\")
  configure_file(\"${pkg}/vx63-apply@.service.in\" \"\${unit}\" @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${unit}\")
")
install(FILES ${pkg}/vx63-utility.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${pkg}/vx63-utility.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${pkg}/org.vx63.utility.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${pkg}/vx63ctl.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME vx63ctl)
install(FILES ${pkg}/debian/copyright DESTINATION ${VX63_DOC})

# Compressed as Debian wants them: gzip -9 without a name or time stamp inside.
find_program(VX63_GZIP gzip)
find_program(VX63_HELP2MAN help2man)
set(VX63_MADE_FILES)
if(VX63_GZIP)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND ${VX63_GZIP} -9nc ${pkg}/debian/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    DEPENDS ${pkg}/debian/changelog VERBATIM)
  list(APPEND VX63_MADE_FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${VX63_DOC})
endif()

# The manual pages follow each program's --help; the FILES section is the
# manual's own, as --help names this build's folders.
set(VX63_MAN_NAME_vx63-utility "configuration utility for VX63 point-of-sale keyboards")
set(VX63_MAN_NAME_vx63ctl "list, read back and program VX63 point-of-sale keyboards")
if(VX63_HELP2MAN AND VX63_GZIP)
  foreach(program vx63-utility vx63ctl)
    if(TARGET ${program})
      set(page ${CMAKE_BINARY_DIR}/packaging/${program}.1)
      # vx63ctl's page also holds each command's own help.
      set(extra)
      if(program STREQUAL "vx63ctl")
        set(commands ${CMAKE_BINARY_DIR}/packaging/vx63ctl-commands.h2m)
        add_custom_command(OUTPUT ${commands}
          COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
          COMMAND bash ${pkg}/command-pages.sh $<TARGET_FILE:vx63ctl> ${commands}
          DEPENDS vx63ctl ${pkg}/command-pages.sh VERBATIM)
        set(extra --include=${commands})
      endif()
      add_custom_command(OUTPUT ${page}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                ${VX63_HELP2MAN} --no-info --version-string=${PROJECT_VERSION}
                "--name=${VX63_MAN_NAME_${program}}" --include=${pkg}/${program}.h2m
                ${extra} --include=${pkg}/man-files.h2m --output=${page} $<TARGET_FILE:${program}>
        COMMAND ${VX63_GZIP} -9nf ${page}
        DEPENDS ${program} ${pkg}/${program}.h2m ${pkg}/man-files.h2m ${commands} VERBATIM)
      unset(commands)
      list(APPEND VX63_MADE_FILES ${page}.gz)
      install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endif()
  endforeach()
else()
  message(WARNING "help2man or gzip not found: no manual pages (scripts/deps.sh installs them)")
endif()
add_custom_target(vx63_packaging_files ALL DEPENDS ${VX63_MADE_FILES})

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vx63-utility)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(VX63_PACKAGE_CONTACT "VX63 Utility maintainers <maintainers@vx63.org>" CACHE STRING
    "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT ${VX63_PACKAGE_CONTACT})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (dialog buttons, the file and print dialogs) in the user's language,
# and a font with the Chinese texts' glyphs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "configure VX63 point-of-sale keyboards
The configuration utility for the VX63 family of programmable USB
point-of-sale keyboards (40 keys, a four-position key lock, a
magnetic-stripe card reader and a buzzer): read back what a keyboard
holds, redefine its keys and key-lock positions, set the card reader and
the buzzer, save and load whole configurations, program the keyboard and
test every key.
.
vx63ctl does the same from the command line, for scripts and for setting
up many keyboards alike. A udev rule lets the user at the seat open the
keyboard without root.")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${pkg}/debian/postinst ${pkg}/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)
