# The web build: emscripten's own toolchain, set up the way its 3.1.6 works.
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/WebToolchain.cmake
# emcc runs its JavaScript tools under node, which finds their modules only in Debian's folder.
set(drivein_node_path env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_COMPILER_LAUNCHER ${drivein_node_path})
set(CMAKE_CXX_COMPILER_LAUNCHER ${drivein_node_path})
set(CMAKE_C_LINKER_LAUNCHER ${drivein_node_path})
set(CMAKE_CXX_LINKER_LAUNCHER ${drivein_node_path})
# What emcc 3.1.6 emits needs node's own fetch off. The test suites run under it.
find_program(DRIVEIN_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${DRIVEIN_NODE};--no-experimental-fetch)

get_filename_component(drivein_emcc /usr/bin/emcc REALPATH)
get_filename_component(drivein_emscripten_root ${drivein_emcc} DIRECTORY)
include(${drivein_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)

# Exceptions are off by default, and then a throw (a JSON parse error) aborts the module. They
# are wasm's own: emscripten's older JavaScript ones send every call that may unwind through a
# JavaScript stub, which makes the game half again as slow and its module larger.
# Tail calls stay off: clang 14 miscompiles with them at -Os, and routines resume without
# symmetric transfer for that reason. The standard library has only the experimental coroutine
# header, which warns that it is deprecated.
set(CMAKE_C_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions -Wno-deprecated-experimental-coroutine")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1")
