kolvat_add_qtest(controls_nvaledit_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/NValEditTest.cpp
    LIBS kolvat_ctl_nvaledit)
