# The libraries of the web build, as the same targets the native build finds installed.
# The header-only ones come from Debian's -dev packages through a folder of links to their
# header folders: /usr/include itself must stay off the include path, since glibc's headers there
# would shadow the wasm C library's.
set(drivein_web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${drivein_web_include})
foreach(folder nlohmann glm CLI fmt stb)
  if(NOT IS_DIRECTORY /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/install-deps")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${drivein_web_include}/${folder} SYMBOLIC)
endforeach()

function(drivein_web_headers target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${drivein_web_include})
endfunction()
drivein_web_headers(nlohmann_json::nlohmann_json)
drivein_web_headers(glm::glm)
drivein_web_headers(CLI11::CLI11)
drivein_web_headers(fmt::fmt)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)

# SQLite from the amalgamation of Debian's source package, made once per build folder. The web
# build has no threads, so SQLite's locking is compiled out.
# What the preference store never uses is left out, and the library is compiled for size: V8
# compiles each wasm function at its first call and the hot ones again with its optimizing
# compiler on background threads, which node waits for at exit. SQLite's interpreter loop and its
# parser are each one huge function, so their size is paid at the first statement and again at
# exit. Kept: triggers, views, CHECK, upsert, WAL, the integrity check and the pager pragmas, so a
# file either build writes reads in the other. The omissions shape the generated parser, so the
# amalgamation is made with them too.
set(drivein_sqlite_omit
    SQLITE_OMIT_LOAD_EXTENSION SQLITE_OMIT_JSON SQLITE_OMIT_WINDOWFUNC SQLITE_OMIT_VIRTUALTABLE
    SQLITE_OMIT_ALTERTABLE SQLITE_OMIT_AUTHORIZATION SQLITE_OMIT_COMPLETE SQLITE_OMIT_GET_TABLE
    SQLITE_OMIT_TCL_VARIABLE SQLITE_OMIT_UTF16 SQLITE_OMIT_DATETIME_FUNCS SQLITE_OMIT_LOCALTIME
    SQLITE_OMIT_EXPLAIN SQLITE_OMIT_INCRBLOB SQLITE_OMIT_ANALYZE SQLITE_OMIT_REINDEX
    SQLITE_OMIT_CTE SQLITE_OMIT_FOREIGN_KEY SQLITE_OMIT_AUTOINCREMENT
    SQLITE_OMIT_GENERATED_COLUMNS SQLITE_OMIT_DESERIALIZE SQLITE_OMIT_INTROSPECTION_PRAGMAS
    SQLITE_OMIT_TRACE SQLITE_OMIT_DECLTYPE SQLITE_OMIT_DEPRECATED SQLITE_OMIT_PROGRESS_CALLBACK
    SQLITE_OMIT_SHARED_CACHE)
list(TRANSFORM drivein_sqlite_omit PREPEND -D OUTPUT_VARIABLE drivein_sqlite_omit_flags)
set(drivein_sqlite_dir ${CMAKE_BINARY_DIR}/sqlite)
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/fetch-sqlite-source ${drivein_sqlite_dir}
                        ${drivein_sqlite_omit_flags}
                RESULT_VARIABLE drivein_sqlite_result)
if(NOT drivein_sqlite_result EQUAL 0)
  message(FATAL_ERROR "scripts/fetch-sqlite-source could not make SQLite's amalgamation")
endif()
add_library(drivein_sqlite3 STATIC ${drivein_sqlite_dir}/sqlite3.c)
target_include_directories(drivein_sqlite3 SYSTEM PUBLIC ${drivein_sqlite_dir})
# Double-quoted strings are identifiers only, and no memory statistics are kept: the store needs
# neither. Without ALTER TABLE, SQLite still calls its functions behind a test that is always
# false, which clang would warn about.
target_compile_definitions(drivein_sqlite3 PRIVATE ${drivein_sqlite_omit} SQLITE_THREADSAFE=0
                                                   SQLITE_DQS=0 SQLITE_DEFAULT_MEMSTATUS=0)
target_compile_options(drivein_sqlite3 PRIVATE -Os -Wno-undefined-internal)
add_library(SQLite::SQLite3 ALIAS drivein_sqlite3)

# Built into emscripten: its FindOpenAL makes no target.
add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
target_link_libraries(OpenAL::OpenAL INTERFACE -lopenal)

# GoogleTest from its Debian source folder; it makes the GTest:: targets itself.
if(DRIVEIN_BUILD_TESTS OR DRIVEIN_BUILD_BENCH)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
