# What `cmake --install` puts in place, and so what the packages hold. On Linux the usual
# freedesktop layout (menu entry, metainfo, hicolor icons, man pages, share/doc); on Windows
# the programs and their notices side by side in one folder, as an installer lays them out.
include(GNUInstallDirs)

if(WIN32)
    set(TBDM_INSTALL_BINDIR .)
    set(TBDM_INSTALL_DOCDIR .)
else()
    set(TBDM_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
    set(TBDM_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/tbdatamerge)
endif()

install(TARGETS tbdatamerge-cli RUNTIME DESTINATION ${TBDM_INSTALL_BINDIR})
if(TARGET tbdatamerge)
    install(TARGETS tbdatamerge RUNTIME DESTINATION ${TBDM_INSTALL_BINDIR})
endif()

# The HTML guide where the programs look for it, its screenshots beside it.
if(WIN32)
    set(TBDM_INSTALL_GUIDEDIR doc)
else()
    set(TBDM_INSTALL_GUIDEDIR ${TBDM_INSTALL_DOCDIR})
endif()
if(TBDM_BUILD_DOCS)
    install(FILES ${TBDM_USER_GUIDE} DESTINATION ${TBDM_INSTALL_GUIDEDIR})
endif()
install(DIRECTORY docs/images DESTINATION ${TBDM_INSTALL_GUIDEDIR})

if(WIN32)
    install(FILES README.md DESTINATION ${TBDM_INSTALL_DOCDIR})
    install(FILES LICENSE DESTINATION ${TBDM_INSTALL_DOCDIR} RENAME LICENSE.txt)
    install(FILES resources/windows/runtime-notices.txt DESTINATION ${TBDM_INSTALL_DOCDIR})
    # The script that makes the examples again needs the source tree; the files do not.
    install(DIRECTORY examples/ DESTINATION examples PATTERN "*.sh" EXCLUDE)
    return()
endif()

install(FILES README.md LICENSE docs/user-guide.md DESTINATION ${TBDM_INSTALL_DOCDIR})
# Debian's places for the licence and the history of a package.
install(FILES LICENSE DESTINATION ${TBDM_INSTALL_DOCDIR} RENAME copyright)
install(DIRECTORY examples/ DESTINATION ${TBDM_INSTALL_DOCDIR}/examples)
install(FILES resources/linux/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME tbdatamerge)

if(TARGET tbdatamerge)
    install(FILES resources/linux/tbdatamerge.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES resources/linux/org.tbdatamerge.tbdatamerge.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES resources/icons/tbdatamerge-32.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME tbdatamerge.png)
    install(FILES resources/icons/tbdatamerge-256.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME tbdatamerge.png)
    install(FILES resources/icons/tbdatamerge.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

# Man pages, compressed as Debian keeps them: the desktop program's written by hand, the
# CLI's made from its own --help so that it never disagrees with the program.
set(tbdm_man_dir ${PROJECT_BINARY_DIR}/man)
set(tbdm_man_pages ${tbdm_man_dir}/tbdatamerge-cli.1.gz)
find_program(TBDM_HELP2MAN help2man REQUIRED)
add_custom_command(OUTPUT ${tbdm_man_dir}/tbdatamerge-cli.1.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${tbdm_man_dir}
    COMMAND ${TBDM_HELP2MAN} --no-info --include=${PROJECT_SOURCE_DIR}/docs/man/tbdatamerge-cli.h2m
            --output=${tbdm_man_dir}/tbdatamerge-cli.1 $<TARGET_FILE:tbdatamerge-cli>
    COMMAND gzip -9nf ${tbdm_man_dir}/tbdatamerge-cli.1
    DEPENDS tbdatamerge-cli ${PROJECT_SOURCE_DIR}/docs/man/tbdatamerge-cli.h2m
    COMMENT "Writing the man page of tbdatamerge-cli from its --help")
if(TARGET tbdatamerge)
    add_custom_command(OUTPUT ${tbdm_man_dir}/tbdatamerge.1.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${tbdm_man_dir}
        COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/docs/man/tbdatamerge.1 > ${tbdm_man_dir}/tbdatamerge.1.gz
        DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/tbdatamerge.1)
    list(APPEND tbdm_man_pages ${tbdm_man_dir}/tbdatamerge.1.gz)
endif()
add_custom_command(OUTPUT ${tbdm_man_dir}/changelog.gz
    COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/resources/linux/changelog > ${tbdm_man_dir}/changelog.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/linux/changelog)
add_custom_target(man_pages ALL DEPENDS ${tbdm_man_pages} ${tbdm_man_dir}/changelog.gz)
install(FILES ${tbdm_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${tbdm_man_dir}/changelog.gz DESTINATION ${TBDM_INSTALL_DOCDIR})
