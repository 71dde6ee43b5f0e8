# One short run of a fuzz target for ctest: from its seeds, into a corpus of its own emptied
# first (so every run tries the same inputs), its findings kept in FINDINGS.
#   cmake -D FUZZER=... -D OPTIONS=... -D CORPUS=... -D SEEDS=... -D FINDINGS=... -P run_fuzzer.cmake
file(REMOVE_RECURSE ${CORPUS})
file(MAKE_DIRECTORY ${CORPUS} ${FINDINGS})
execute_process(COMMAND ${FUZZER} ${OPTIONS} -artifact_prefix=${FINDINGS}/ ${CORPUS} ${SEEDS}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the fuzzer found an input that breaks its parser; it is kept in ${FINDINGS}, "
        "and ${FUZZER} FILE runs it again")
endif()
