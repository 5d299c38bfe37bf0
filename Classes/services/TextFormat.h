#pragma once
#include <string>

// printf-style formatting into a std::string: the stored keys ("LevelStar%d"), goal sentences and log
// texts are all built this way.
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
