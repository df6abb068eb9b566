add_library(kolvat_platform_boxes STATIC
    ${CMAKE_CURRENT_LIST_DIR}/MessageBoxes.h
    ${CMAKE_CURRENT_LIST_DIR}/MessageBoxes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextGuard.h
    ${CMAKE_CURRENT_LIST_DIR}/TextGuard.cpp
)
target_include_directories(kolvat_platform_boxes PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(kolvat_platform_boxes PUBLIC Qt6::Widgets kolvat_core)
target_link_libraries(kolvat_platform INTERFACE kolvat_platform_boxes)
