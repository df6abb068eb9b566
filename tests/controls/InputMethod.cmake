# Input method text on the grid, the numeric edit field and the input box.
kolvat_add_qtest(controls_input_method_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/InputMethodTest.cpp ${CMAKE_CURRENT_LIST_DIR}/StrColGridTestSupport.h
    LIBS kolvat_ctl_strcolgrid kolvat_ctl_nvaledit kolvat_platform_boxes)
