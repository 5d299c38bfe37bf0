#pragma once
#include <string>

// The game's way to use the key-value store: a read takes no default (a key never written reads 0,
// 0.0, false or ""), and every save is the set followed by a flush, so each value reaches storage at
// once. The few places that write several keys before one flush use the store directly.
int savedInt(const std::string& key);
float savedFloat(const std::string& key);
bool savedBool(const std::string& key);
std::string savedString(const std::string& key);

void saveInt(const std::string& key, int value);
void saveFloat(const std::string& key, float value);
void saveBool(const std::string& key, bool value);
void saveString(const std::string& key, const std::string& value);
