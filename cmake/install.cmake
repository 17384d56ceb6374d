# `cmake --install` and the Debian package (`cpack` in the build tree): the two programs, their
# manual pages in English and German, and the sample file and example suite home as
# documentation.
include(GNUInstallDirs)

install(TARGETS zmt_list zmt_prgm RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual pages go compressed, as Debian keeps them.
foreach(page zmt_list.1 zmt_prgm.1 de/zmt_list.1 de/zmt_prgm.1)
  set(compressed ${PROJECT_BINARY_DIR}/man/${page}.gz)
  get_filename_component(compressed_dir ${compressed} DIRECTORY)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${compressed_dir}
    COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/man/${page} > ${compressed}
    DEPENDS ${PROJECT_SOURCE_DIR}/man/${page})
  list(APPEND compressed_pages ${compressed})
endforeach()
add_custom_target(zmt_manual_pages ALL DEPENDS ${compressed_pages})
install(FILES ${PROJECT_BINARY_DIR}/man/zmt_list.1.gz ${PROJECT_BINARY_DIR}/man/zmt_prgm.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/man/de/zmt_list.1.gz ${PROJECT_BINARY_DIR}/man/de/zmt_prgm.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)

set(zmt_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/zmt)
install(FILES ${PROJECT_SOURCE_DIR}/samples/BEISPIEL.TXT ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${zmt_doc_dir})
install(FILES ${PROJECT_SOURCE_DIR}/samples/suite/ZEITOMAT.CFG
              ${PROJECT_SOURCE_DIR}/samples/suite/ZMT_PRGM.CFG
        DESTINATION ${zmt_doc_dir}/suite)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/samples/suite/ZEITOMAT.EXE DESTINATION ${zmt_doc_dir}/suite)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zmt)
set(CPACK_PACKAGE_VENDOR "The ZMT developers")
set(CPACK_PACKAGE_CONTACT "The ZMT developers <zmt@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "file lister and program launcher of the PC-ZEITOMAT 1.00 organiser suite")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "zmt_list shows one DOS text file (code page 437, CR line ends) on an 80 x 25 screen,\n"
  "moved by keys and by mouse clicks, searched and printed, with German message boxes.\n"
  "zmt_prgm runs one job of the suite's ZMT_PRGM.CFG and then starts ZEITOMAT.EXE again.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The package's dependencies are those of the binaries, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
