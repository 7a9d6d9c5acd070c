# The Android build (through Gradle's externalNativeBuild, see docs/android.md) takes every
# library from its source tree; a phone has none of Debian's packages. Where the trees are
# is a setting: CORVANTA_DEPS_DIR holds SDL, SDL_image, SDL_ttf, SDL_mixer, curl and json,
# and CORVANTA_<NAME>_SOURCE points at one tree elsewhere.
#
# Defines the same targets the desktop build finds installed: SDL2::SDL2 (shared: SDL's Java
# activity loads libSDL2.so), SDL2_image::SDL2_image, SDL2_ttf::SDL2_ttf,
# SDL2_mixer::SDL2_mixer (static, with their bundled codecs), CURL::libcurl and
# nlohmann_json::nlohmann_json.

# The game's static libraries end up inside libmain.so.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

set(CORVANTA_DEPS_DIR "" CACHE PATH "Folder with the source trees of the Android libraries")

set(CORVANTA_DEP_TREES SDL SDL_image SDL_ttf SDL_mixer curl json)
foreach(dep IN LISTS CORVANTA_DEP_TREES)
  string(TOUPPER "${dep}" var)
  set(CORVANTA_${var}_SOURCE "${CORVANTA_DEPS_DIR}/${dep}" CACHE PATH "Source tree of ${dep}")
  if(NOT EXISTS "${CORVANTA_${var}_SOURCE}/CMakeLists.txt")
    message(FATAL_ERROR "Android build: no ${dep} source tree at '${CORVANTA_${var}_SOURCE}'. "
                        "Set CORVANTA_DEPS_DIR (gradle property corvanta.depsDir) or "
                        "CORVANTA_${var}_SOURCE; docs/android.md lists the versions.")
  endif()
endforeach()

# The libraries' own options: only what the game reads (PNG, Ogg Vorbis, TrueType, HTTP).
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
set(BUILD_SHARED_LIBS OFF)
set(SDL2IMAGE_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2IMAGE_SAMPLES OFF CACHE BOOL "" FORCE)
foreach(off AVIF JPG JXL TIF WEBP)
  set(SDL2IMAGE_${off} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2TTF_HARFBUZZ OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2MIXER_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_VORBIS STB CACHE STRING "" FORCE)
foreach(off FLAC MOD MIDI OPUS WAVPACK)
  set(SDL2MIXER_${off} OFF CACHE BOOL "" FORCE)
endforeach()
set(BUILD_CURL_EXE OFF CACHE BOOL "" FORCE)
set(BUILD_TESTING OFF CACHE BOOL "" FORCE)
set(CURL_DISABLE_INSTALL ON CACHE BOOL "" FORCE)
set(HTTP_ONLY ON CACHE BOOL "" FORCE)
set(JSON_BuildTests OFF CACHE BOOL "" FORCE)

# SDL is built with everything else: its libSDL2.so goes into the APK beside libmain.so.
add_subdirectory("${CORVANTA_SDL_SOURCE}" deps/SDL)
add_subdirectory("${CORVANTA_SDL_IMAGE_SOURCE}" deps/SDL_image EXCLUDE_FROM_ALL)
add_subdirectory("${CORVANTA_SDL_TTF_SOURCE}" deps/SDL_ttf EXCLUDE_FROM_ALL)
add_subdirectory("${CORVANTA_SDL_MIXER_SOURCE}" deps/SDL_mixer EXCLUDE_FROM_ALL)
add_subdirectory("${CORVANTA_CURL_SOURCE}" deps/curl EXCLUDE_FROM_ALL)
add_subdirectory("${CORVANTA_JSON_SOURCE}" deps/json EXCLUDE_FROM_ALL)

# Static builds of the satellite libraries export "-static" names; the game links one name.
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} ALIAS ${lib})
  endif()
endforeach()
if(NOT TARGET CURL::libcurl)
  add_library(CURL::libcurl ALIAS libcurl)
endif()

# What the desktop build adds for fonts (fontconfig) has no place on a phone: the Android
# text renderer opens the system's Roboto.
set(CORVANTA_FONT_LIBS "")
