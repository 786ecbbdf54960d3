# The browser build's libraries, under the names the desktop build gets from its packages, so that
# the rest of the build is the same for both. scripts/build-web unpacks Debian's source packages
# into ${VEXLO_WEB_DEPS}/src and builds SDL2, GMP and MPFR into ${VEXLO_WEB_DEPS}/sdl2, gmp and
# mpfr; the small libraries are compiled here, once per build folder.
set(VEXLO_WEB_DEPS "" CACHE PATH "Folder of the browser build's unpacked sources (scripts/build-web)")
if(NOT IS_DIRECTORY "${VEXLO_WEB_DEPS}/src")
  message(FATAL_ERROR "VEXLO_WEB_DEPS must name the folder scripts/build-web prepares")
endif()
set(WEB_SRC ${VEXLO_WEB_DEPS}/src)
# GLU's tessellator and zlib are C.
enable_language(C)

# Header-only packages from the system, reached through a folder of links: the whole of
# /usr/include would bring the desktop C library's headers with it.
set(WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${WEB_HEADERS})
foreach(dir glm nlohmann CGAL boost)
  file(CREATE_LINK /usr/include/${dir} ${WEB_HEADERS}/${dir} SYMBOLIC)
endforeach()
file(CREATE_LINK ${WEB_SRC}/clipper ${WEB_HEADERS}/polyclipping SYMBOLIC)
set(STB_INCLUDE_DIR ${WEB_HEADERS}/stb)
file(CREATE_LINK /usr/include/stb ${STB_INCLUDE_DIR} SYMBOLIC)

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${WEB_HEADERS})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${WEB_HEADERS})

# CGAL with GMP's and MPFR's exact numbers where doubles cannot decide, as on the desktop (its
# own fallback number type turns some skeleton points into NaN). WebAssembly has no rounding
# modes to switch: CGAL's intervals widen themselves instead.
foreach(lib gmp gmpxx mpfr)
  string(REPLACE gmpxx gmp folder ${lib})
  add_library(web_${lib} STATIC IMPORTED)
  set_target_properties(web_${lib} PROPERTIES
    IMPORTED_LOCATION ${VEXLO_WEB_DEPS}/${folder}/lib/lib${lib}.a)
  target_include_directories(web_${lib} SYSTEM INTERFACE ${VEXLO_WEB_DEPS}/${folder}/include)
endforeach()
add_library(CGAL::CGAL INTERFACE IMPORTED)
target_include_directories(CGAL::CGAL SYSTEM INTERFACE ${WEB_HEADERS})
target_compile_definitions(CGAL::CGAL INTERFACE CGAL_USE_GMPXX=1 CGAL_ALWAYS_ROUND_TO_NEAREST
  NDEBUG)
target_link_libraries(CGAL::CGAL INTERFACE web_gmpxx web_mpfr web_gmp)

add_library(web_clipper STATIC ${WEB_SRC}/clipper/clipper.cpp)
target_compile_options(web_clipper PRIVATE -w)
add_library(PkgConfig::POLYCLIPPING ALIAS web_clipper)
target_include_directories(web_clipper SYSTEM INTERFACE ${WEB_HEADERS})

set(WEB_TESS_SOURCES)
foreach(name dict geom memalloc mesh normal priorityq render sweep tess tessmono)
  list(APPEND WEB_TESS_SOURCES ${WEB_SRC}/glu/src/libtess/${name}.c)
endforeach()
add_library(web_glu_tess STATIC ${WEB_TESS_SOURCES})
target_include_directories(web_glu_tess PRIVATE ${WEB_SRC}/glu/include ${WEB_SRC}/glu/src/include)
target_include_directories(web_glu_tess SYSTEM INTERFACE ${WEB_SRC}/glu/include)
target_compile_options(web_glu_tess PRIVATE -w)
add_library(PkgConfig::GLU ALIAS web_glu_tess)

set(WEB_ZLIB ${WEB_SRC}/zlib)
add_library(web_zlib STATIC ${WEB_ZLIB}/adler32.c ${WEB_ZLIB}/compress.c ${WEB_ZLIB}/crc32.c
  ${WEB_ZLIB}/deflate.c ${WEB_ZLIB}/infback.c ${WEB_ZLIB}/inffast.c ${WEB_ZLIB}/inflate.c
  ${WEB_ZLIB}/inftrees.c ${WEB_ZLIB}/trees.c ${WEB_ZLIB}/uncompr.c ${WEB_ZLIB}/zutil.c)
target_include_directories(web_zlib SYSTEM PUBLIC ${WEB_ZLIB})
target_compile_options(web_zlib PRIVATE -w)
add_library(ZLIB::ZLIB ALIAS web_zlib)

add_library(PkgConfig::SDL2 STATIC IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES IMPORTED_LOCATION ${VEXLO_WEB_DEPS}/sdl2/lib/libSDL2.a)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE ${VEXLO_WEB_DEPS}/sdl2/include/SDL2)
# The browser's WebGL 2 is OpenGL ES 3; EGL is emulated over it.
add_library(PkgConfig::EGL INTERFACE IMPORTED)
add_library(PkgConfig::GLES INTERFACE IMPORTED)

set(WEB_IMGUI ${WEB_SRC}/imgui)
add_library(web_imgui STATIC ${WEB_IMGUI}/imgui.cpp ${WEB_IMGUI}/imgui_draw.cpp
  ${WEB_IMGUI}/imgui_tables.cpp ${WEB_IMGUI}/imgui_widgets.cpp)
target_include_directories(web_imgui SYSTEM PUBLIC ${WEB_IMGUI})
target_compile_options(web_imgui PRIVATE -w)
add_library(PkgConfig::IMGUI ALIAS web_imgui)
set(IMGUI_BACKEND_DIR /usr/share/doc/libimgui-dev/examples/backends)
add_library(vexlo_imgui_backends STATIC
  ${IMGUI_BACKEND_DIR}/imgui_impl_sdl.cpp ${IMGUI_BACKEND_DIR}/imgui_impl_opengl3.cpp)
target_include_directories(vexlo_imgui_backends SYSTEM PUBLIC /usr/include/imgui/backends)
target_compile_definitions(vexlo_imgui_backends PUBLIC IMGUI_IMPL_OPENGL_ES3)
target_compile_options(vexlo_imgui_backends PRIVATE -w)
target_link_libraries(vexlo_imgui_backends PUBLIC web_imgui PkgConfig::SDL2)

# GoogleTest from the sources Debian ships with libgtest-dev, for the tests under node.
set(WEB_GTEST /usr/src/googletest/googletest)
add_library(web_gtest STATIC ${WEB_GTEST}/src/gtest-all.cc)
target_include_directories(web_gtest PRIVATE ${WEB_GTEST})
target_include_directories(web_gtest SYSTEM PUBLIC ${WEB_GTEST}/include)
target_compile_options(web_gtest PRIVATE -w)
add_library(web_gtest_main STATIC ${WEB_GTEST}/src/gtest_main.cc)
target_link_libraries(web_gtest_main PUBLIC web_gtest)
target_compile_options(web_gtest_main PRIVATE -w)
add_library(GTest::gtest ALIAS web_gtest)
add_library(GTest::gtest_main ALIAS web_gtest_main)

# The shims for what clang 14's libc++ lacks, ahead of its own headers. Exceptions on, as the
# code expects them, in WebAssembly's own form (smaller and faster than through JavaScript); no
# notice that the coroutines the shim reaches are on their way out. -O2: a tenth smaller than -O3
# and as fast in the browser.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/include)
