# Installs the game into a throwaway prefix, moves the prefix, and plays 60
# frames of the installed program from an unrelated working directory; then
# takes its assets away and expects a clear refusal.
# Inputs: BUILD_DIR, WORK_DIR, BINDIR, ASSETS_FROM_PROGRAM.

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/elsewhere)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix --component game
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
file(RENAME ${WORK_DIR}/prefix ${WORK_DIR}/moved)
set(program ${WORK_DIR}/moved/${BINDIR}/nembrix)

# The developer tools are installed beside the game.
execute_process(COMMAND ${WORK_DIR}/moved/${BINDIR}/nembrix-tools --help RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed nembrix-tools does not run (${rc})")
endif()

function(run_installed out_rc out_output)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=NEMBRIX_ASSETS --unset=NEMBRIX_ASSETS_ROOT
      ${program} --headless --frames 60 --data-dir ${WORK_DIR}/data --screenshot ${WORK_DIR}/board.png
    WORKING_DIRECTORY ${WORK_DIR}/elsewhere RESULT_VARIABLE rc OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out_rc} ${rc} PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

run_installed(rc output)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK_DIR}/board.png)
  message(FATAL_ERROR "the installed program failed (${rc}):\n${output}")
endif()
if(output MATCHES "No level could be loaded|cannot find")
  message(FATAL_ERROR "the installed program did not find its level:\n${output}")
endif()

cmake_path(ABSOLUTE_PATH ASSETS_FROM_PROGRAM BASE_DIRECTORY ${WORK_DIR}/moved/${BINDIR} NORMALIZE
  OUTPUT_VARIABLE assets)
file(REMOVE_RECURSE ${assets})
run_installed(rc output)
if(rc EQUAL 0 OR NOT output MATCHES "cannot find the game's assets")
  message(FATAL_ERROR "without assets the installed program should refuse to start (${rc}):\n${output}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
