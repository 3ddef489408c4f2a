# A game played in the window under Xvfb with scripted input, recorded, then replayed
# headless: every final expectation of the recording holds, and two replays print the
# same to the digit.
# -DBOULEVARD=exe -DINPUT=input -DWORK=folder
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(recording ${WORK}/game.scn)
execute_process(
  COMMAND xvfb-run -a -s "-screen 0 1280x720x24"
          ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 XDG_STATE_HOME=${WORK}/state
          XDG_CONFIG_HOME=${WORK}/config
          ${BOULEVARD} play --prefs ${WORK}/prefs.sqlite3 --record ${recording} --autoplay ${INPUT}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 180)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "play ended with ${status}\n${out}\n${err}")
endif()
file(READ ${recording} text)
# What the player did must be in it, or the replay proves little.
foreach(line "ads close" "ads watch" "key up down" "expect scene \"final\"" "expect pref Car2 int 1"
             "expect near VehicleKit.player_vehicle " "# end of the recording")
  string(FIND "${text}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the recording has no \"${line}\":\n${text}")
  endif()
endforeach()

# Replayed twice, with what it ends on printed: the same, line for line.
string(REGEX REPLACE "# The game ended here.*$" "show\ndump prefs\n" tail_less "${text}")
string(REGEX REPLACE "^[^\n]*\n" "" plain "${tail_less}")
# Where the player let go of the throttle, the car had passed the first check-point.
string(REPLACE "key up up\n" "expect value randomMission.chkPointNo 1\nkey up up\n" plain "${plain}")
file(WRITE ${WORK}/printed.scn "${plain}")
foreach(round 1 2)
  execute_process(COMMAND ${BOULEVARD} run --quiet ${recording} ${WORK}/printed.scn
    RESULT_VARIABLE status OUTPUT_VARIABLE printed_${round} ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "replay ${round} of the recording failed:\n${err}")
  endif()
endforeach()
if(NOT printed_1 STREQUAL printed_2)
  message(FATAL_ERROR "two replays ended differently:\n${printed_1}\n---\n${printed_2}")
endif()
