# The test of the Windows package (windows_package.cmake): the zip holds each
# file in its place, and every picture the README shows (read from the README
# as the test runs).
set(files varlok.exe README.md varlok.html examples/vimo_scene.pov)
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
  list(APPEND files LICENSE)
endif()
list(JOIN files " " files)
set(zip ${CMAKE_CURRENT_BINARY_DIR}/${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME}.zip)
add_test(NAME Package.ZipHoldsEachFile
         COMMAND sh -c "cd \"$0\" && \"$4\" -G ZIP >/dev/null && list=$(\"$1\" -E tar tf \"$2\") || exit 1
                        pictures=$(grep -oE 'examples/[A-Za-z0-9_]+[.]png' \"$5/README.md\" | sort -u)
                        [ -n \"$pictures\" ] || { echo \"the README shows no picture\"; exit 1; }
                        for file in $3 $pictures; do
                          echo \"$list\" | grep -qx \"varlok-[^/]*/$file\" || { echo \"missing: $file\"; exit 1; }
                        done"
                 ${CMAKE_CURRENT_BINARY_DIR} ${CMAKE_COMMAND} ${zip} ${files} ${CMAKE_CPACK_COMMAND}
                 ${CMAKE_CURRENT_SOURCE_DIR})
set_tests_properties(Package.ZipHoldsEachFile PROPERTIES LABELS package TIMEOUT 120)
