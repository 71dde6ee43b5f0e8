# Run by CPack on its staging directory before it builds a package: Debian packages carry their
# manual pages compressed with gzip.
find_program(GZIP_PROGRAM gzip REQUIRED)
file(GLOB_RECURSE pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man1/*.1"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/share/man/man1/*.1")
foreach(page ${pages})
    execute_process(COMMAND ${GZIP_PROGRAM} -9nf ${page} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "cannot compress ${page}")
    endif()
endforeach()
