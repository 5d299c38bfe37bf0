# The JNI bridge tests: a tiny Java host class compiled at build time, and a child test program that
# starts a real JVM (run by engine_platform_tests in a process of its own, with the sanitizer options
# a JVM needs).
set(RH_JAVA_TEST_CLASSES ${CMAKE_CURRENT_BINARY_DIR}/java-test-classes)
set(rh_java_probe ${CMAKE_CURRENT_LIST_DIR}/enginetest/JvmProbe.java)
add_custom_command(OUTPUT ${RH_JAVA_TEST_CLASSES}/enginetest/JvmProbe.class
  COMMAND ${RH_JAVAC} --release 11 -d ${RH_JAVA_TEST_CLASSES} ${rh_java_probe}
  DEPENDS ${rh_java_probe}
  COMMENT "Compiling the Java test host")
add_custom_target(java_test_classes DEPENDS ${RH_JAVA_TEST_CLASSES}/enginetest/JvmProbe.class)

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
