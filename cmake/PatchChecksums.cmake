# The four CRC-32 values that identify the supported game version and the two
# unsupported editions. A patch author sets them from the reference files with
# `boxtool crc`; the defaults are those of the demo game (scripts/make-demo):
# Game/System/Quellmar.exe, Game/System/Quellmar_w2k.exe and the readmes of
# Editions/Budget and Editions/Gold.
set(PATCH_CRC_MAIN_EXE   "0x83B0E025" CACHE STRING "CRC-32 of System\\Quellmar.exe of the supported version")
set(PATCH_CRC_SECOND_EXE "0x40BA1B8A" CACHE STRING "CRC-32 of System\\Quellmar_w2k.exe of the supported version")
set(PATCH_CRC_README_1   "0x809BB77E" CACHE STRING "CRC-32 of Readme.txt of the first unsupported edition")
set(PATCH_CRC_README_2   "0xDF031264" CACHE STRING "CRC-32 of Readme.txt of the second unsupported edition")

foreach(var PATCH_CRC_MAIN_EXE PATCH_CRC_SECOND_EXE PATCH_CRC_README_1 PATCH_CRC_README_2)
  set(value "${${var}}")
  if(NOT value MATCHES "^0[xX][0-9a-fA-F]+$" OR value MATCHES "^0[xX]0*$")
    message(FATAL_ERROR "${var} must be a non-zero hexadecimal CRC-32 such as 0x1A2B3C4D, not '${value}'. "
                        "Print it from the reference file with: boxtool crc FILE")
  endif()
  string(REGEX REPLACE "^0[xX]0*" "" digits "${value}")
  string(LENGTH "${digits}" digitCount)
  if(digitCount GREATER 8)
    message(FATAL_ERROR "${var} = '${value}' does not fit in 32 bits")
  endif()
endforeach()

configure_file(${CMAKE_CURRENT_LIST_DIR}/patch_checksums.h.in
               ${CMAKE_BINARY_DIR}/generated/patch_checksums.h @ONLY)
