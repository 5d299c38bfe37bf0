#pragma once
#include <jni.h>

namespace engine {

// A looked-up static Java method: the thread's environment, the class (a local reference the caller
// deletes once done) and the method.
struct JniMethodInfo {
  JNIEnv* env = nullptr;
  jclass classID = nullptr;
  jmethodID methodID = nullptr;
};

}  // namespace engine
