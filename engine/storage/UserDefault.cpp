#include "engine/storage/UserDefault.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cstdio>
#include <unistd.h>

#include "engine/platform/Log.h"
#include "engine/resources/FileUtils.h"

namespace engine {
namespace {

constexpr const char* kLogTag = "UserDefault";
constexpr const char* kCorruptSuffix = ".corrupt-";

bool parseNumber(const std::string& text, double& out) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  while (first < last && (*first == ' ' || *first == '\t' || *first == '\n' || *first == '\r')) ++first;
  if (first < last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, out);
  // Out-of-range text still parsed as far as the digits go; as strtod, it reads as infinity or 0.
  if (error == std::errc::result_out_of_range) {
    out = (first < last && *first == '-') ? -HUGE_VAL : HUGE_VAL;
    return true;
  }
  return error == std::errc() && end != first;
}

int clampToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

double asDouble(const StoredValue& value) {
  switch (value.index()) {
    case 0: return std::get<int>(value);
    case 1: return std::get<float>(value);
    case 2: return std::get<double>(value);
    case 3: return std::get<bool>(value) ? 1.0 : 0.0;
    default: {
      double parsed = 0;
      return parseNumber(std::get<std::string>(value), parsed) ? parsed : 0.0;
    }
  }
}

template <class T>
std::string shortestText(T v) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

std::string asText(const StoredValue& value) {
  switch (value.index()) {
    case 0: return std::to_string(std::get<int>(value));
    case 1: return shortestText(std::get<float>(value));
    case 2: return shortestText(std::get<double>(value));
    case 3: return std::get<bool>(value) ? "true" : "false";
    default: return std::get<std::string>(value);
  }
}

// Equal down to the bits, so writing -0.0 over 0.0 (or one NaN over another) still counts as a change.
bool sameBits(const StoredValue& a, const StoredValue& b) {
  if (a.index() != b.index()) return false;
  if (const auto* f = std::get_if<float>(&a)) {
    const float g = std::get<float>(b);
    return std::memcmp(f, &g, sizeof g) == 0;
  }
  if (const auto* d = std::get_if<double>(&a)) {
    const double e = std::get<double>(b);
    return std::memcmp(d, &e, sizeof e) == 0;
  }
  return a == b;
}

}  // namespace

UserDefault& UserDefault::getInstance() {
  static UserDefault store;
  return store;
}

std::string UserDefault::defaultPath() { return FileUtils::getInstance().getWritablePath() + kFileName; }

const StoredValue* UserDefault::find(const std::string& key) const {
  const auto it = _entries.find(key);
  return it == _entries.end() ? nullptr : &it->second;
}

int UserDefault::getIntegerForKey(const std::string& key) const { return getIntegerForKey(key, 0); }
float UserDefault::getFloatForKey(const std::string& key) const { return getFloatForKey(key, 0.0f); }
double UserDefault::getDoubleForKey(const std::string& key) const { return getDoubleForKey(key, 0.0); }
bool UserDefault::getBoolForKey(const std::string& key) const { return getBoolForKey(key, false); }
std::string UserDefault::getStringForKey(const std::string& key) const { return getStringForKey(key, ""); }

int UserDefault::getIntegerForKey(const std::string& key, int absent) const {
  const StoredValue* value = find(key);
  if (!value) return absent;
  if (const int* i = std::get_if<int>(value)) return *i;
  return clampToInt(asDouble(*value));
}

float UserDefault::getFloatForKey(const std::string& key, float absent) const {
  const StoredValue* value = find(key);
  if (!value) return absent;
  if (const float* f = std::get_if<float>(value)) return *f;
  return static_cast<float>(asDouble(*value));
}

double UserDefault::getDoubleForKey(const std::string& key, double absent) const {
  const StoredValue* value = find(key);
  return value ? asDouble(*value) : absent;
}

bool UserDefault::getBoolForKey(const std::string& key, bool absent) const {
  const StoredValue* value = find(key);
  if (!value) return absent;
  if (const bool* b = std::get_if<bool>(value)) return *b;
  if (const std::string* s = std::get_if<std::string>(value)) {
    if (*s == "true" || *s == "YES" || *s == "yes") return true;
  }
  return asDouble(*value) != 0.0;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& absent) const {
  const StoredValue* value = find(key);
  return value ? asText(*value) : absent;
}

void UserDefault::store(const std::string& key, StoredValue value) {
  const auto it = _entries.find(key);
  if (it != _entries.end()) {
    if (sameBits(it->second, value)) return;
    it->second = std::move(value);
  } else {
    _entries.emplace(key, std::move(value));
  }
  _dirty = true;
}

void UserDefault::setIntegerForKey(const std::string& key, int value) { store(key, value); }
void UserDefault::setFloatForKey(const std::string& key, float value) { store(key, value); }
void UserDefault::setDoubleForKey(const std::string& key, double value) { store(key, value); }
void UserDefault::setBoolForKey(const std::string& key, bool value) { store(key, value); }
void UserDefault::setStringForKey(const std::string& key, const std::string& value) { store(key, value); }

bool UserDefault::hasKey(const std::string& key) const { return find(key) != nullptr; }

void UserDefault::deleteValueForKey(const std::string& key) {
  if (_entries.erase(key) > 0) _dirty = true;
}

void UserDefault::clear() {
  if (_entries.empty()) return;
  _entries.clear();
  _dirty = true;
}

void UserDefault::flush() {
  if (!_dirty || _path.empty()) return;
  std::string error;
  if (!StoreFile::writeAtomically(_path, StoreFile::encode(_entries), error)) {
    // A full disk would otherwise log every frame.
    if (!_writeFailureLogged) {
      logTagged(LogPriority::Error, kLogTag, "cannot save the store: %s", error.c_str());
      _writeFailureLogged = true;
    }
    return;
  }
  _writeFailureLogged = false;
  _dirty = false;
  _needsSync = true;
}

void UserDefault::endFrame() {
  if (!_needsSync) return;
  _needsSync = false;
  ++_syncCount;
  std::string error;
  if (!StoreFile::syncToDisk(_path, error)) {
    logTagged(LogPriority::Warn, kLogTag, "cannot sync the store: %s", error.c_str());
  }
}

void UserDefault::sync() {
  flush();
  endFrame();
}

void UserDefault::open(const std::string& path) {
  if (!_path.empty()) sync();
  _entries.clear();
  _dirty = false;
  _needsSync = false;
  _writeFailureLogged = false;
  _path = path;
  if (!_path.empty()) load();
}

void UserDefault::load() {
  // A temporary left by a crash mid-write is never the store; the renamed file is.
  ::unlink(StoreFile::temporaryPath(_path).c_str());
  std::string bytes;
  std::string error;
  switch (StoreFile::read(_path, bytes, error)) {
    case StoreFile::ReadStatus::Missing:
      return;
    case StoreFile::ReadStatus::Unreadable:
      logTagged(LogPriority::Error, kLogTag, "cannot read the store, starting from defaults: %s", error.c_str());
      return;
    case StoreFile::ReadStatus::TooLarge:
      break;
    case StoreFile::ReadStatus::Read:
      if (auto entries = StoreFile::decode(bytes, error)) {
        _entries = std::move(*entries);
        return;
      }
      break;
  }
  // Kept rather than deleted, so a damaged file can still be looked at.
  const std::string aside = _path + kCorruptSuffix + std::to_string(static_cast<long long>(std::time(nullptr)));
  if (std::rename(_path.c_str(), aside.c_str()) == 0) {
    logTagged(LogPriority::Error, kLogTag, "store %s is %s; moved aside to %s, starting from defaults",
              _path.c_str(), error.c_str(), aside.c_str());
  } else {
    logTagged(LogPriority::Error, kLogTag, "store %s is %s and cannot be moved aside (%s); starting from defaults",
              _path.c_str(), error.c_str(), std::strerror(errno));
  }
}

std::map<std::string, std::string> UserDefault::snapshot() const {
  std::map<std::string, std::string> out;
  for (const auto& [key, value] : _entries) out.emplace(key, asText(value));
  return out;
}

}  // namespace engine
