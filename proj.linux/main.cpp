#include <cstdio>

int main(int argc, char** argv) {
  std::puts("reelhaven: the desktop runner is not wired yet");
  return 0;
}
