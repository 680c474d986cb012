# boxtool extract, as boxtool_test.cmake runs it (CASES=extract): packages are
# made with boxtool pack from folders written here.

file(WRITE "${WORK_DIR}/src/Readme.txt" "new readme\n")
file(WRITE "${WORK_DIR}/src/Data/Maps/Harbour.map" "harbour\n")
file(WRITE "${WORK_DIR}/src/Data/Text/Empty.txt" "")
expect_run(ARGS pack src -o patch.box RC 0 STDERR "^[^b]*$")

# Into a folder that does not exist yet, then again over the files it wrote.
foreach(round "new" "over existing files")
  expect_run(ARGS extract patch.box "out/game" RC 0
             STDOUT "^6 entries of \"patch.box\" written below \"out/game\"\n$" STDERR "^$")
  foreach(file Readme.txt Data/Maps/Harbour.map Data/Text/Empty.txt)
    file(READ "${WORK_DIR}/src/${file}" expected)
    file(READ "${WORK_DIR}/out/game/${file}" actual)
    if(NOT actual STREQUAL expected)
      message(SEND_ERROR "extract (${round}): out/game/${file} holds '${actual}', not '${expected}'")
    endif()
  endforeach()
endforeach()
# out/game holds the package's three files and nothing else.
function(expect_only_the_three_files after)
  file(GLOB_RECURSE held RELATIVE "${WORK_DIR}/out/game" "${WORK_DIR}/out/game/*")
  list(LENGTH held count)
  if(NOT count EQUAL 3)
    message(SEND_ERROR "${after} left more than the three files: ${held}")
  endif()
endfunction()
expect_only_the_three_files("extract")

# A file where the package wants a folder: the entry is named and the folder
# keeps exactly what it held.
file(WRITE "${WORK_DIR}/blocked/Readme.txt" "old readme\n")
file(WRITE "${WORK_DIR}/blocked/Data" "a file, not a folder")
expect_run(ARGS extract patch.box blocked RC 1 STDOUT "^$"
           STDERR "cannot write the entry \"Data\\\\Maps\\\\Harbour.map\" of \"patch.box\"; \"blocked\" is left as it was")
file(READ "${WORK_DIR}/blocked/Readme.txt" readme)
file(GLOB_RECURSE blocked RELATIVE "${WORK_DIR}/blocked" "${WORK_DIR}/blocked/*")
if(NOT readme STREQUAL "old readme\n" OR NOT blocked STREQUAL "Data;Readme.txt")
  message(SEND_ERROR "a failed extract changed the folder: ${blocked}, Readme.txt '${readme}'")
endif()

# An install record cut short before the first change (here: never written at
# all) is recovered by removing it; the folder keeps everything else.
file(WRITE "${WORK_DIR}/out/game/QuellmarPatch.qprecord" "QPREC")
expect_run(ARGS recover "out/game" RC 0
           STDOUT "^\"out/game\": an interrupted installation was undone; the folder is as it was before it\n$" STDERR "^$")
expect_run(ARGS recover "out/game" RC 0 STDOUT "^\"out/game\": no interrupted installation, nothing to do\n$" STDERR "^$")
expect_only_the_three_files("recover")
# extract recovers first, then writes.
file(WRITE "${WORK_DIR}/out/game/QuellmarPatch.qprecord" "")
expect_run(ARGS extract patch.box "out/game" RC 0
           STDOUT "^\"out/game\": an interrupted installation was undone.*\n6 entries of \"patch.box\" written" STDERR "^$")
expect_run(ARGS recover RC 2 STDOUT "^$" STDERR "Usage: boxtool recover FOLDER")
expect_run(ARGS recover -h RC 0 STDOUT "^Usage: boxtool recover FOLDER\n" STDERR "^$")

expect_run(ARGS extract missing.box out2 RC 1 STDOUT "^$" STDERR "cannot open the package \"missing.box\"")
expect_run(ARGS extract patch.box RC 2 STDOUT "^$" STDERR "Usage: boxtool extract PACKAGE FOLDER")
expect_run(ARGS extract -h RC 0 STDOUT "^Usage: boxtool extract PACKAGE FOLDER\n" STDERR "^$")

# A name that could name a device is refused before anything is written. Such
# a file can be made only on POSIX, so this runs natively.
if(NOT EMULATOR)
  file(WRITE "${WORK_DIR}/devices/aux.txt" "x")
  file(WRITE "${WORK_DIR}/devices/a fine name.txt" "x")
  expect_run(ARGS pack devices -o devices.box RC 0 STDERR "^[^b]*$")
  expect_run(ARGS extract devices.box out3 RC 1 STDOUT "^$"
             STDERR "\"devices.box\" holds the entry \"aux.txt\".*nothing was written")
  if(EXISTS "${WORK_DIR}/out3")
    message(SEND_ERROR "a refused package still made its folder")
  endif()
endif()
