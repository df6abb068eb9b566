kolvat_add_gtest(platform_programs_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProgramStarterTest.cpp
    LIBS kolvat_platform_programs)
