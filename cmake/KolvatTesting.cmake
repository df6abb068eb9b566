# kolvat_add_gtest(NAME SOURCES ... LIBS ...): a GoogleTest executable run by CTest.
function(kolvat_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KOLVAT_TEST_OUTPUT=${PROJECT_BINARY_DIR}/test-output")
endfunction()

# kolvat_add_qtest(NAME SOURCES ... LIBS ...): a Qt Test executable (widgets,
# offscreen) run by CTest as one test.
function(kolvat_add_qtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test Qt6::Widgets)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 300
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KOLVAT_TEST_OUTPUT=${PROJECT_BINARY_DIR}/test-output")
endfunction()

include(GoogleTest)
