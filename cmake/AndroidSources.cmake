# The Android native build lists its sources by hand; a test keeps that list in step with the tree.
# Regenerate it with tools/update-android-sources.
if(RH_BUILD_TESTS)
  enable_testing()
  add_test(NAME android_sources_in_step
    COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/CheckAndroidSources.cmake)
endif()
