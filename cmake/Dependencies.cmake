# Everything here comes from Debian packages; ./tools/install-deps installs them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(nlohmann_json 3 REQUIRED)
pkg_check_modules(PLIST REQUIRED IMPORTED_TARGET libplist-2.0)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
if(RH_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(RH_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
# JNI headers only (from the JDK): the JVM itself is loaded at run time, so the game runs without one.
find_path(RH_JNI_INCLUDE_DIR jni.h
  HINTS $ENV{JAVA_HOME}/include
  PATHS /usr/lib/jvm/default-java/include /usr/lib/jvm/java-17-openjdk-amd64/include
  NO_CMAKE_SYSTEM_PATH)
find_path(RH_JNI_MD_INCLUDE_DIR jni_md.h HINTS ${RH_JNI_INCLUDE_DIR}/linux NO_DEFAULT_PATH)
if(NOT RH_JNI_INCLUDE_DIR OR NOT RH_JNI_MD_INCLUDE_DIR)
  message(FATAL_ERROR "jni.h not found: install openjdk-17-jdk-headless or set JAVA_HOME")
endif()
add_library(rh_jni_headers INTERFACE)
target_include_directories(rh_jni_headers SYSTEM INTERFACE ${RH_JNI_INCLUDE_DIR} ${RH_JNI_MD_INCLUDE_DIR})
find_program(RH_JAVAC javac HINTS $ENV{JAVA_HOME}/bin)
# rh_java_classes(<target> OUTPUT_DIR <dir> SOURCES <file.java>...): compiles the sources with javac into
# <dir> at build time (class files readable by any JVM from 11 on); <target> builds them.
function(rh_java_classes target)
  cmake_parse_arguments(ARG "" "OUTPUT_DIR" "SOURCES" ${ARGN})
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ARG_OUTPUT_DIR}
    COMMAND ${RH_JAVAC} --release 11 -encoding UTF-8 -d ${ARG_OUTPUT_DIR} ${ARG_SOURCES}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${ARG_SOURCES}
    COMMENT "Compiling Java classes for ${target}")
  add_custom_target(${target} DEPENDS ${stamp})
endfunction()
