# Installation in the usual places: the launcher and the tools under bin/, the program
# itself under libexec/scenotron/ (the launcher starts it in a per-user copy of the
# content), the demo content set under share/scenotron/, the desktop entry, the icon
# and the documents. The Debian package is configured in ScnPackage.cmake.
include(GNUInstallDirs)

# The package's maintainer, also named in its changelog and copyright file.
set(SCN_MAINTAINER "The scenotron developers <scenotron@example.org>")
add_subdirectory(${PROJECT_SOURCE_DIR}/packaging ${PROJECT_BINARY_DIR}/packaging)

install(TARGETS scenotron RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/scenotron)
install(TARGETS scene-dump scenotron-capture scenotron-pack RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The content set as the build generated it; a run counter or log left there by a run
# in the build tree (scripts/run.sh) belongs to that run, not to the content.
install(DIRECTORY ${SCN_DEMO_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/scenotron
  PATTERN srnd.rnd EXCLUDE
  PATTERN engine.log EXCLUDE)

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/content-guide.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(${CMAKE_CURRENT_LIST_DIR}/ScnPackage.cmake)
