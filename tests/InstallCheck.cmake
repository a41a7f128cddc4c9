# Installs into a fresh prefix, then runs the installed program from / headless for a few frames:
# it must find its assets without the source tree and log no error.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${PREFIX} RESULT_VARIABLE rc
                OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed: ${rc}")
endif()
foreach(path bin/raid share/raid/assets/DataConfig)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)
unset(ENV{RAID_ASSETS})
execute_process(COMMAND ${PREFIX}/bin/raid --headless --frames 3 --screenshot ${PREFIX}/shot.png
                        --data-dir ${PREFIX}/data
                WORKING_DIRECTORY / RESULT_VARIABLE rc ERROR_VARIABLE log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "installed raid exited with ${rc}:\n${log}")
endif()
if(log MATCHES "\\[ERROR\\]")
  message(FATAL_ERROR "installed raid logged errors:\n${log}")
endif()
if(NOT EXISTS ${PREFIX}/shot.png)
  message(FATAL_ERROR "installed raid wrote no screenshot:\n${log}")
endif()
file(REMOVE_RECURSE ${PREFIX})
