# The numeric edit field in its two variants, TNValEdit (long double value)
# and TNValEditC (fixed-point value), built on one design: NValEditBase (the
# widget) and NValEditEngine (the editing rules for either value type).
add_library(kolvat_ctl_nvaledit STATIC
    ${CMAKE_CURRENT_LIST_DIR}/NValEditText.h
    ${CMAKE_CURRENT_LIST_DIR}/NValEditText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NValEditModel.h
    ${CMAKE_CURRENT_LIST_DIR}/NValEditEngine.h
    ${CMAKE_CURRENT_LIST_DIR}/NValEditBase.h
    ${CMAKE_CURRENT_LIST_DIR}/NValEditBase.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NValEdit.h
    ${CMAKE_CURRENT_LIST_DIR}/NValEdit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NValEditC.h
    ${CMAKE_CURRENT_LIST_DIR}/NValEditC.cpp
)
target_include_directories(kolvat_ctl_nvaledit PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(kolvat_ctl_nvaledit PUBLIC Qt6::Widgets kolvat_core)
target_link_libraries(kolvat_controls INTERFACE kolvat_ctl_nvaledit)
