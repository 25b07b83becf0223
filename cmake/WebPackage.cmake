# What the web build's executable carries: its file system image and emscripten's options.
#
# The font is cut down to the codepoints FontAtlas bakes (printable ASCII, Latin-1 and the
# symbols of its kSymbols list): the full face is a third of the whole download. Hinting goes too,
# since the atlas is rasterized from outlines only, so the atlas is the same as from the full face.
set(DRIVEIN_WEB_FONT_CODEPOINTS
    "U+0020-007E,U+00A0-00FF,U+2013,U+2014,U+2018,U+2019,U+201C,U+201D,U+2022,U+2026,U+20AC,"
    "U+2190-2193,U+2212,U+2605,U+2606,U+2713,U+2714,U+2764")
string(JOIN "" DRIVEIN_WEB_FONT_CODEPOINTS ${DRIVEIN_WEB_FONT_CODEPOINTS})
set(DRIVEIN_WEB_FONT_SOURCE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

# drivein_web_package(target): the target's font subset, packed where FontAtlas looks for it
# ("fonts/" under the working folder, which is the root), and the link options of the game.
function(drivein_web_package target)
  find_program(DRIVEIN_PYFTSUBSET pyftsubset REQUIRED)
  set(font ${CMAKE_CURRENT_BINARY_DIR}/fonts/DejaVuSans-Bold.ttf)
  add_custom_command(
    OUTPUT ${font}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/fonts
    COMMAND ${DRIVEIN_PYFTSUBSET} ${DRIVEIN_WEB_FONT_SOURCE} --output-file=${font}
            --unicodes=${DRIVEIN_WEB_FONT_CODEPOINTS} --no-hinting --layout-features=
    DEPENDS ${DRIVEIN_WEB_FONT_SOURCE}
    COMMENT "Cutting the font down to the glyphs the game draws")
  add_custom_target(${target}_font DEPENDS ${font})
  add_dependencies(${target} ${target}_font)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${font})
  # The page and the module sit side by side at the top of the build folder, which is served.
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  # The saves live in the data dir (HOME is /home/web_user), which the page mounts on IndexedDB
  # (-lidbfs.js) before main runs.
  # Returning from main ends the run (the command line under node); the page's frame loop keeps
  # the runtime alive in the browser.
  target_link_options(${target} PRIVATE
    --embed-file ${font}@/fonts/DejaVuSans-Bold.ttf
    -lidbfs.js -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1)
endfunction()
