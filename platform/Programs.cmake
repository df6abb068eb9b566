add_library(kolvat_platform_programs STATIC
    ${CMAKE_CURRENT_LIST_DIR}/ProgramStarter.h
    ${CMAKE_CURRENT_LIST_DIR}/ProgramStarter.cpp
)
target_include_directories(kolvat_platform_programs PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(kolvat_platform_programs PUBLIC Qt6::Core)
target_link_libraries(kolvat_platform INTERFACE kolvat_platform_programs)
