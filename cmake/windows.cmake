# The Windows build (cross-built with mingw-w64 by scripts/windows.sh).

# hidapi's Windows backend from its source; it loads hid.dll and cfgmgr32.dll
# itself, so nothing more is linked.
set(VX63_HIDAPI_SOURCE "" CACHE PATH "hidapi's source folder, the one holding windows/hid.c")
if(NOT EXISTS "${VX63_HIDAPI_SOURCE}/windows/hid.c")
  message(FATAL_ERROR "VX63_HIDAPI_SOURCE must name hidapi's source folder (scripts/windows.sh fetches it)")
endif()
enable_language(C)
add_library(vx63_hidapi STATIC ${VX63_HIDAPI_SOURCE}/windows/hid.c)
target_include_directories(vx63_hidapi SYSTEM PUBLIC ${VX63_HIDAPI_SOURCE}/hidapi ${VX63_HIDAPI_SOURCE}/windows)
target_compile_options(vx63_hidapi PRIVATE -w)
# What the driver asks Windows itself: a collection's caps (hid.dll) and the
# USB device it belongs to (setupapi.dll, cfgmgr32.dll).
set(VX63_WINDOWS_HID_LIBS hid setupapi cfgmgr32)

# Unicode Win32 calls, and no min/max macros in the way of std::min.
add_compile_definitions(UNICODE _UNICODE NOMINMAX)

# What the programs need beside them to run as they are, on Windows or under
# Wine: the Qt libraries and plugins, and mingw's C++ runtime. Copied into the
# build folder (so programs and tests run in place) and installed with them.
get_target_property(VX63_QT_CORE_DLL Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT VX63_QT_CORE_DLL)
  get_target_property(VX63_QT_CORE_DLL Qt6::Core IMPORTED_LOCATION)
endif()
get_filename_component(VX63_QT_BIN ${VX63_QT_CORE_DLL} DIRECTORY)
get_filename_component(VX63_QT_PREFIX ${VX63_QT_BIN} DIRECTORY)
set(VX63_QT_DLLS)
foreach(m Core Gui Widgets PrintSupport)
  list(APPEND VX63_QT_DLLS ${VX63_QT_BIN}/Qt6${m}.dll)
endforeach()
set(VX63_QT_TEST_DLL ${VX63_QT_BIN}/Qt6Test.dll)
# platforms: the Windows one, and offscreen for vx63ctl's legend sheet and the tests.
set(VX63_QT_PLUGINS platforms/qwindows.dll platforms/qoffscreen.dll styles/qwindowsvistastyle.dll
                    imageformats/qico.dll)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE VX63_LIBSTDCXX OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libgcc_s_seh-1.dll
                OUTPUT_VARIABLE VX63_LIBGCC OUTPUT_STRIP_TRAILING_WHITESPACE)
find_file(VX63_WINPTHREAD libwinpthread-1.dll
          PATHS /usr/${VX63_MINGW_TRIPLE}/lib /usr/x86_64-w64-mingw32/lib NO_DEFAULT_PATH)
set(VX63_RUNTIME_DLLS ${VX63_LIBSTDCXX} ${VX63_LIBGCC} ${VX63_WINPTHREAD})
foreach(f ${VX63_RUNTIME_DLLS})
  if(NOT IS_ABSOLUTE ${f} OR NOT EXISTS ${f})
    message(FATAL_ERROR "mingw's runtime library ${f} was not found")
  endif()
endforeach()

set(VX63_RUNTIME_COPIES)
foreach(f ${VX63_QT_DLLS} ${VX63_QT_TEST_DLL} ${VX63_RUNTIME_DLLS})
  get_filename_component(n ${f} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${n}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${CMAKE_BINARY_DIR}/${n} DEPENDS ${f})
  list(APPEND VX63_RUNTIME_COPIES ${CMAKE_BINARY_DIR}/${n})
endforeach()
foreach(p ${VX63_QT_PLUGINS})
  get_filename_component(d ${p} DIRECTORY)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${p}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/${d}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VX63_QT_PREFIX}/plugins/${p} ${CMAKE_BINARY_DIR}/${p}
    DEPENDS ${VX63_QT_PREFIX}/plugins/${p})
  list(APPEND VX63_RUNTIME_COPIES ${CMAKE_BINARY_DIR}/${p})
endforeach()
# Qt's own texts (dialog buttons, file and print dialogs) for the program's
# languages: .qm files are the same on every system, Debian's serve.
set(VX63_QT_TRANSLATIONS)
foreach(language ${VX63_LANGUAGES})
  list(APPEND VX63_QT_TRANSLATIONS /usr/share/qt6/translations/qtbase_${language}.qm)
endforeach()
foreach(f ${VX63_QT_TRANSLATIONS})
  get_filename_component(n ${f} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/translations/${n}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/translations
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${CMAKE_BINARY_DIR}/translations/${n} DEPENDS ${f})
  list(APPEND VX63_RUNTIME_COPIES ${CMAKE_BINARY_DIR}/translations/${n})
endforeach()
# Qt finds its plugins and translations from the programs' folder, wherever
# the folder is put.
set(VX63_QT_CONF ${CMAKE_BINARY_DIR}/qt.conf)
file(WRITE ${VX63_QT_CONF} "[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n")
add_custom_target(vx63_runtime ALL DEPENDS ${VX63_RUNTIME_COPIES})

# The icon of the programs and the Start menu, drawn from the same picture as
# Linux's; no time stamp inside, so a build gives the same bytes again.
find_program(VX63_CONVERT convert REQUIRED)
set(VX63_ICON ${CMAKE_BINARY_DIR}/packaging/vx63-utility.ico)
add_custom_command(OUTPUT ${VX63_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND ${VX63_CONVERT} -background none ${CMAKE_SOURCE_DIR}/packaging/vx63-utility.svg
          -define icon:auto-resize=256,64,48,32,16 -define png:exclude-chunks=date,time ${VX63_ICON}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/vx63-utility.svg VERBATIM)
add_custom_target(vx63_icon DEPENDS ${VX63_ICON})

# The version and file properties Explorer shows, from the project's version;
# the desktop program also carries the icon. A program's resource file is
# made per program, since each names itself.
function(vx63_windows_resources target description)
  set(VX63_RC_NAME ${target})
  set(VX63_RC_DESCRIPTION ${description})
  set(VX63_RC_ICON "")
  if(ARGN)
    set(VX63_RC_ICON "1 ICON \"${VX63_ICON}\"")
  endif()
  string(REPLACE "." "," VX63_RC_VERSION_COMMAS "${PROJECT_VERSION}.0")
  set(rc ${CMAKE_BINARY_DIR}/packaging/${target}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  add_dependencies(${target} vx63_icon)
endfunction()

# Tests and tools built here run under Wine (scripts/windows.sh sets
# CMAKE_CROSSCOMPILING_EMULATOR); Linux-only tests carry this label.
set(VX63_LINUX_ONLY_LABEL linux-only)

# The desktop program is a windowed program (no console opens with it); the
# command-line tools keep the console.
function(vx63_windows_programs)
  set_target_properties(vx63-utility PROPERTIES WIN32_EXECUTABLE ON)
  vx63_windows_resources(vx63-utility "VX63 Utility" icon)
  vx63_windows_resources(vx63ctl "VX63 keyboards from the command line")
  vx63_windows_resources(vx63ctl-sheet "VX63 legend sheets from the command line")
endfunction()
