# Installs the build into a fresh prefix and checks that the first password store is there,
# readable by its owner only, and that a second install leaves an existing store alone, saying how
# to get the first password back when the store it keeps cannot be read.
# cmake -DBUILD=<build dir> -DPREFIX=<scratch prefix> -P check_store_mode.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "install failed")
endif()
set(store "${PREFIX}/unins000.dll")
execute_process(COMMAND stat -c %a "${store}" OUTPUT_VARIABLE mode OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT mode STREQUAL "600")
    message(FATAL_ERROR "unins000.dll installed with mode '${mode}', not 600")
endif()
foreach(content "[Accesso]\nValore=EE3A47DF1D6AE6E6\n" "[Accesso]\nValore=XY\n")
    file(WRITE "${store}" "${content}")
    execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                    OUTPUT_QUIET ERROR_VARIABLE said)
    file(READ "${store}" kept)
    if(NOT kept STREQUAL content)
        message(FATAL_ERROR "a second install replaced the password store")
    endif()
    string(REGEX REPLACE "[ \t\r\n]+" " " said "${said}") # CMake wraps its warnings
    string(FIND "${said}" "remove it and install again" warned)
    if(content MATCHES "XY" AND warned EQUAL -1)
        message(FATAL_ERROR "an unreadable store was kept without a word: ${said}")
    elseif(NOT content MATCHES "XY" AND NOT warned EQUAL -1)
        message(FATAL_ERROR "a readable store was reported as unreadable")
    endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
message(STATUS "1 passed, 0 failed")
