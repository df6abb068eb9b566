kolvat_add_qtest(platform_boxes_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/MessageBoxesTest.cpp
    LIBS kolvat_platform_boxes)
