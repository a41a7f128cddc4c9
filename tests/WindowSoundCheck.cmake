# The game's sound in a real window on a virtual X display. Through SDL's disk driver (a sound device
# that writes what it plays to a file) a returning player's main menu is heard: the music reaches the
# device. With no sound driver named, a machine without a sound card runs silent, and the sound
# libraries' complaints stay off the terminal.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/data)
file(WRITE ${WORK_DIR}/data/prefs.json "{\"isDoneNewHandTutor\": 1}\n")
file(WRITE ${WORK_DIR}/menu.script "frames 3\nclick MainCanvas/LoginPanel/Box/LocalLoginBtn\nseconds 2\nquit\n")
unset(ENV{SDL_VIDEODRIVER})
set(ENV{SDL_AUDIODRIVER} disk)
set(ENV{SDL_DISKAUDIOFILE} ${WORK_DIR}/heard.raw)
execute_process(COMMAND xvfb-run -a -s "-screen 0 1280x720x24 -noreset" ${RAID_EXE} --window 1280x640 --seed 21
                        --script ${WORK_DIR}/menu.script --data-dir ${WORK_DIR}/data
                RESULT_VARIABLE rc ERROR_VARIABLE log TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "raid in a window exited with ${rc}:\n${log}")
endif()
if(NOT log MATCHES "audio device: mixer")
  message(FATAL_ERROR "the sound device did not open:\n${log}")
endif()
# 16-bit samples; silence is all zero. The menu music plays at half volume, far above a few stray bits.
execute_process(COMMAND /usr/bin/python3 -c
  "import sys, array; a = array.array('h'); a.frombytes(open(sys.argv[1], 'rb').read()[:2000000] or b'00'); \
peak = max(abs(v) for v in a); print(len(a), peak); sys.exit(0 if len(a) > 44100 and peak > 1000 else 1)"
  ${WORK_DIR}/heard.raw RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the device heard no music (samples, peak: ${out}${err}):\n${log}")
endif()
message(STATUS "heard on the disk device (samples, peak): ${out}")

unset(ENV{SDL_AUDIODRIVER})
unset(ENV{SDL_DISKAUDIOFILE})
execute_process(COMMAND xvfb-run -a -s "-screen 0 1280x720x24 -noreset" ${RAID_EXE} --window 1280x640 --frames 30
                        --data-dir ${WORK_DIR}/data
                RESULT_VARIABLE rc ERROR_VARIABLE log TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "raid in a window without a sound driver named exited with ${rc}:\n${log}")
endif()
if(log MATCHES "ALSA lib|PulseAudio|pulse" OR log MATCHES "\\[ERROR\\]")
  message(FATAL_ERROR "the sound libraries wrote to the terminal:\n${log}")
endif()
if(NOT log MATCHES "audio device: (mixer|null)")
  message(FATAL_ERROR "no sound device was chosen at start:\n${log}")
endif()
