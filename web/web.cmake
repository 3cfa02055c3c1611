# The browser build (emscripten): its libraries come from the Debian source packages that
# scripts/web_deps.sh fetched, and its gaps are filled here once (exceptions by -fexceptions,
# no threads library, a growing heap).
set(CHIPFALL_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps" CACHE PATH
    "Folder scripts/web_deps.sh filled with the libraries' sources")
if(NOT EXISTS "${CHIPFALL_WEB_DEPS}/ready")
  message(FATAL_ERROR "No library sources in ${CHIPFALL_WEB_DEPS}: run scripts/web_deps.sh first")
endif()
enable_language(C)

add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=1048576)

add_library(web_pugixml STATIC "${CHIPFALL_WEB_DEPS}/src/pugixml/src/pugixml.cpp")
target_include_directories(web_pugixml SYSTEM PUBLIC "${CHIPFALL_WEB_DEPS}/src/pugixml/src")
target_compile_options(web_pugixml PRIVATE -w)
add_library(pugixml::pugixml ALIAS web_pugixml)

# One connection per file in one thread: no mutexes, no extensions to load.
add_library(web_sqlite STATIC "${CHIPFALL_WEB_DEPS}/sqlite/sqlite3.c")
target_include_directories(web_sqlite SYSTEM PUBLIC "${CHIPFALL_WEB_DEPS}/sqlite")
target_compile_definitions(web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
                                              SQLITE_OMIT_DEPRECATED SQLITE_DQS=0)
target_compile_options(web_sqlite PRIVATE -Oz -w)
add_library(SQLite::SQLite3 ALIAS web_sqlite)

# The code's threads are not started in the browser; nothing to link for them.
add_library(Threads::Threads INTERFACE IMPORTED)

# GoogleTest from the sources Debian's googletest package installs.
set(CHIPFALL_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest sources")

# Node runs the build's programs and tests: Debian's emscripten finds its node modules through
# NODE_PATH, and node 20's own fetch clashes with the generated code's.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_SOURCE_DIR}/web/node.sh" CACHE FILEPATH "" FORCE)
