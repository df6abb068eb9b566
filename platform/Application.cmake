# The set-up every program of the suite makes on its application object.
add_library(kolvat_platform_app STATIC
    ${CMAKE_CURRENT_LIST_DIR}/ApplicationSetup.h ${CMAKE_CURRENT_LIST_DIR}/ApplicationSetup.cpp
)
target_include_directories(kolvat_platform_app PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(kolvat_platform_app PUBLIC Qt6::Widgets kolvat_ctl_strcolgrid)
target_link_libraries(kolvat_platform INTERFACE kolvat_platform_app)
