# The dravolin program. Everything of src/app but main() is the library dravolin_app, which the
# tests link; the executable adds main().
file(GLOB _dravolin_app_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/*.cpp)
list(FILTER _dravolin_app_sources EXCLUDE REGEX "/main\\.cpp$")

add_library(dravolin_app STATIC ${_dravolin_app_sources})
target_include_directories(dravolin_app PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(dravolin_app PUBLIC
  dravolin_engine dravolin_engine_input dravolin_engine_ui dravolin_engine_gl
  dravolin_platform_prefs dravolin_platform_settings dravolin_platform_android
  dravolin_platform_http dravolin_platform_xml dravolin_services_ads dravolin_scenes dravolin_monetisation
  nlohmann_json::nlohmann_json CLI11::CLI11 fmt::fmt)
target_compile_definitions(dravolin_app PRIVATE DRAVOLIN_VERSION="${PROJECT_VERSION}")
# Every build has the window front end (src/app/window*.cpp).
target_compile_definitions(dravolin_app PUBLIC DRAVOLIN_HAS_WINDOW=1)
dravolin_warnings(dravolin_app)

add_executable(dravolin ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
target_link_libraries(dravolin PRIVATE dravolin_app)
dravolin_warnings(dravolin)
