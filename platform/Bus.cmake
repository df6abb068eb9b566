# The copy-data bus: window sockets in a private folder, find by class and a
# synchronous send (stands in for WM_COPYDATA, FindWindowA and SendMessageA).
add_library(kolvat_platform_bus STATIC
    ${CMAKE_CURRENT_LIST_DIR}/BusFolder.h ${CMAKE_CURRENT_LIST_DIR}/BusFolder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BusWindow.h ${CMAKE_CURRENT_LIST_DIR}/BusWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CopyDataBus.h ${CMAKE_CURRENT_LIST_DIR}/CopyDataBus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CopyDataFrame.h ${CMAKE_CURRENT_LIST_DIR}/CopyDataFrame.cpp
)
target_include_directories(kolvat_platform_bus PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(kolvat_platform_bus PUBLIC Qt6::Core Qt6::Network)
target_link_libraries(kolvat_platform INTERFACE kolvat_platform_bus)
