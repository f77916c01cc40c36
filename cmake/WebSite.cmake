# The page: the program linked for the browser, its data (the fonts) and the static files of web/site, all
# in ${CMAKE_BINARY_DIR}/site, the folder that is served.
set(site ${CMAKE_BINARY_DIR}/site)
set(web ${PROJECT_SOURCE_DIR}/web)
set_target_properties(checkpoint PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX .js)
set(fonts /usr/share/fonts/truetype/dejavu)
target_link_options(
  checkpoint PRIVATE
  -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sENVIRONMENT=web
  # SDL's audio calls these JavaScript helpers; the page calls the exported functions (web/pre.js).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-functions.json
  -sEXPORTED_FUNCTIONS=@${web}/exported-functions.json
  "SHELL:--pre-js ${web}/pre.js"
  # The fonts, where the program looks for them.
  "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf"
  "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf")
set_property(TARGET checkpoint APPEND PROPERTY LINK_DEPENDS ${web}/pre.js)

# The static files, the icons and the service worker that lists them all, after every build.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_target(web_site ALL COMMAND ${Python3_EXECUTABLE} ${web}/site.py ${web}/site ${site}
                  DEPENDS checkpoint VERBATIM)
