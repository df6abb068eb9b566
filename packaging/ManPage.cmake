# Writes the manual page of the command-line tool from its own --help texts,
# so that the page and the program never say different things.
#   cmake -DTOOL=<kolvat> -DOUT=<kolvat.1> -DVERSION=<v> -DSUMMARY=<text> -P ManPage.cmake
# The main --help lists the commands ("Commands:", then one "  NAME ..." line
# each); every command's own --help becomes a subsection.

function(help_of out)
    execute_process(COMMAND ${TOOL} ${ARGN} --help
        OUTPUT_VARIABLE text RESULT_VARIABLE status ERROR_VARIABLE err)
    if(NOT status EQUAL 0 OR text STREQUAL "")
        message(FATAL_ERROR "${TOOL} ${ARGN} --help failed (${status}): ${err}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Text as roff: backslashes and minus signs escaped, a line that starts with
# a control character defused, each line kept as it is (no filling).
function(roff_lines out text)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    string(REGEX REPLACE "\n+$" "" text "${text}")
    string(REPLACE ";" "\\;" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(result "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^[.']")
            set(line "\\&${line}")
        endif()
        if(line STREQUAL "")
            string(APPEND result ".sp\n")
        else()
            string(APPEND result "${line}\n")
        endif()
    endforeach()
    string(REPLACE "\\;" ";" result "${result}")
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

help_of(main)

# The synopsis is the usage line; the rest is the description.
string(REGEX MATCH "^Usage: ([^\n]*)\n" usage_line "${main}")
if(NOT usage_line)
    message(FATAL_ERROR "${TOOL} --help has no usage line")
endif()
set(synopsis "${CMAKE_MATCH_1}")
string(LENGTH "${usage_line}" skip)
string(SUBSTRING "${main}" ${skip} -1 description)
string(REGEX REPLACE "^\n+" "" description "${description}")

# Command names: the lines of two blanks and a lower-case word after "Commands:".
string(FIND "${main}" "Commands:\n" at)
string(SUBSTRING "${main}" ${at} -1 command_part)
string(REGEX MATCHALL "\n  [a-z]+ " command_lines "${command_part}")
set(commands "")
foreach(line IN LISTS command_lines)
    string(STRIP "${line}" name)
    list(APPEND commands ${name})
endforeach()
if(NOT commands)
    message(FATAL_ERROR "${TOOL} --help lists no commands")
endif()

string(TOUPPER "${NAME}" upper)
roff_lines(synopsis_roff "${synopsis}")
roff_lines(description_roff "${description}")
set(page ".\\\" Generated from '${NAME} --help' at build time; edit the program's help texts, not this file.\n")
string(APPEND page ".TH ${upper} 1 \"\" \"${NAME} ${VERSION}\" \"User Commands\"\n")
string(APPEND page ".SH NAME\n${NAME} \\- ${SUMMARY}\n")
string(APPEND page ".SH SYNOPSIS\n.nf\n${synopsis_roff}.fi\n")
string(APPEND page ".SH DESCRIPTION\n.nf\n${description_roff}.fi\n")
string(APPEND page ".SH COMMANDS\n")
foreach(command IN LISTS commands)
    help_of(text ${command})
    roff_lines(text_roff "${text}")
    string(APPEND page ".SS ${command}\n.nf\n${text_roff}.fi\n")
endforeach()
file(WRITE ${OUT} "${page}")
