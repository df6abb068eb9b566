# Tests of the decorative controls, driven through real mouse and key events.
foreach(unit IconButton GradBox BoxLabel GradPan CheckGroupBox BorRadio DsPanel GradBtn FolderDialog)
    string(TOLOWER ${unit} lower)
    kolvat_add_qtest(ctl_decor_${lower}_test
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/${unit}Test.cpp
        LIBS kolvat_ctl_decorative)
endforeach()

# The gallery picture: every control drawn in one window, written as
# controls-gallery.png to the test output folder.
kolvat_add_qtest(ctl_decor_gallery_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ControlsGalleryTest.cpp
    LIBS kolvat_controls_gallery)
