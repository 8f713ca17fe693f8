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

# The fonts cut to the characters the game's own files hold (the first load, regular only:
# bold is emboldened regular until later/ arrives), and to those plus GB2312's (loaded in the
# background into later/, for what players type, and the real bold).
file(GLOB_RECURSE GAME_TEXT CONFIGURE_DEPENDS resources/*.json resources/*.txt resources/*.csv
     game/*.cpp game/*.h sdk/*.cpp engine/*.cpp)
add_custom_command(
  OUTPUT ${fonts}/regular.otf ${fonts}/emoji.ttf ${site}/later/regular.otf ${site}/later/bold.otf
  COMMAND ${SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/web/subset_fonts.py ${CMAKE_SOURCE_DIR} ${fonts} ${site}/later
  DEPENDS ${CMAKE_SOURCE_DIR}/web/subset_fonts.py ${GAME_TEXT}
  COMMENT "Cutting the fonts to the game's characters")
add_custom_target(web_fonts DEPENDS ${fonts}/regular.otf ${site}/later/regular.otf)

add_executable(marivelle_web game/main.cpp)
target_link_libraries(marivelle_web PRIVATE -Wl,--whole-archive game sdk engine -Wl,--no-whole-archive)
add_dependencies(marivelle_web web_fonts)
set_target_properties(marivelle_web PROPERTIES OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${site})
set_property(TARGET marivelle_web APPEND PROPERTY LINK_DEPENDS
             ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/page.js ${fonts}/regular.otf ${GAME_TEXT})
# The resources keep their build path, which the engine was compiled to look in. The first
# sound needs the audio context resumed by a gesture, which the two library functions in
# library_funcs.json do (a file, as their names start with the '$' CMake would escape).
target_link_options(marivelle_web PRIVATE
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=1 -sMINIFY_HTML=0 -lidbfs.js
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json
  "-sEXPORTED_RUNTIME_METHODS=[FS,ccall,addRunDependency,removeRunDependency]"
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/page.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/resources@${CMAKE_SOURCE_DIR}/resources"
  "SHELL:--preload-file ${fonts}@/fonts")
configure_file(${CMAKE_SOURCE_DIR}/web/icon.svg ${site}/icon.svg COPYONLY)
