# qbx_library(<name> [WIDGETS] LINKS <libs...>)
#
# Builds the static library of the folder that calls it from every .cpp and .h
# in that folder, and, when the folder has a tests/ subfolder with sources, one
# GoogleTest executable <name>_tests registered with CTest.
# TEST_LINKS adds libraries the tests alone need.
function(qbx_library name)
  cmake_parse_arguments(ARG "" "" "LINKS;TEST_LINKS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})

  file(GLOB _tests CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  if(_tests)
    add_executable(${name}_tests ${_tests})
    target_link_libraries(${name}_tests PRIVATE ${name} qbx_testsupport ${ARG_TEST_LINKS}
                          GTest::gtest)
    target_compile_definitions(${name}_tests PRIVATE
        QBX_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
        QBX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    string(REPLACE "qbx_" "" _label ${name})
    gtest_discover_tests(${name}_tests
        TEST_PREFIX "${_label}."
        DISCOVERY_MODE PRE_TEST
        PROPERTIES LABELS ${_label}
                   ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                   TIMEOUT 900)
  endif()
endfunction()
