# The user guide as one HTML page beside its screenshots, made from docs/user-guide.md: the
# desktop programs open it with F1 at the section of the window in front, so its headings keep
# the ids GitHub gives them ("## List All Problems..." is #list-all-problems). The programs look
# for doc/user-guide.html beside them or a few folders up (the build tree, a Windows install) and
# for ../share/doc/tbdatamerge/user-guide.html (a Linux install).
set(TBDM_USER_GUIDE_DIR ${PROJECT_BINARY_DIR}/doc)
set(TBDM_USER_GUIDE ${TBDM_USER_GUIDE_DIR}/user-guide.html)

find_program(TBDM_PANDOC pandoc REQUIRED)
file(GLOB tbdm_guide_images CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/images/*.png)
# The guide's first heading becomes the page's title; the version line stands under it, so a
# reader knows which program the guide describes.
add_custom_command(OUTPUT ${TBDM_USER_GUIDE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TBDM_USER_GUIDE_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/docs/images
            ${TBDM_USER_GUIDE_DIR}/images
    COMMAND ${TBDM_PANDOC} -f gfm -t html5 --standalone --shift-heading-level-by=-1 --toc
            --metadata lang=en "--metadata=subtitle:TB Data Merge version ${PROJECT_VERSION}"
            -o ${TBDM_USER_GUIDE} ${PROJECT_SOURCE_DIR}/docs/user-guide.md
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/user-guide.md ${tbdm_guide_images}
    COMMENT "Writing the user guide as HTML"
    VERBATIM)
add_custom_target(user_guide ALL DEPENDS ${TBDM_USER_GUIDE})
