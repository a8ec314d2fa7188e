# Runs corvalt-bench (BENCH) and fails unless it ends well and reports the
# expected SIGNATURE.
execute_process(COMMAND ${BENCH} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "corvalt-bench ended with ${status}")
endif()
if(NOT out MATCHES "\nsignature ${SIGNATURE} moves,")
  message(FATAL_ERROR "expected the signature ${SIGNATURE}")
endif()
