# The JNI bridge tests: a tiny Java host class compiled at build time, and a child test program that
# starts a real JVM (run by engine_platform_tests in a process of its own, with the sanitizer options
# a JVM needs).
set(RH_JAVA_TEST_CLASSES ${CMAKE_CURRENT_BINARY_DIR}/java-test-classes)
rh_java_classes(java_test_classes OUTPUT_DIR ${RH_JAVA_TEST_CLASSES}
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/enginetest/JvmProbe.java)

add_executable(engine_platform_jvm_child ${CMAKE_CURRENT_LIST_DIR}/JvmChild.cpp)
target_link_libraries(engine_platform_jvm_child PRIVATE engine GTest::gtest_main)
target_compile_definitions(engine_platform_jvm_child PRIVATE RH_JAVA_TEST_CLASSES="${RH_JAVA_TEST_CLASSES}")
add_dependencies(engine_platform_jvm_child java_test_classes)
rh_warnings(engine_platform_jvm_child)

if(TARGET engine_platform_tests)
  target_compile_definitions(engine_platform_tests PRIVATE
    RH_JVM_CHILD="$<TARGET_FILE:engine_platform_jvm_child>")
  add_dependencies(engine_platform_tests engine_platform_jvm_child)
endif()
