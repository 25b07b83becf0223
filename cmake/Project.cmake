# Helpers shared by every layer: warnings for our own code and one-call
# library and test definitions that pick up the sources of a folder.

# With DRIVEIN_SANITIZE every target of the tree is compiled and linked with AddressSanitizer and UndefinedBehaviorSanitizer. Any
# undefined behaviour aborts instead of being reported and passed over, so a
# finding fails the test that met it.
macro(drivein_sanitize)
  if(DRIVEIN_SANITIZE)
    set(drivein_sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined
      -fno-omit-frame-pointer)
    add_compile_options(${drivein_sanitize_flags})
    add_link_options(${drivein_sanitize_flags})
  endif()
endmacro()

# The warnings are on in every build; DRIVEIN_WERROR makes them errors. The developers' and
# CI builds turn it on, so a warning never lands; a user's build leaves it off, so a newer
# compiler's new warning never stops it.
function(drivein_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
    -Wno-missing-field-initializers)
  # g++ 12's optimiser misreads a short literal put into a std::string (`s = "x"`,
  # `"x" + std::to_string(n)`) as an overlapping copy of ~2^63 bytes (GCC bug 105329); the
  # pattern is everyday string code, so the warning is off for that compiler only.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(DRIVEIN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# drivein_library(NAME name DIR folder [FLAT] [DEPS targets...])
# A static library of every .cpp under DIR (header-only folders become
# INTERFACE libraries). Includes are rooted at the repository top, so code
# includes "engine/scene/Node.h". FLAT takes DIR's own files only, for a
# folder whose sub-folders are libraries of their own.
function(drivein_library)
  cmake_parse_arguments(L "FLAT" "NAME;DIR" "DEPS" ${ARGN})
  if(L_FLAT)
    file(GLOB srcs CONFIGURE_DEPENDS ${L_DIR}/*.cpp)
  else()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${L_DIR}/*.cpp)
  endif()
  if(srcs)
    add_library(${L_NAME} STATIC ${srcs})
    target_include_directories(${L_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${L_NAME} PUBLIC ${L_DEPS})
    drivein_warnings(${L_NAME})
  else()
    add_library(${L_NAME} INTERFACE)
    target_include_directories(${L_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${L_NAME} INTERFACE ${L_DEPS})
  endif()
endfunction()

# drivein_test_suite(NAME name DIR folder DEPS targets...)
# One GoogleTest executable of every .cpp under DIR, registered with ctest.
function(drivein_test_suite)
  cmake_parse_arguments(T "" "NAME;DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  if(EMSCRIPTEN)
    list(REMOVE_ITEM srcs ${DRIVEIN_WEB_SKIP_FILES})
    if(DRIVEIN_WEB_SKIP_${T_NAME} STREQUAL "*")
      return()
    endif()
  endif()
  if(NOT srcs)
    return()
  endif()
  add_executable(${T_NAME} ${srcs})
  target_link_libraries(${T_NAME} PRIVATE ${T_DEPS} testkit GTest::gtest GTest::gmock GTest::gtest_main)
  drivein_warnings(${T_NAME})
  if(EMSCRIPTEN)
    drivein_web_test(${T_NAME})
  else()
    gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
  endif()
endfunction()

# In the web build a suite runs under node (the cross-compiling emulator) as one test, since
# each start of a module costs a good part of a second. It reads the machine's fonts and the
# repository through node (cmake/WebTestMounts.js.in). DRIVEIN_WEB_SKIP_<suite> lists the gtest patterns left out there
# and DRIVEIN_WEB_SKIP_FILES the test files not built, each for a reason given where it is set;
# a suite whose list is "*" is not built at all.
function(drivein_web_test suite)
  set(mounts ${CMAKE_BINARY_DIR}/WebTestMounts.js)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/WebTestMounts.js.in ${mounts} @ONLY)
  target_link_options(${suite} PRIVATE --pre-js ${mounts} -lnodefs.js -sENVIRONMENT=node
                      -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1)
  set_property(TARGET ${suite} APPEND PROPERTY LINK_DEPENDS ${mounts})
  set(skip "${DRIVEIN_WEB_SKIP_${suite}}")
  string(REPLACE ";" ":" skip "${skip}")
  add_test(NAME ${suite} COMMAND ${suite} --gtest_filter=-${skip})
  set_tests_properties(${suite} PROPERTIES TIMEOUT 600)
endfunction()
