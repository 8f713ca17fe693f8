# web/toolchain.cmake: Debian's emscripten, the cached wasm libraries and the flags the engine needs there
#   cmake -DCMAKE_TOOLCHAIN_FILE=web/toolchain.cmake -DMARIVELLE_WEB_PREFIX=<cache prefix>
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(MARIVELLE_WEB_PREFIX "" CACHE PATH "the prefix web/build_deps.sh built")
list(APPEND CMAKE_FIND_ROOT_PATH "${MARIVELLE_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${MARIVELLE_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# emcc's output reads files with fetch() under node unless that is turned off.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch)

# The engine catches exceptions in the template, coroutine and table code; libc++ 13 lacks
# <coroutine> and std::bit_cast, which web/compat supplies.
set(compat "${CMAKE_CURRENT_LIST_DIR}/compat")
set(CMAKE_C_FLAGS_INIT "-fexceptions")
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -isystem ${compat} -include ${compat}/libcxx13.h")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1")
# nlohmann/json is headers only: Debian's serve every target, found through web/cmake.
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/cmake)
