# Writes the vornalix-cli manual page: the options and every command's text come from the tool's
# own --help, the rest (exit codes, files, environment) from the template.
#   cmake -DCLI=… -DTEMPLATE=… -DOUTPUT=… -DVERSION=… -DDATE=… -P cli_manual.cmake

# Text shown as typed: a backslash would start an escape and a leading dot or quote a request.
function(roff_verbatim text out)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(run_cli out)
    execute_process(COMMAND ${CLI} ${ARGN} OUTPUT_VARIABLE text RESULT_VARIABLE code
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "vornalix-cli ${ARGN} answered ${code}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

run_cli(help --help)
string(REGEX MATCH "\nOptions:\n(.*)\n\nArguments:" options_block "${help}")
if(NOT options_block)
    message(FATAL_ERROR "vornalix-cli --help lists no options")
endif()
roff_verbatim("${CMAKE_MATCH_1}" OPTIONS)

string(REGEX MATCH "\nCommands:\n(.*)\n\n" commands_block "${help}")
string(REGEX MATCHALL "(^|\n)  [a-z][a-z-]*" names "${CMAKE_MATCH_1}")
if(NOT names)
    message(FATAL_ERROR "vornalix-cli --help lists no commands")
endif()
set(COMMANDS "")
foreach(name IN LISTS names)
    string(STRIP "${name}" name)
    run_cli(details ${name} --help)
    # The global options are described once, above.
    string(REPLACE "Usage: vornalix-cli [--data-dir DIR] [--config FILE] " "vornalix-cli " details "${details}")
    roff_verbatim("${details}" details)
    string(APPEND COMMANDS ".SS ${name}\n.nf\n${details}\n.fi\n")
endforeach()
string(STRIP "${COMMANDS}" COMMANDS)

configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
