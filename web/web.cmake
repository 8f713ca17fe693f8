# web/web.cmake: the web page (site/), and the game and the tests as node programs for CTest
#
# Included by CMakeLists.txt when building with web/toolchain.cmake. The page's files share
# the objects of the node programs; only their links differ.

# Under node the game and the tests read and write the machine's own files.
foreach(target marivelle marivelle_tests)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
endforeach()

set(site ${CMAKE_BINARY_DIR}/site)
set(fonts ${CMAKE_BINARY_DIR}/fonts)
find_program(SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(LIBDEFLATE_GZIP libdeflate-gzip REQUIRED)

# The fonts cut to the characters the game's own files hold (the first load, regular only:
# bold is emboldened regular until later/ arrives), and to those plus GB2312's (later/, fetched
# when a player's text needs them, and the real bold).
file(GLOB_RECURSE GAME_TEXT CONFIGURE_DEPENDS resources/*.json resources/*.txt resources/*.csv
     game/*.cpp game/*.h sdk/*.cpp engine/*.cpp)
add_custom_command(
  OUTPUT ${fonts}/regular.otf ${fonts}/emoji.ttf ${fonts}/first-chars.txt ${fonts}/later/regular.otf
         ${fonts}/later/bold.otf
  COMMAND ${SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/web/subset_fonts.py ${CMAKE_SOURCE_DIR} ${fonts} ${fonts}/later
  DEPENDS ${CMAKE_SOURCE_DIR}/web/subset_fonts.py ${GAME_TEXT}
  COMMENT "Cutting the fonts to the game's characters")
add_custom_target(web_fonts DEPENDS ${fonts}/regular.otf ${fonts}/later/regular.otf)

# The page has no SQLite: it links the engine's objects but the SQLite store, and answers for
# that store with the browser's (web/page_store.cpp). The node programs keep SQLite. The probes
# the browser tests ask the page (engine/app/page_probes.cpp) go only into the test page.
add_library(engine_page STATIC $<FILTER:$<TARGET_OBJECTS:engine>,EXCLUDE,sqlite_settings|page_probes>)
set_target_properties(engine_page PROPERTIES LINKER_LANGUAGE CXX)
add_dependencies(engine_page engine)
set(page_probes $<FILTER:$<TARGET_OBJECTS:engine>,INCLUDE,page_probes>)

# The player's page and the test page are compiled once; only their links differ.
add_library(page_main OBJECT game/main.cpp web/page_store.cpp)
target_link_libraries(page_main PRIVATE game)

set(page_scripts one_tab.js page.js storage.js)
list(TRANSFORM page_scripts PREPEND ${CMAKE_SOURCE_DIR}/web/)
# The resources keep their build path, which the engine was compiled to look in. The first
# sound needs the audio context resumed by a gesture, which the two library functions in
# library_funcs.json do (a file, as their names start with the '$' CMake would escape). The
# scripts come in the order they rely on each other: one tab plays, the page, then its saves.
list(TRANSFORM page_scripts PREPEND "SHELL:--pre-js " OUTPUT_VARIABLE pre_js)

# A page TARGET linked into SITE_DIR (index.html and what it fetches) from the game's objects
# and any further objects given, then finished as a site.
function(add_web_page target site_dir)
  add_executable(${target} $<TARGET_OBJECTS:page_main> ${ARGN})
  # Every engine symbol is defined by engine_page, so the engine and SQLite archives that come
  # along as the game's dependencies contribute nothing.
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive game sdk engine_page -Wl,--no-whole-archive)
  add_dependencies(${target} web_fonts engine)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${site_dir})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               ${CMAKE_SOURCE_DIR}/web/shell.html ${page_scripts} ${fonts}/regular.otf ${fonts}/emoji.ttf
               ${fonts}/first-chars.txt ${fonts}/later/bold.otf ${CMAKE_SOURCE_DIR}/web/finish_site.py
               ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/web/manifest.json ${CMAKE_SOURCE_DIR}/web/icon.svg
               ${GAME_TEXT})
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sMIN_WEBGL_VERSION=1 -sMINIFY_HTML=0 -Oz
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json
    "-sEXPORTED_RUNTIME_METHODS=[FS,ccall,addRunDependency,removeRunDependency]"
    "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
    ${pre_js}
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/resources@${CMAKE_SOURCE_DIR}/resources"
    "SHELL:--preload-file ${fonts}/regular.otf@/fonts/regular.otf"
    "SHELL:--preload-file ${fonts}/emoji.ttf@/fonts/emoji.ttf")
  # Hashed names, the manifest, the service worker, the icons and the gzip copies.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/web/finish_site.py ${site_dir} ${fonts} ${CMAKE_SOURCE_DIR}/web
    VERBATIM)
endfunction()

# The player's page (site/), and the same page with the probes for the browser tests and the
# page's benchmark (site-test/).
add_web_page(marivelle_web ${site})
add_web_page(marivelle_web_test ${CMAKE_BINARY_DIR}/site-test ${page_probes})
