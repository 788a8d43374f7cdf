# Installs the build into a fresh prefix and checks that the first password store is there,
# readable by its owner only, and that a second install leaves an existing store alone.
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
file(WRITE "${store}" "kept by the user")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}" OUTPUT_QUIET)
file(READ "${store}" kept)
if(NOT kept STREQUAL "kept by the user")
    message(FATAL_ERROR "a second install replaced the password store")
endif()
file(REMOVE_RECURSE "${PREFIX}")
message(STATUS "1 passed, 0 failed")
