# The tests of a Windows build, run under wine (CMAKE_CROSSCOMPILING_EMULATOR):
# the arithmetic, the writers and lattices, the dialogue's rules and the key
# mapping, as on Linux, and the Windows platform's own. The tests that start
# the program on a pty, under tmux or with POSIX process limits (the failure
# sites' test provokes its failures so), and those that need MPFR (the node
# grid's and the extended arithmetic's exact references: mingw has no MPFR),
# are the Linux build's and the cross builds'
# (the arithmetic is integers only, the same code everywhere);
# scripts/ci_windows.sh runs the program itself under wine and compares its
# files with the Linux build's.
set(VARLOK_WINDOWS_TESTS
  app/command_line_test.cpp
  console/field_rule_test.cpp console/key_decoder_test.cpp console/key_event_keys_test.cpp
  console/reply_conversion_test.cpp
  files/output_file_name_test.cpp platform/console_window_test.cpp
  structure/dome_apex_test.cpp structure/element_counts_test.cpp structure/lattice_files_test.cpp
  structure/square_lattice_test.cpp structure/staggered_lattice_test.cpp structure/lattice_structure_test.cpp
  base/point_box_test.cpp
  numbers/eight_digits_test.cpp numbers/fixed_decimals_test.cpp numbers/format_real_reference_test.cpp
  numbers/number_picture_test.cpp numbers/single_text_test.cpp
  writers/declared_name_test.cpp writers/gltf_writer_test.cpp writers/obj_writer_test.cpp
  writers/off_writer_test.cpp writers/ply_writer_test.cpp writers/raw_writer_test.cpp
  writers/scene_writer_test.cpp writers/stl_writer_test.cpp)
file(GLOB VARLOK_WINDOWS_PLATFORM_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/platform/windows/*_test.cpp)
set(VARLOK_WINDOWS_SUPPORT
  capture_channel.cpp empty.cpp file_text.cpp fuzz_format_reference.cpp json_value.cpp lattice_fixture.cpp room_channel.cpp structure_run.cpp)
list(TRANSFORM VARLOK_WINDOWS_SUPPORT PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/support/)
add_library(varlok_test_support STATIC ${VARLOK_WINDOWS_SUPPORT})
target_link_libraries(varlok_test_support PUBLIC varlok_core GTest::gtest)
target_include_directories(varlok_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(varlok_test_support PUBLIC VARLOK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

foreach(source ${VARLOK_WINDOWS_TESTS} ${VARLOK_WINDOWS_PLATFORM_TESTS})
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE varlok_test_support GTest::gtest_main GTest::gmock)
  target_link_options(${name} PRIVATE -static)
  target_compile_options(${name} PRIVATE -Wno-missing-field-initializers)
  # The platform's own tests see its folder, as its sources do.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES LABELS unit TIMEOUT 120)
endforeach()

# Wine gives a program a console only on a terminal: the console tests run
# once more on the pseudo-terminal of `script` (they skip themselves without
# a console, as under the emulator above).
find_program(VARLOK_SCRIPT script)
if(VARLOK_SCRIPT AND TARGET windows_console_test)
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  add_test(NAME WindowsConsole.OnAPseudoTerminal
           COMMAND ${VARLOK_SCRIPT} -qec "${emulator} $<TARGET_FILE:windows_console_test> --gtest_brief=1" /dev/null)
  # Alone: its console is the only one wine drives meanwhile.
  set_tests_properties(WindowsConsole.OnAPseudoTerminal PROPERTIES LABELS unit TIMEOUT 120 RUN_SERIAL TRUE)
endif()
