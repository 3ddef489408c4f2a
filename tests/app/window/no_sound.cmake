# Plays the window under Xvfb with ALSA made to find no device, even on a machine
# with a sound card: the game plays silently, and stderr holds one warning about it
# and nothing from the sound library itself; every other line is the game's info.
# -DBOULEVARD=exe -DINPUT=script -DPREFS=file
file(REMOVE ${PREFS})
execute_process(
  COMMAND xvfb-run -a -s "-screen 0 1280x720x24"
          ${CMAKE_COMMAND} -E env XDG_STATE_HOME=${PREFS}.state SDL_AUDIODRIVER=alsa AUDIODEV=boulevard-no-such-device ASAN_OPTIONS=detect_leaks=0
          ${BOULEVARD} play --prefs ${PREFS} --autoplay ${INPUT} --controls ${PREFS}.controls.json
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 90)
if(NOT status EQUAL 0 OR NOT out MATCHES "progress saved to ")
  message(FATAL_ERROR "play ended with ${status}\n${out}\n${err}")
endif()
string(REGEX REPLACE "\n$" "" trimmed "${err}")
string(REPLACE "\n" ";" lines "${trimmed}")
set(others)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^info: ")
    list(APPEND others "${line}")
  endif()
endforeach()
list(LENGTH others count)
if(NOT count EQUAL 1 OR NOT others MATCHES "^warning: no sound: ")
  message(FATAL_ERROR "expected one warning line about the sound, found ${count} lines besides info:\n${err}")
endif()
