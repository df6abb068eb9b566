# The copy-data bus: frame format, folder checks, windows, find and send,
# in one process and between two.
add_executable(bus_test_peer ${CMAKE_CURRENT_LIST_DIR}/BusTestPeer.cpp)
target_link_libraries(bus_test_peer PRIVATE kolvat_platform_bus)

kolvat_add_gtest(platform_bus_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CopyDataFrameTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/BusFolderTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/BusWindowTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/BusTestMain.cpp
    LIBS kolvat_platform_bus kolvat_platform_app Qt6::Test)
target_compile_definitions(platform_bus_test PRIVATE BUS_TEST_PEER="$<TARGET_FILE:bus_test_peer>")
add_dependencies(platform_bus_test bus_test_peer)
