# Plays the window under Xvfb (a 1920x1080 screen) five times, and checks that it
# opens where, at the size, and as full screen as the last launch left it.
# -DBOULEVARD=exe -DDIR=scratch folder
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
set(place_file ${DIR}/state/boulevard/window.json)

# One launch: STEPS are autoplay lines before the shot at 2 s and the close.
function(launch steps)
  file(WRITE ${DIR}/input "${steps}2.0 shot ${DIR}/shot.png\n2.5 close\n")
  execute_process(
    COMMAND xvfb-run -a -s "-screen 0 1920x1080x24"
            ${CMAKE_COMMAND} -E env XDG_STATE_HOME=${DIR}/state SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
            ${BOULEVARD} play --prefs ${DIR}/prefs.sqlite3 --controls ${DIR}/controls.json --autoplay ${DIR}/input
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 90)
  if(NOT status EQUAL 0 OR NOT out MATCHES "progress saved to ")
    message(FATAL_ERROR "play ended with ${status}\n${out}\n${err}")
  endif()
  set(err "${err}" PARENT_SCOPE)
endfunction()

# The shot's size from its PNG header, and the place the launch left, as "WxH x,y,w,h,full".
function(expect what seen_size place)
  file(READ ${DIR}/shot.png header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING ${header} 0 8 w)
  string(SUBSTRING ${header} 8 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  file(READ ${place_file} json)
  foreach(key x y width height full_screen)
    string(JSON ${key} GET "${json}" ${key})
  endforeach()
  set(found "${w}x${h} ${x},${y},${width},${height},${full_screen}")
  if(NOT found STREQUAL "${seen_size} ${place}")
    message(FATAL_ERROR "${what}: expected ${seen_size} ${place}, found ${found}\n${json}")
  endif()
endfunction()

launch("")
expect("a first launch" 1280x720 "320,180,1280,720,OFF")

file(WRITE ${place_file} [[{"x": 100, "y": 60, "width": 800, "height": 450, "full_screen": false}]])
launch("")
expect("a window moved and resized" 800x450 "100,60,800,450,OFF")

launch("1.0 key f11 down\n1.1 key f11 up\n")
expect("full screen at its end" 1920x1080 "100,60,800,450,ON")

launch("")
expect("full screen again" 1920x1080 "100,60,800,450,ON")

file(WRITE ${place_file} [[{"x": 5000, "y": 60, "width": 800, "height": 450, "full_screen": false}]])
launch("")
expect("a place on a screen that is gone" 800x450 "560,315,800,450,OFF")

file(WRITE ${place_file} [[{"x": 5000, "y": 60]])
launch("")
expect("a broken file" 1280x720 "320,180,1280,720,OFF")
if(NOT err MATCHES "warning: [^\n]*window.json: not valid JSON[^\n]*the window opens at its first size\n")
  message(FATAL_ERROR "a broken file is not named in one warning line:\n${err}")
endif()
