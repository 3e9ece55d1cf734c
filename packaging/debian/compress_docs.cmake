# Run by cpack on the staged files of the Debian package, before the package is made: the
# man pages, English and Italian, and the changelog are compressed as Debian keeps them.
# gzip -n leaves out the name and the time, so that every build of the package holds the
# same bytes.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
file(GLOB_RECURSE plain LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
list(FILTER plain INCLUDE REGEX "/share/(man/(it/)?man1/[^/]+\\.1|doc/[^/]+/changelog)$")
if(NOT plain)
  message(FATAL_ERROR "compress_docs: no man page or changelog under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(file IN LISTS plain)
  execute_process(COMMAND gzip -9nf "${file}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
