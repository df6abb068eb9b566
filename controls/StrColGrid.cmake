# The column string grid, its cell parameters and fonts, and the small helpers
# the other controls share (colour numbers, Japanese font names).
add_library(kolvat_ctl_strcolgrid STATIC
    ColorRef.h
    JapaneseFonts.h JapaneseFonts.cpp
    SCGTypes.h
    SCGCellParam.h SCGCellParam.cpp
    SCGCellParams.h SCGCellParams.cpp
    SCGCellFont.h SCGCellFont.cpp
    SCGCellFonts.h SCGCellFonts.cpp
    StrColGridEditor.h StrColGridEditor.cpp
    StrColGrid.h StrColGrid.cpp
)
target_include_directories(kolvat_ctl_strcolgrid PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(kolvat_ctl_strcolgrid PUBLIC Qt6::Widgets kolvat_ctl_nvaledit)
target_link_libraries(kolvat_controls INTERFACE kolvat_ctl_strcolgrid)
