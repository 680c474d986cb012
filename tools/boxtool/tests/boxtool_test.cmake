# Runs boxtool as a user would, on files made here, and checks what it prints
# and its exit codes.
#   cmake -DBOXTOOL=<exe> -DWORK_DIR=<folder> -DCASES=crc|usage [-DEMULATOR=wine] -P boxtool_test.cmake

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/sub folder")
set(failures 0)

# Runs boxtool with the arguments after RC, STDOUT and STDERR and checks its exit
# code and that each stream matches its regular expression.
function(expect_run)
  cmake_parse_arguments(PARSE_ARGV 0 RUN "" "RC;STDOUT;STDERR" "ARGS")
  execute_process(COMMAND ${EMULATOR} "${BOXTOOL}" ${RUN_ARGS}
                  WORKING_DIRECTORY "${WORK_DIR}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  # Windows writes its line ends as CR LF.
  string(REPLACE "\r\n" "\n" out "${out}")
  string(REPLACE "\r\n" "\n" err "${err}")
  set(problems "")
  if(NOT rc STREQUAL RUN_RC)
    string(APPEND problems "  exit code ${rc}, expected ${RUN_RC}\n")
  endif()
  if(NOT out MATCHES "${RUN_STDOUT}")
    string(APPEND problems "  stdout does not match ${RUN_STDOUT}\n")
  endif()
  if(NOT err MATCHES "${RUN_STDERR}")
    string(APPEND problems "  stderr does not match ${RUN_STDERR}\n")
  endif()
  if(problems)
    message(SEND_ERROR "boxtool ${RUN_ARGS}:\n${problems}--- stdout:\n${out}--- stderr:\n${err}---")
  endif()
endfunction()

if(CASES STREQUAL "crc")
  file(WRITE "${WORK_DIR}/digits.txt" "123456789")
  file(WRITE "${WORK_DIR}/empty" "")
  file(WRITE "${WORK_DIR}/sub folder/fox.txt" "The quick brown fox jumps over the lazy dog")

  # Published check values of the standard CRC-32.
  expect_run(ARGS crc digits.txt empty "sub folder/fox.txt" RC 0
             STDOUT "^cbf43926  digits.txt\n00000000  empty\n414fa339  sub folder/fox.txt\n$"
             STDERR "^[^b]*$")
  # A missing file and a folder are named on stderr; the files around them still print.
  expect_run(ARGS crc missing.txt digits.txt "sub folder" empty RC 1
             STDOUT "^cbf43926  digits.txt\n00000000  empty\n$"
             STDERR "\"missing.txt\".*\"sub folder\"")
elseif(CASES STREQUAL "usage")
  foreach(help "-h" "--help" "help")
    expect_run(ARGS ${help} RC 0 STDOUT "^Usage: boxtool COMMAND.*\n  crc " STDERR "^[^b]*$")
  endforeach()
  expect_run(ARGS crc -h RC 0 STDOUT "^Usage: boxtool crc FILE\\.\\.\\." STDERR "^[^b]*$")
  expect_run(ARGS help crc RC 0 STDOUT "^Usage: boxtool crc FILE\\.\\.\\." STDERR "^[^b]*$")
  expect_run(RC 2 STDOUT "^$" STDERR "no command.*Usage: boxtool COMMAND")
  expect_run(ARGS frobnicate digits.txt RC 2 STDOUT "^$" STDERR "\"frobnicate\".*Usage: boxtool COMMAND")
  expect_run(ARGS crc RC 2 STDOUT "^$" STDERR "Usage: boxtool crc FILE")
elseif(CASES STREQUAL "extract")
  include(${CMAKE_CURRENT_LIST_DIR}/extract_cases.cmake)
else()
  message(FATAL_ERROR "CASES must be crc or usage, not '${CASES}'")
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
