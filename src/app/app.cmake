# The dravolin program. Everything of src/app but main() is the library dravolin_app, which the
# tests link; the executable adds main(). A window front end (src/app/window*.cpp) is compiled
# in when its files exist.
file(GLOB _dravolin_app_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/*.cpp)
list(FILTER _dravolin_app_sources EXCLUDE REGEX "/main\\.cpp$")
file(GLOB _dravolin_window_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/window*.cpp)

add_library(dravolin_app STATIC ${_dravolin_app_sources})
target_include_directories(dravolin_app PUBLIC ${CMAKE_SOURCE_DIR}/src)
# Libraries added to src/CMakeLists.txt by their own lines are linked once they exist, in
# whatever order those lines stand.
target_link_libraries(dravolin_app PUBLIC
  dravolin_engine dravolin_platform_prefs dravolin_platform_settings dravolin_platform_android
  dravolin_platform_http dravolin_platform_xml
  dravolin_services_ads
  $<TARGET_NAME_IF_EXISTS:dravolin_engine_input> $<TARGET_NAME_IF_EXISTS:dravolin_engine_ui>
  $<TARGET_NAME_IF_EXISTS:dravolin_scenes> $<TARGET_NAME_IF_EXISTS:dravolin_monetisation>
  nlohmann_json::nlohmann_json CLI11::CLI11 fmt::fmt)
target_compile_definitions(dravolin_app PRIVATE DRAVOLIN_VERSION="${PROJECT_VERSION}")
if(_dravolin_window_sources)
  target_compile_definitions(dravolin_app PUBLIC DRAVOLIN_HAS_WINDOW=1)
  target_link_libraries(dravolin_app PUBLIC $<TARGET_NAME_IF_EXISTS:dravolin_engine_gl>)
endif()
dravolin_warnings(dravolin_app)

add_executable(dravolin ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
target_link_libraries(dravolin PRIVATE dravolin_app)
dravolin_warnings(dravolin)
