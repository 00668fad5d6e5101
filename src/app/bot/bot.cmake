# The riding bot in the program: the driver's "bot" command and the race the demo plays. An
# object library, so that its registration (done when the program starts) is always linked
# in; tests link it the same way.
file(GLOB _dravolin_bot_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/bot/*.cpp)
add_library(dravolin_app_bot OBJECT ${_dravolin_bot_sources})
target_link_libraries(dravolin_app_bot PUBLIC dravolin_app dravolin_scenes)
dravolin_warnings(dravolin_app_bot)
target_link_libraries(dravolin PRIVATE dravolin_app_bot)
