# The browser build's libraries (the web preset; see tools/web-deps.sh). The targets have the
# names the desktop build's packages give them, so the areas' CMake files are the same for both.
#   - SDL2 and Bullet: built for WebAssembly by tools/web-deps.sh into FAREBOLT_WEB_DEPS;
#   - OpenGL ES 3, OpenAL: emscripten's own libraries (linker flags on the executables);
#   - header-only libraries: the installed Debian -dev packages' headers, through a folder of links
#     to just those headers (the whole of /usr/include would bring the host's C library with it);
#   - libsndfile, FFmpeg, libcurl, OpenSSL, Dear ImGui: not used; the web sources stand in for them.
if(NOT FAREBOLT_WEB_DEPS)
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/web-deps.sh --prefix
                  OUTPUT_VARIABLE FAREBOLT_WEB_DEPS OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
set(FAREBOLT_WEB_DEPS "${FAREBOLT_WEB_DEPS}" CACHE PATH "Prefix of the WebAssembly builds of SDL2 and Bullet")
if(NOT EXISTS "${FAREBOLT_WEB_DEPS}/sdl2.stamp" OR NOT EXISTS "${FAREBOLT_WEB_DEPS}/bullet.stamp")
  message(FATAL_ERROR "No WebAssembly SDL2 and Bullet in ${FAREBOLT_WEB_DEPS}: run tools/web-deps.sh first")
endif()

# emcc's JavaScript optimizer needs acorn, which Debian installs for Debian's node under
# /usr/share/nodejs; a node from elsewhere does not look there.
if(EXISTS /usr/share/nodejs/acorn)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()

set(web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
foreach(header glm nlohmann spdlog fmt stb CLI tiny_gltf.h)
  if(NOT EXISTS /usr/include/${header})
    message(FATAL_ERROR "/usr/include/${header} is missing: run tools/install-deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${header} ${web_include}/${header} SYMBOLIC)
endforeach()

function(farebolt_web_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${web_include})
endfunction()

add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
foreach(target glm::glm nlohmann_json::nlohmann_json CLI11::CLI11 PkgConfig::EPOXY PkgConfig::OPENAL
               PkgConfig::SNDFILE PkgConfig::FFMPEG PkgConfig::IMGUI OpenSSL::Crypto CURL::libcurl)
  farebolt_web_target(${target})
endforeach()
# libsndfile's and OpenAL's extension headers: the audio room's WAV stand-in (src/engine/audio/web).
target_include_directories(PkgConfig::SNDFILE INTERFACE ${PROJECT_SOURCE_DIR}/src/engine/audio/web/include)
target_include_directories(PkgConfig::FFMPEG INTERFACE ${PROJECT_SOURCE_DIR}/src/engine/video/web/include)
farebolt_web_target(spdlog::spdlog)
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_HEADER_ONLY FMT_HEADER_ONLY)
# stb and tinygltf are compiled into the engine by src/engine/web (Debian ships them as libraries).
farebolt_web_target(PkgConfig::STB)
target_include_directories(PkgConfig::STB SYSTEM INTERFACE ${web_include}/stb)
farebolt_web_target(PkgConfig::TINYGLTF)

add_library(SDL2::SDL2 STATIC IMPORTED GLOBAL)
set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION ${FAREBOLT_WEB_DEPS}/lib/libSDL2.a)
target_include_directories(SDL2::SDL2 SYSTEM INTERFACE ${FAREBOLT_WEB_DEPS}/include ${FAREBOLT_WEB_DEPS}/include/SDL2)

add_library(PkgConfig::BULLET INTERFACE IMPORTED GLOBAL)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE ${FAREBOLT_WEB_DEPS}/include/bullet)
target_link_libraries(PkgConfig::BULLET INTERFACE ${FAREBOLT_WEB_DEPS}/lib/libBulletDynamics.a
                      ${FAREBOLT_WEB_DEPS}/lib/libBulletCollision.a ${FAREBOLT_WEB_DEPS}/lib/libLinearMath.a)

# Files the web build leaves out, each replaced by one under a web/ folder of the same room (or, for
# the debug panel's view, by nothing: the browser build has no Dear ImGui).
set(FAREBOLT_WEB_REPLACED
    engine/video/VideoDecoder.cpp engine/video/VideoSound.cpp engine/video/detail/Ffmpeg.cpp
    engine/debugpanel/DebugPanelView.cpp
    engine/platform/DesktopWindow.cpp engine/platform/DesktopLoopRun.cpp engine/render/gl/ShaderPreamble.cpp
    engine/storage/DataFolderSync.cpp engine/pointer/WindowDpi.cpp engine/bridge/DeviceRumble.cpp
    engine/audio/OutputUnlock.cpp
    analytics/sdk/HttpPoster.cpp
    services/save/SaveDigest.cpp analytics/publisher/SHA256Util.cpp)

# farebolt_web_js_library(AREA FILE): a --js-library of the browser backends, kept beside the C++
# that calls it, linked into every executable that links AREA. The files are gathered in
# FAREBOLT_WEB_JS_LIBRARIES, so the executables relink when one changes (app/web).
function(farebolt_web_js_library area file)
  target_link_options(${area} INTERFACE "SHELL:--js-library ${file}")
  set_property(GLOBAL APPEND PROPERTY FAREBOLT_WEB_JS_LIBRARIES ${file})
endfunction()
