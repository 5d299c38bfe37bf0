#pragma once

// How often one activity occurs in a prepared level.
struct ActivityCount {
  int activity = 0;
  int count = 0;
};
