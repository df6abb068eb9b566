# The decorative controls: gradient panels, boxes and buttons, box labels,
# icon buttons, bordered radio buttons, check group boxes, and the folder
# browser.
add_library(kolvat_ctl_decorative STATIC
    ${CMAKE_CURRENT_LIST_DIR}/DecorPaint.h
    ${CMAKE_CURRENT_LIST_DIR}/DecorPaint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IconButton.h
    ${CMAKE_CURRENT_LIST_DIR}/IconButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GradBox.h
    ${CMAKE_CURRENT_LIST_DIR}/GradBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BoxLabel.h
    ${CMAKE_CURRENT_LIST_DIR}/BoxLabel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BoxCaption.h
    ${CMAKE_CURRENT_LIST_DIR}/BoxCaption.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GradPan.h
    ${CMAKE_CURRENT_LIST_DIR}/GradPan.cpp
    ${CMAKE_CURRENT_LIST_DIR}/XCheckBox.h
    ${CMAKE_CURRENT_LIST_DIR}/XCheckBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CheckGroupBox.h
    ${CMAKE_CURRENT_LIST_DIR}/CheckGroupBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BorRadio.h
    ${CMAKE_CURRENT_LIST_DIR}/BorRadio.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DsPanel.h
    ${CMAKE_CURRENT_LIST_DIR}/DsPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GradBtn.h
    ${CMAKE_CURRENT_LIST_DIR}/GradBtn.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FolderDialog.h
    ${CMAKE_CURRENT_LIST_DIR}/FolderDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CaptionBand.h
    ${CMAKE_CURRENT_LIST_DIR}/CaptionBand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LiteralCaption.h
)
target_include_directories(kolvat_ctl_decorative PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(kolvat_ctl_decorative PUBLIC Qt6::Widgets kolvat_platform_boxes)
target_link_libraries(kolvat_controls INTERFACE kolvat_ctl_decorative)
