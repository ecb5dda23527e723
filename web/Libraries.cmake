# The web build's libraries: static WebAssembly archives and headers that
# web/build made in one prefix (DEEPWAKE_WEB_PREFIX), under the same target
# names as the desktop's packages, so the rest of the build is the same.
if(NOT DEEPWAKE_WEB_PREFIX)
  message(FATAL_ERROR "the web build needs DEEPWAKE_WEB_PREFIX, the libraries' prefix; web/build sets it up")
endif()

function(dw_web_library target archive)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${DEEPWAKE_WEB_PREFIX}/include;${DEEPWAKE_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${DEEPWAKE_WEB_PREFIX}/lib/${archive};${ARGN}")
endfunction()

dw_web_library(SDL2::SDL2 libSDL2.a)
dw_web_library(SDL2_image::SDL2_image libSDL2_image.a SDL2::SDL2)
dw_web_library(freetype::freetype libfreetype.a)
dw_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a SDL2::SDL2 freetype::freetype)
dw_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2::SDL2)
dw_web_library(box2d::box2d libbox2d.a)
dw_web_library(SQLite::SQLite3 libsqlite3.a)

# Header-only on the web: spdlog and fmt compile into the files that include them.
add_library(spdlog::spdlog INTERFACE IMPORTED)
set_target_properties(spdlog::spdlog PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${DEEPWAKE_WEB_PREFIX}/include"
  INTERFACE_COMPILE_DEFINITIONS "SPDLOG_HEADER_ONLY;SPDLOG_FMT_EXTERNAL;FMT_HEADER_ONLY")
foreach(target nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${DEEPWAKE_WEB_PREFIX}/include")
endforeach()

# Emscripten 3.1.6's C++ library has coroutines only as <experimental/coroutine>; web/include/coroutine
# gives them their C++20 names, which clang 14 accepts with a deprecation warning.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
include_directories(SYSTEM ${CMAKE_CURRENT_SOURCE_DIR}/web/include)
add_link_options(-fexceptions)
