# The browser build's page and its tests. The page is a static site in VEXLO_WEB_SITE:
# index.html, index.js, index.wasm and index.data (the resources and the fonts).
set(VEXLO_WEB_SITE ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "Folder of the built web page")

# The fonts cut down to the letters the interface and the scene labels draw (the glyph ranges of
# engine/ui/imgui/UiDrawer.cpp and engine/render/gl/Font.cpp): a tenth of the download. The
# outlines and metrics stay as they are; neither drawer uses hinting or kerning.
find_program(PYFTSUBSET pyftsubset REQUIRED)
set(WEB_FONT_DIR /usr/share/fonts/truetype/dejavu)
set(WEB_RESOURCES ${CMAKE_BINARY_DIR}/web-resources)
set(WEB_GLYPHS "U+0020-017F,U+2013-2026,U+20AC,U+2190-2193,U+21B6-21B7,U+2713-2714")
set(WEB_FONTS)
foreach(font DejaVuSans DejaVuSans-Bold)
  set(out ${WEB_RESOURCES}/Fonts/${font}.ttf)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_RESOURCES}/Fonts
    COMMAND ${PYFTSUBSET} ${WEB_FONT_DIR}/${font}.ttf --unicodes=${WEB_GLYPHS} --no-hinting
      --layout-features= --drop-tables+=kern,GPOS,GSUB --output-file=${out}
    DEPENDS ${WEB_FONT_DIR}/${font}.ttf VERBATIM)
  list(APPEND WEB_FONTS ${out})
endforeach()
add_custom_target(vexlo_web_fonts DEPENDS ${WEB_FONTS})

file(GLOB_RECURSE WEB_PACKED_RESOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
set(WEB_BROWSER_LIBRARY ${CMAKE_SOURCE_DIR}/src/engine/platform/web/browser.js)
set(WEB_LINK_OPTIONS
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  -lidbfs.js --js-library=${WEB_BROWSER_LIBRARY} -sEXPORTED_RUNTIME_METHODS=ccall
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free)

add_executable(vexlo_web web/WebMain.cpp)
target_link_libraries(vexlo_web PRIVATE vexlo_app)
add_dependencies(vexlo_web vexlo_web_fonts)
target_link_options(vexlo_web PRIVATE ${WEB_LINK_OPTIONS} -sENVIRONMENT=web
  "--preload-file=${CMAKE_SOURCE_DIR}/resources@/resources"
  "--preload-file=${WEB_RESOURCES}/Fonts@/resources/Fonts")
set_property(TARGET vexlo_web APPEND PROPERTY LINK_DEPENDS ${WEB_BROWSER_LIBRARY} ${WEB_FONTS}
  ${WEB_PACKED_RESOURCES})
set_target_properties(vexlo_web PROPERTIES OUTPUT_NAME index SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${VEXLO_WEB_SITE})
add_custom_command(TARGET vexlo_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html
    ${VEXLO_WEB_SITE}/index.html)

# The page in headless chromium, one ctest test per test file, under the label "web".
enable_testing()
find_program(NODE_EXECUTABLE node REQUIRED)
file(GLOB WEB_PAGE_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/web/*.test.mjs)
foreach(file ${WEB_PAGE_TESTS})
  get_filename_component(stem ${file} NAME_WE)
  add_test(NAME WebPage_${stem} COMMAND ${NODE_EXECUTABLE} --test ${file})
  set_tests_properties(WebPage_${stem} PROPERTIES LABELS web TIMEOUT 600 ENVIRONMENT
    "VEXLO_WEB_SITE=${VEXLO_WEB_SITE};VEXLO_WEB_DRIVER=${VEXLO_WEB_DEPS}/npm;VEXLO_WEB_SHOTS=${CMAKE_BINARY_DIR}/web-shots")
endforeach()

# The unit tests that need nothing of the operating system, compiled for node and run there on
# the real file system: no processes, no windows, no EGL (the render tests skip themselves).
file(GLOB_RECURSE WEB_UNIT_TEST_SOURCES CONFIGURE_DEPENDS tests/*.cpp)
list(FILTER WEB_UNIT_TEST_SOURCES EXCLUDE REGEX
  "/tests/(e2e|engine/platform)/|/tests/app/(Cli|ExportCommand|ExportTools|ProjectTemplates|RenderCommand)Test")
add_executable(vexlo_web_tests ${WEB_UNIT_TEST_SOURCES})
target_include_directories(vexlo_web_tests PRIVATE tests ${CMAKE_SOURCE_DIR})
target_link_libraries(vexlo_web_tests PRIVATE vexlo_app GTest::gtest GTest::gtest_main)
target_compile_definitions(vexlo_web_tests PRIVATE VEXLO_VERSION="${PROJECT_VERSION}")
target_link_options(vexlo_web_tests PRIVATE ${WEB_LINK_OPTIONS} -sENVIRONMENT=node -sNODERAWFS=1
  -sTOTAL_STACK=8MB)
set_property(TARGET vexlo_web_tests APPEND PROPERTY LINK_DEPENDS ${WEB_BROWSER_LIBRARY})
# Left out: tests of what node does not offer the browser build (threads, sockets, file times,
# write failures, the desktop's opener, malloc's 16-byte alignment and 64-bit sizes).
set(WEB_UNIT_TESTS_OFF
  ObjectPoolTest.BlocksMayBeFreedOnAnotherThread SidePenalTest.*
  EditorRecoveryTest.OfferedOnlyWhenNewerThanThePlanAndDifferentAndRestoredUnsaved
  SaveSystemTest.AFailedWriteKeepsTheOldFile UISavingTest.AFailedSaveIsNotCountedAsSaved
  NavigationTest.ADrawingThatCannotBeSavedKeepsTheEditor
  SaveSystemTest.ShareHandsTheFileToTheOpenerOrSaysItCannot
  UISavingItemTest.SharingHandsOverTheShareImage ObjectPoolTest.BlocksInUseAreAlignedAndApart
  PlanHistoryTest.StepsThatChangeOneLineShareTheRestAndFreeWhatNoStepUses)
list(JOIN WEB_UNIT_TESTS_OFF ":" WEB_UNIT_FILTER)
# One node process a test, as the desktop's ctest runs them. Node 20 runs this emscripten's output
# only without its own fetch.
include(GoogleTest)
set_target_properties(vexlo_web_tests PROPERTIES CROSSCOMPILING_EMULATOR
  "${NODE_EXECUTABLE};--no-experimental-fetch")
gtest_discover_tests(vexlo_web_tests TEST_PREFIX "Web." TEST_FILTER "-${WEB_UNIT_FILTER}"
  PROPERTIES LABELS web DISCOVERY_TIMEOUT 120)
