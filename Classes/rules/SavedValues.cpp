/*
 * Wraps the key-value store so that callers need neither the store object nor a separate flush.
 * Reads go straight to the store, and each save sets one key and flushes before it returns.
 */
#include "rules/SavedValues.h"

#include "engine/storage/UserDefault.h"

using engine::UserDefault;

// A stored 0 and a key never written look the same to the caller, so codes that must tell them
// apart need another value, as item levels do with -1 for locked.
int savedInt(const std::string& key) { return UserDefault::getInstance().getIntegerForKey(key); }
float savedFloat(const std::string& key) { return UserDefault::getInstance().getFloatForKey(key); }
bool savedBool(const std::string& key) { return UserDefault::getInstance().getBoolForKey(key); }
std::string savedString(const std::string& key) { return UserDefault::getInstance().getStringForKey(key); }

void saveInt(const std::string& key, int value) {
  UserDefault& store = UserDefault::getInstance();
  store.setIntegerForKey(key, value);
  // Each call flushes, so a loop of saves flushes once per key.
  store.flush();
}

void saveFloat(const std::string& key, float value) {
  UserDefault& store = UserDefault::getInstance();
  store.setFloatForKey(key, value);
  store.flush();
}

void saveBool(const std::string& key, bool value) {
  UserDefault& store = UserDefault::getInstance();
  store.setBoolForKey(key, value);
  store.flush();
}

void saveString(const std::string& key, const std::string& value) {
  UserDefault& store = UserDefault::getInstance();
  store.setStringForKey(key, value);
  store.flush();
}
