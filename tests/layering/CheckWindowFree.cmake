# Checks that a window-free library stays free of windows. Run by CTest as
#   cmake -DSOURCE_ROOT=... -DWIDGETS_INCLUDE_DIR=... -DSOURCES=a.cpp|b.h
#         -DLINKED=lib1|lib2 -DFORBIDDEN_LIBS=Qt6::Widgets|... -P CheckWindowFree.cmake
# (lists separated by "|", which survive the test command line whole)
#
# Every project file the sources include, directly or through other project
# headers, is read; none may include a Qt Widgets header (<QtWidgets/...>, or
# any header name Qt Widgets installs: <QWidget>, <QDialog>, <QApplication>
# ...). LINKED, the libraries the target links with all that they link in
# turn, must hold none of FORBIDDEN_LIBS. Every finding is listed; any
# finding fails the test.
cmake_minimum_required(VERSION 3.25)

foreach(var SOURCE_ROOT WIDGETS_INCLUDE_DIR SOURCES)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "CheckWindowFree: ${var} not given")
    endif()
endforeach()

foreach(var SOURCES LINKED FORBIDDEN_LIBS)
    string(REPLACE "|" ";" ${var} "${${var}}")
endforeach()

# The header names of Qt Widgets.
file(GLOB widget_headers RELATIVE ${WIDGETS_INCLUDE_DIR} ${WIDGETS_INCLUDE_DIR}/*)
if(NOT widget_headers)
    message(FATAL_ERROR "CheckWindowFree: no Qt Widgets headers in ${WIDGETS_INCLUDE_DIR}")
endif()
list(FILTER widget_headers EXCLUDE REGEX "^(qtwidgets-config|qtwidgetsexports|qtwidgetsglobal|qtwidgetsversion)")
set(widget_header_set ";${widget_headers};")

set(findings "")
set(queue ${SOURCES})
set(seen "")
while(queue)
    list(POP_FRONT queue file)
    if(file IN_LIST seen)
        continue()
    endif()
    list(APPEND seen ${file})
    if(NOT EXISTS ${file})
        list(APPEND findings "${file}: missing")
        continue()
    endif()
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" header "${line}")
        string(FIND "${widget_header_set}" ";${header};" at)
        if(header MATCHES "^QtWidgets(/|$)" OR NOT at EQUAL -1)
            file(RELATIVE_PATH shown ${SOURCE_ROOT} ${file})
            list(APPEND findings "${shown} includes the window header <${header}>")
        elseif(EXISTS ${SOURCE_ROOT}/${header} AND NOT IS_DIRECTORY ${SOURCE_ROOT}/${header})
            list(APPEND queue ${SOURCE_ROOT}/${header})
        endif()
    endforeach()
endwhile()

foreach(lib IN LISTS LINKED)
    if(lib IN_LIST FORBIDDEN_LIBS)
        list(APPEND findings "links ${lib}")
    endif()
endforeach()

if(findings)
    list(JOIN findings "\n  " text)
    message(FATAL_ERROR "A window-free library uses windows:\n  ${text}")
endif()
list(LENGTH seen count)
message(STATUS "window-free: ${count} files checked")
