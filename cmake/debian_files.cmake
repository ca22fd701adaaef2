# The files Debian asks of a package, made from the project's own at configure time: the
# copyright file from LICENSE, and the package's changelog from NEWS.md's headings.
# Debian's copyright file, in its machine-readable format, with the text of LICENSE.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(FIND "${licence}" "Permission is hereby granted" licence_start)
string(SUBSTRING "${licence}" ${licence_start} -1 licence)
string(STRIP "${licence}" licence)
string(REPLACE "\n" "\n " licence "${licence}")
string(REPLACE "\n \n" "\n .\n" licence "${licence}")
set(copyright ${CMAKE_CURRENT_BINARY_DIR}/copyright)
file(WRITE ${copyright}.new
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: vfotables

Files: *
Copyright: 2026 the vfotables authors
License: Expat
 ${licence}
")
configure_file(${copyright}.new ${copyright} COPYONLY)
install(FILES ${copyright} DESTINATION ${doc_dir})

# The package's own changelog, an entry for each release in NEWS.md, whose headings give
# the version and the date: the package is the project's build of each release, its
# revision 1; what changed for users is in changelog.gz.
file(READ ${PROJECT_SOURCE_DIR}/NEWS.md news)
string(REGEX MATCHALL "\n## [^\n]*" releases "${news}")
set(entries "")
foreach(release IN LISTS releases)
  if(NOT release MATCHES "^\n## ([0-9.]+) [(]([A-Z][a-z][a-z], [0-9]+ [A-Z][a-z][a-z] [0-9]+)[)]$")
    message(FATAL_ERROR "NEWS.md: '${release}' is not '## VERSION (Wed, 16 Dec 2026)'")
  endif()
  if(NOT entries AND NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "NEWS.md starts with ${CMAKE_MATCH_1}, not this release, ${PROJECT_VERSION}")
  endif()
  string(APPEND entries
"vfotables (${CMAKE_MATCH_1}-${CPACK_DEBIAN_PACKAGE_RELEASE}) unstable; urgency=medium

  * Release ${CMAKE_MATCH_1}, packaged by the project; what changed is in
    changelog.gz.

 -- ${CPACK_PACKAGE_CONTACT}  ${CMAKE_MATCH_2} 12:00:00 +0000

")
endforeach()
set(debian_changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian)
file(WRITE ${debian_changelog}.new "${entries}")
configure_file(${debian_changelog}.new ${debian_changelog} COPYONLY)
