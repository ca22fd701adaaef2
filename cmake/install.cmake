# What `cmake --install` puts where, and the packages `cpack` makes of it: a .deb on Linux
# (/usr/bin, the man page, under /usr/share/doc/vfotables the README with what it links to,
# the example plan, the copyright file and the changelog, and the page in
# /usr/share/vfotables), a .zip on Windows (the exe with the example plan, the page, a README,
# the list of messages, what a failure leaves, the licence and the changes side by side, the texts plain with
# Windows line ends). A source install gets what the .deb has but Debian's own files.
include(GNUInstallDirs)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS README.md LICENSE NEWS.md
             docs/diagnostics.md docs/file-safety.md)

set(CPACK_PACKAGE_NAME vfotables)
set(CPACK_PACKAGE_VENDOR "the vfotables authors")
# An address that is plainly the project's, not a person's.
set(CPACK_PACKAGE_CONTACT "vfotables authors <vfotables@users.noreply.invalid>")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)  # the package's revision of the release: 1.2-1

# The page is built by another build of these sources, with Emscripten; the packages ship
# the one that build made. Without it, they are made without the page.
set(VFO_PAGE_BUILD "" CACHE PATH
    "The page's build folder (emcmake cmake -B FOLDER), whose page the packages ship")
if(VFO_PAGE_BUILD)
  set(page ${VFO_PAGE_BUILD}/web/index.html)
else()
  message(STATUS "VFO_PAGE_BUILD not set: the packages are made without the page")
endif()

# vfo_windows_text(SOURCE NAME): SOURCE, a text file, installed as NAME with CR LF line ends,
# and, where it is more than ASCII, a byte order mark, by which older Notepads know UTF-8.
function(vfo_windows_text source name)
  file(READ ${source} content)
  string(REPLACE "\r\n" "\n" content "${content}")
  string(REPLACE "\n" "\r\n" content "${content}")
  if(NOT content MATCHES "^[\t\r\n -~]*$")
    string(ASCII 239 187 191 byte_order_mark)
    set(content "${byte_order_mark}${content}")
  endif()
  set(windows_text ${CMAKE_CURRENT_BINARY_DIR}/windows/${name})
  file(WRITE ${windows_text}.new "${content}")
  # Written only when it changed, so that configuring again rebuilds nothing.
  configure_file(${windows_text}.new ${windows_text} COPYONLY)
  install(FILES ${windows_text} DESTINATION .)
endfunction()

# vfo_compressed(SOURCE NAME DESTINATION [COMPONENT]): SOURCE installed in DESTINATION as
# NAME, compressed as Debian keeps changelogs and man pages: without a time stamp that would
# change the package. With COMPONENT, only where that part is asked for, not in a plain install.
function(vfo_compressed source name destination)
  set(part "")
  if(ARGC GREATER 3)
    set(part COMPONENT ${ARGV3} EXCLUDE_FROM_ALL)
  endif()
  find_program(GZIP_PROGRAM gzip)
  if(NOT GZIP_PROGRAM)
    string(REGEX REPLACE "[.]gz$" "" plain_name ${name})
    install(FILES ${source} DESTINATION ${destination} RENAME ${plain_name} ${part})
    return()
  endif()
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${name})
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${source} > ${compressed}
    DEPENDS ${source} VERBATIM)
  add_custom_target(compress_${name} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${destination} ${part})
endfunction()

if(WIN32)
  install(TARGETS vfotables RUNTIME DESTINATION .)
  # A .txt opens in Notepad on any Windows machine. README.txt is the README's Windows
  # paragraph, where a user who just unpacked the zip looks, then what the README says about
  # writing a plan and using the tables: plain text, naming only files the zip holds (or the
  # program makes), as tools/check_zip.py checks. The list of messages comes with it.
  include(cmake/plain_text.cmake)
  file(READ ${PROJECT_SOURCE_DIR}/README.md readme)
  string(REGEX MATCH "\\*\\*Windows\\.\\*\\*[^\n]*(\n[^\n]+)*\n\n" windows_part "${readme}")
  if(NOT windows_part)
    message(FATAL_ERROR "README.md has no paragraph starting with **Windows.**")
  endif()
  string(FIND "${readme}" "\n## " first_section)
  string(SUBSTRING "${readme}" 0 ${first_section} introduction)
  string(REGEX REPLACE "^# [^\n]*\n+" "" introduction "${introduction}")
  set(windows_readme "# vfotables ${PROJECT_VERSION} for Windows\n\n${windows_part}${introduction}\n")
  foreach(heading "Your first plan" "Running it" "The mistakes it tells"
                  "Using the tables in firmware" "Calibrating")
    vfo_markdown_section("${readme}" "${heading}" section)
    string(APPEND windows_readme "${section}")
  endforeach()
  string(REPLACE "docs/diagnostics.md" "diagnostics.txt" windows_readme "${windows_readme}")
  string(REPLACE "docs/file-safety.md" "file-safety.txt" windows_readme "${windows_readme}")
  string(REPLACE "-<version>-" "-${PROJECT_VERSION}-" windows_readme "${windows_readme}")
  # What it says of the source and its tests is for those who build it.
  vfo_markdown_without("${windows_readme}" "`(tests|tools|src|web|docs|examples|benchmarks)/"
                       windows_readme)
  vfo_plain_text("${windows_readme}" windows_readme)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/windows/plain/README.txt "${windows_readme}")
  vfo_windows_text(${CMAKE_CURRENT_BINARY_DIR}/windows/plain/README.txt README.txt)
  foreach(document docs/diagnostics.md docs/file-safety.md NEWS.md)
    file(READ ${PROJECT_SOURCE_DIR}/${document} markdown)
    vfo_plain_text("${markdown}" plain)
    get_filename_component(name ${document} NAME_WE)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/windows/plain/${name}.txt "${plain}")
    vfo_windows_text(${CMAKE_CURRENT_BINARY_DIR}/windows/plain/${name}.txt ${name}.txt)
  endforeach()
  vfo_windows_text(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt)
  # Beside the program, so that a double-click in the unpacked folder makes the tables there.
  vfo_windows_text(${PROJECT_SOURCE_DIR}/examples/bands.txt bands.txt)
  if(page)
    install(FILES ${page} DESTINATION . RENAME vfotables.html)
  endif()
  set(CPACK_GENERATOR ZIP)
else()
  install(TARGETS vfotables RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  set(doc_dir ${CMAKE_INSTALL_DOCDIR})
  # The README with what its links lead to, so that they work where it is installed.
  install(FILES README.md DESTINATION ${doc_dir})
  install(DIRECTORY docs/ DESTINATION ${doc_dir}/docs FILES_MATCHING PATTERN "*.md")
  install(FILES web/screenshot-desktop.png web/screenshot-phone.png DESTINATION ${doc_dir}/web)
  install(FILES examples/bands.txt DESTINATION ${doc_dir}/examples)
  if(page)
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_DATADIR}/vfotables RENAME vfotables.html)
  endif()
  install(FILES examples/firmware/vfo.asm DESTINATION ${doc_dir}/examples/firmware)

  # The copyright file and the package's changelog, as Debian asks for them; what only a
  # Debian package has goes into the .deb alone, not into a source install.
  include(cmake/debian_files.cmake)
  vfo_compressed(${debian_changelog} changelog.Debian.gz ${doc_dir} debian)
  vfo_compressed(${PROJECT_SOURCE_DIR}/vfotables.1 vfotables.1.gz ${CMAKE_INSTALL_MANDIR}/man1)
  vfo_compressed(${PROJECT_SOURCE_DIR}/NEWS.md changelog.gz ${doc_dir})

  # The program is static on purpose (see CMakeLists.txt); lintian is told so, with the reason.
  if(VFO_STATIC)
    install(FILES cmake/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
            RENAME vfotables COMPONENT debian EXCLUDE_FROM_ALL)
  endif()
  set(CPACK_GENERATOR DEB)
  # One package of every part: the .deb alone installs the part a plain install leaves out.
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  set(CPACK_COMPONENTS_ALL Unspecified debian)
endif()

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "PIC tuning-word tables for a DDS VFO from a band plan")
# Lines of at most 80 characters, as Debian asks; cpack puts the summary above them.
set(CPACK_PACKAGE_DESCRIPTION "vfotables reads a radio band plan, bands.txt, and writes the PIC assembler
include files min.inc, mid.inc and max.inc: the 32-bit tuning words of the
lower, middle and upper frequency of 8 bands for a direct digital
synthesizer (DDS) VFO, computed the same way, to the same bytes, on every
machine.")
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
