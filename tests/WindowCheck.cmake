# The game in a real window on a virtual X display: a new player's start reaches the login screen,
# and the window's picture is a drawn screen, not an empty one.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/data)
# The window backend, not SDL's dummy driver the other tests run with.
unset(ENV{SDL_VIDEODRIVER})
set(ENV{SDL_AUDIODRIVER} dummy)
set(shot ${WORK_DIR}/window-login.png)
execute_process(COMMAND xvfb-run -a -s "-screen 0 1280x720x24 -noreset" ${RAID_EXE} --window 1280x640 --frames 120
                        --seed 21 --screenshot ${shot} --data-dir ${WORK_DIR}/data
                RESULT_VARIABLE rc ERROR_VARIABLE log TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "raid in a window exited with ${rc}:\n${log}")
endif()
if(log MATCHES "\\[ERROR\\]")
  message(FATAL_ERROR "raid in a window logged errors:\n${log}")
endif()
if(NOT log MATCHES "登录界面已显示")
  message(FATAL_ERROR "the login screen was never shown:\n${log}")
endif()
if(NOT EXISTS ${shot})
  message(FATAL_ERROR "no screenshot of the window:\n${log}")
endif()
# Blank means one colour (or nearly): a window that never drew.
execute_process(COMMAND /usr/bin/python3 -c
  "import sys; from PIL import Image; im = Image.open(sys.argv[1]).convert('RGB'); \
n = len(im.getcolors(1 << 24) or []); print(im.size, n); sys.exit(0 if im.size == (1280, 640) and n >= 16 else 1)"
  ${shot} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the window's screenshot is blank or the wrong size: ${out}")
endif()
message(STATUS "window screenshot ${shot}: ${out}")
