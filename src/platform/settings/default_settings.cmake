# Builds config/settings.default.toml into dravolin_platform_settings as a string, so the
# committed file stays the one place where the bundled defaults are written.
set(_dravolin_default_settings ${CMAKE_SOURCE_DIR}/config/settings.default.toml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_dravolin_default_settings})
file(READ ${_dravolin_default_settings} DRAVOLIN_DEFAULT_SETTINGS)
if(DRAVOLIN_DEFAULT_SETTINGS MATCHES "\\)settings_toml\"")
  message(FATAL_ERROR "${_dravolin_default_settings} contains the raw string delimiter")
endif()
file(CONFIGURE
  OUTPUT ${CMAKE_BINARY_DIR}/generated/platform/settings/default_settings_text.h
  CONTENT "#pragma once\n// Generated from config/settings.default.toml; edit that file instead.\n#include <string_view>\nnamespace platform {\ninline constexpr std::string_view kDefaultSettingsText = R\"settings_toml(@DRAVOLIN_DEFAULT_SETTINGS@)settings_toml\";\n}  // namespace platform\n"
  @ONLY)
target_include_directories(dravolin_platform_settings PRIVATE ${CMAKE_BINARY_DIR}/generated)
