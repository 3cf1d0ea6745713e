# The Windows package: a zip holding varlok.exe, the README, the licence, the
# manual as HTML (rendered from the man page by mandoc, or groff), the
# example scene and the README's pictures, all in one folder.
find_program(VARLOK_MANDOC mandoc)
find_program(VARLOK_GROFF groff)
set(VARLOK_MANUAL_HTML ${CMAKE_CURRENT_BINARY_DIR}/varlok.html)
set(page ${CMAKE_CURRENT_SOURCE_DIR}/man/varlok.1)
if(VARLOK_MANDOC)
  set(render ${VARLOK_MANDOC} -T html -O style=none ${page})
elseif(VARLOK_GROFF)
  set(render ${VARLOK_GROFF} -man -T html ${page})
else()
  message(FATAL_ERROR "The Windows package's manual is rendered by mandoc or groff (Debian: apt-get install mandoc)")
endif()
add_custom_command(OUTPUT ${VARLOK_MANUAL_HTML} COMMAND ${render} > ${VARLOK_MANUAL_HTML}
                   DEPENDS ${page} VERBATIM)
add_custom_target(varlok_manual ALL DEPENDS ${VARLOK_MANUAL_HTML})

install(TARGETS varlok RUNTIME DESTINATION .)
install(FILES README.md ${VARLOK_MANUAL_HTML} DESTINATION .)
# The licence where the tree holds one.
foreach(licence LICENSE LICENSE.txt LICENSE.md COPYING)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${licence})
    install(FILES ${licence} DESTINATION .)
  endif()
endforeach()
# The example scene, and every picture the README shows, so that it reads whole from the folder.
install(FILES examples/vimo_scene.pov examples/dome.png examples/column.png examples/elliptical_dome.png
              examples/cut_list_sheet.png examples/workbook_page.png
        DESTINATION examples)

set(CPACK_PACKAGE_NAME varlok)
set(CPACK_PACKAGE_VENDOR "varlok developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lattice structures (domes, columns) for POV-Ray")
set(CPACK_GENERATOR ZIP)
set(CPACK_SYSTEM_NAME windows-x86_64)
set(CPACK_STRIP_FILES ON)
include(CPack)
