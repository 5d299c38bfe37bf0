# The bridge's tests against a real JVM: recording host classes compiled at build time, and a child test
# program that starts the JVM (run by game_services_tests in a process of its own, with the sanitizer
# options a JVM needs).
set(RH_BRIDGE_HOST_CLASSES ${CMAKE_CURRENT_BINARY_DIR}/bridge-host-classes)
file(GLOB RH_BRIDGE_HOST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/org/reelhaven/host/*.java)
rh_java_classes(bridge_host_classes OUTPUT_DIR ${RH_BRIDGE_HOST_CLASSES} SOURCES ${RH_BRIDGE_HOST_SOURCES})

add_executable(game_services_jvm_child ${CMAKE_CURRENT_LIST_DIR}/BridgeJvmChild.cpp)
target_link_libraries(game_services_jvm_child PRIVATE test_support engine_sdl GTest::gtest_main)
target_compile_definitions(game_services_jvm_child PRIVATE RH_BRIDGE_HOST_CLASSES="${RH_BRIDGE_HOST_CLASSES}")
add_dependencies(game_services_jvm_child bridge_host_classes resources)
rh_warnings(game_services_jvm_child)

if(TARGET game_services_tests)
  target_compile_definitions(game_services_tests PRIVATE
    RH_BRIDGE_JVM_CHILD="$<TARGET_FILE:game_services_jvm_child>")
  add_dependencies(game_services_tests game_services_jvm_child)
endif()
