# Warnings for our own targets only; third-party headers come in as SYSTEM.
function(rh_warnings target)
  # -Wshadow=local is GCC's; clang (the fuzz build) has no exact match and gets none.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
    -Wnon-virtual-dtor -Wno-unused-parameter)
  if(RH_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
