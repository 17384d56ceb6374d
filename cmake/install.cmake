# `cmake --install` and the Debian package (`cpack` in the build tree): the two programs, their
# manual pages in English and German, the changelog and copyright, and the sample file and
# example suite home as examples.
include(GNUInstallDirs)

install(TARGETS zmt_list zmt_prgm RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (the package) also drops the compilers' notes in .comment, as Debian's
# own packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program zmt_list zmt_prgm)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")

# The manual pages and the changelog go compressed, as Debian keeps them.
foreach(file man/zmt_list.1 man/zmt_prgm.1 man/de/zmt_list.1 man/de/zmt_prgm.1
             packaging/changelog)
  set(compressed ${PROJECT_BINARY_DIR}/${file}.gz)
  get_filename_component(compressed_dir ${compressed} DIRECTORY)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${compressed_dir}
    COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/${file} > ${compressed}
    DEPENDS ${PROJECT_SOURCE_DIR}/${file})
  list(APPEND compressed_files ${compressed})
endforeach()
add_custom_target(zmt_compressed_docs ALL DEPENDS ${compressed_files})
install(FILES ${PROJECT_BINARY_DIR}/man/zmt_list.1.gz ${PROJECT_BINARY_DIR}/man/zmt_prgm.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/man/de/zmt_list.1.gz ${PROJECT_BINARY_DIR}/man/de/zmt_prgm.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)

install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/samples/BEISPIEL.TXT DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES ${PROJECT_SOURCE_DIR}/samples/suite/ZEITOMAT.CFG
              ${PROJECT_SOURCE_DIR}/samples/suite/ZMT_PRGM.CFG
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples/suite)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/samples/suite/ZEITOMAT.EXE
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples/suite)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zmt)
set(CPACK_PACKAGE_VENDOR "The ZMT developers")
set(CPACK_PACKAGE_CONTACT "The ZMT developers <zmt@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "file lister and program launcher of the PC-ZEITOMAT 1.00 organiser suite")
# Lines of the extended description stay within 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "zmt_list shows one DOS text file (code page 437, CR line ends) on an\n"
  "80 x 25 screen, moved by keys and by mouse clicks, searched and printed,\n"
  "with German message boxes. zmt_prgm runs one job of the suite's\n"
  "ZMT_PRGM.CFG and then starts ZEITOMAT.EXE again.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The package's dependencies are those of the binaries, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
