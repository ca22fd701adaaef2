# What `cmake --install` puts where, and the packages `cpack` makes of it: a .deb on Linux
# (/usr/bin, the man page, the README and the example plan under /usr/share/doc/vfotables),
# a .zip on Windows (the exe, the README and the example plan bands.txt side by side).
include(GNUInstallDirs)

if(WIN32)
  install(TARGETS vfotables RUNTIME DESTINATION .)
  install(FILES README.md DESTINATION .)
  # Beside the program, so that a double-click in the unpacked folder makes the tables there.
  install(FILES examples/bands.txt DESTINATION .)
  set(CPACK_GENERATOR ZIP)
else()
  install(TARGETS vfotables RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES examples/bands.txt DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
  # Debian keeps man pages compressed, without a time stamp that would change the package.
  find_program(GZIP_PROGRAM gzip)
  if(GZIP_PROGRAM)
    set(man_page ${CMAKE_CURRENT_BINARY_DIR}/vfotables.1.gz)
    add_custom_command(OUTPUT ${man_page}
      COMMAND ${GZIP_PROGRAM} -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/vfotables.1 > ${man_page}
      DEPENDS vfotables.1 VERBATIM)
    add_custom_target(man_page ALL DEPENDS ${man_page})
  else()
    set(man_page vfotables.1)
  endif()
  install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  set(CPACK_GENERATOR DEB)
endif()

set(CPACK_PACKAGE_NAME vfotables)
set(CPACK_PACKAGE_VENDOR "the vfotables developers")
set(CPACK_PACKAGE_CONTACT "the vfotables developers <vfotables@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "PIC tuning-word tables for a DDS VFO from a band plan")
set(CPACK_PACKAGE_DESCRIPTION "vfotables reads a radio band plan, bands.txt, and writes the
PIC assembler include files min.inc, mid.inc and max.inc: the 32-bit tuning
words of the lower, middle and upper frequency of 8 bands for a direct digital
synthesizer (DDS) VFO, computed the same way, to the same bytes, on every machine.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # vfotables_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
if(NOT VFO_STATIC)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the C and C++ runtime it then needs
endif()
# A cross build names its target's architecture (set by its toolchain file); otherwise cpack
# asks dpkg for the host's.
if(VFO_DEBIAN_ARCHITECTURE)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${VFO_DEBIAN_ARCHITECTURE})
endif()
include(CPack)
