# Column string grid: parameters and fonts, drawing (checked on rendered
# pixels), and mouse/key input through real events.
foreach(part Params Draw Input)
    kolvat_add_qtest(StrColGrid${part}Test
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/StrColGrid${part}Test.cpp ${CMAKE_CURRENT_LIST_DIR}/StrColGridTestSupport.h
        LIBS kolvat_ctl_strcolgrid)
endforeach()
