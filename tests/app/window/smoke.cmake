# Plays the window under Xvfb with scripted input, then checks that it closed
# cleanly and committed what the player changed.
# -DBOULEVARD=exe -DINPUT=script -DAFTER=scenario -DPREFS=file
# SDL_AUDIODRIVER: the sound is mixed with no audio device. ASAN_OPTIONS (for the
# sanitizer build): the X11 GL driver and D-Bus are unloaded at exit with blocks of
# their own that the leak checker reports but cannot name; the game's own objects are
# checked by the off-screen window tests.
file(REMOVE ${PREFS})
set(state ${PREFS}.state)
file(REMOVE_RECURSE ${state})
execute_process(
  COMMAND xvfb-run -a -s "-screen 0 1280x720x24"
          ${CMAKE_COMMAND} -E env XDG_STATE_HOME=${PREFS}.state SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
          ${BOULEVARD} play --prefs ${PREFS} --autoplay ${INPUT} --controls ${PREFS}.controls.json
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 90)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "play ended with ${status}\n${out}\n${err}")
endif()
if(NOT out MATCHES "progress saved to ")
  message(FATAL_ERROR "play did not open its window:\n${out}\n${err}")
endif()
execute_process(COMMAND ${BOULEVARD} run --quiet --prefs ${PREFS} ${AFTER}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the saved progress is not what the player left:\n${out}\n${err}")
endif()
if(NOT EXISTS ${state}/boulevard/last-game.scn)
  message(FATAL_ERROR "play kept no recording of the game in ${state}/boulevard/last-game.scn")
endif()
