/*
 * Holds typed values in a map in memory and mirrors the whole map to one file. Setters go through
 * `store`, which only marks the map dirty; `flush` then encodes and writes everything, and
 * `endFrame` or `sync` makes that write durable. Getters look the key up with `find` and convert
 * when the stored kind differs from the one asked for. A failed save leaves the map dirty and
 * starts a frame countdown that `endFrame` runs down before trying again. `open` must finish with
 * the old path before it resets this state and loads the new one.
 */
#include "engine/storage/UserDefault.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "engine/platform/Log.h"
#include "engine/resources/FileUtils.h"

namespace engine {
namespace {

constexpr const char* kLogTag = "UserDefault";

// Reads a number from the front of the text and ignores what follows, so "12abc" gives 12.
// `from_chars` accepts neither leading white space nor a plus sign, so both are skipped by hand;
// unlike `strtod` it does not depend on the locale.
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

// Casting a NaN or an out-of-range double to int is undefined, so those cases are settled before
// the cast: 3e9 gives INT_MAX, while -2.7 is cast and gives -2.
int clampToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

// The case numbers are the positions of the alternatives in StoredValue, here and in `asText`;
// reordering that variant means changing both switches. A string that does not parse gives 0, and
// that includes "true".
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
  // The shortest form of a double takes at most 24 characters, so the conversion cannot run out of
  // room. `to_chars` writes no terminator, so the length comes from `result.ptr`.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

// A float is formatted as a float: 0.1f gives "0.1", whereas widening it to double first would
// give "0.10000000149011612".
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
  // A change of kind counts as a change even when the numbers agree, such as int 1 replaced by
  // double 1.0.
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

// The pointer leads into the map: it stays good while other keys are added, but not once this
// entry is erased or the map is cleared.
const StoredValue* UserDefault::find(const std::string& key) const {
  const auto it = _entries.find(key);
  return it == _entries.end() ? nullptr : &it->second;
}

int UserDefault::getIntegerForKey(const std::string& key) const { return getIntegerForKey(key, 0); }
float UserDefault::getFloatForKey(const std::string& key) const { return getFloatForKey(key, 0.0f); }
double UserDefault::getDoubleForKey(const std::string& key) const { return getDoubleForKey(key, 0.0); }
bool UserDefault::getBoolForKey(const std::string& key) const { return getBoolForKey(key, false); }
std::string UserDefault::getStringForKey(const std::string& key) const { return getStringForKey(key, ""); }

// `absent` is used only when the key is missing. A stored value that cannot be read as a number
// gives 0 instead, and a string "1e12" is clamped to INT_MAX.
int UserDefault::getIntegerForKey(const std::string& key, int absent) const {
  const StoredValue* value = find(key);
  if (!value) return absent;
  if (const int* i = std::get_if<int>(value)) return *i;
  return clampToInt(asDouble(*value));
}

float UserDefault::getFloatForKey(const std::string& key, float absent) const {
  const StoredValue* value = find(key);
  if (!value) return absent;
  // A stored float is returned as it is, without the trip through double that other kinds take.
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
  // The words are matched exactly, so "TRUE" falls through to the numeric reading and is false,
  // while "1" is true there.
  if (const std::string* s = std::get_if<std::string>(value)) {
    if (*s == "true" || *s == "YES" || *s == "yes") return true;
  }
  return asDouble(*value) != 0.0;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& absent) const {
  const StoredValue* value = find(key);
  return value ? asText(*value) : absent;
}

// Every setter ends here. Writing the value already held returns before the map is marked dirty,
// so setting the same value each frame causes no disk writes.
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

// The parameter type of each setter picks the variant alternative, so the last setter used on a
// key decides its kind.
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
  // With an empty path the store is in memory only, and the dirty mark simply stays set.
  if (!_dirty || _path.empty()) return;
  std::string error;
  bool saved = StoreFile::writeAtomically(_path, StoreFile::encode(_entries), error);
  // A folder or pipe in the way is set aside like a damaged store, and the save made at once.
  if (!saved && clearTheWay()) saved = StoreFile::writeAtomically(_path, StoreFile::encode(_entries), error);
  if (!saved) {
    saveFailed(error);
    return;
  }
  if (_failedSaves > 0) {
    logTagged(LogPriority::Info, kLogTag, "the store is saved again, after %d failed attempts", _failedSaves);
  }
  // Forgetting the last error as well means the same cause is logged again if it returns after a
  // good save.
  _failedSaves = 0;
  _framesToRetry = 0;
  _lastSaveError.clear();
  _dirty = false;
  // The fsync is left to the next `endFrame`, so several flushes within one frame share one.
  _needsSync = true;
}

void UserDefault::saveFailed(const std::string& error) {
  ++_failedSaves;
  // A lasting cause (a full disk) is logged once, not every frame; a new cause is logged again.
  if (error != _lastSaveError) {
    logTagged(LogPriority::Error, kLogTag, "cannot save the store, will retry: %s", error.c_str());
    _lastSaveError = error;
  }
  // Failures 1, 2, 3 wait 1, 2, 4 frames, and from the seventh on the wait is 64. Capping the
  // exponent at 6 keeps the shift from overflowing however long the failures last.
  _framesToRetry = std::min(1 << std::min(_failedSaves - 1, 6), kMaxFramesBetweenRetries);
}

// Either path can block a save, so both are checked. With regular files or nothing at both, as
// when the disk is full, this returns false and `flush` does not write a second time.
bool UserDefault::clearTheWay() {
  bool cleared = false;
  const std::string temporary = StoreFile::temporaryPath(_path);
  if (!StoreFile::holdsNothingOrAFile(_path)) cleared |= setAside(_path, "not a file", ", saving the store in its place");
  // The temporary is opened without following links.
  if (!StoreFile::holdsNothingOrAFile(temporary, false)) cleared |= setAside(temporary, "not a file", "");
  return cleared;
}

// `reason` completes "store ... is", and `outcome` is appended as it stands, so it has to bring
// its own leading comma or be empty.
bool UserDefault::setAside(const std::string& path, const std::string& reason, const char* outcome) {
  std::string aside;
  std::string error;
  if (StoreFile::setAside(path, aside, error)) {
    logTagged(LogPriority::Error, kLogTag, "store %s is %s; moved aside to %s%s", path.c_str(), reason.c_str(),
              aside.c_str(), outcome);
    return true;
  }
  logTagged(LogPriority::Error, kLogTag, "store %s is %s and cannot be moved aside (%s)%s", path.c_str(),
            reason.c_str(), error.c_str(), outcome);
  return false;
}

void UserDefault::endFrame() {
  // A failed save is tried again a few frames later, backing off to about once a second.
  if (_dirty && _failedSaves > 0 && --_framesToRetry <= 0) flush();
  if (!_needsSync) return;
  // Cleared before the attempt, so a failing fsync is reported once per flushed save and not every
  // frame.
  _needsSync = false;
  ++_syncCount;
  std::string error;
  if (!StoreFile::syncToDisk(_path, error)) {
    logTagged(LogPriority::Warn, kLogTag, "cannot sync the store: %s", error.c_str());
  }
}

void UserDefault::sync() {
  // The flush has to come first, because it sets the mark that makes `endFrame` fsync. After a
  // first failure the countdown is 1, so `endFrame` also tries the save once more right here.
  flush();
  endFrame();
  if (hasUnsavedChanges()) {
    logTagged(LogPriority::Error, kLogTag, "the store is not saved (%s): changes since the last save are only in memory",
              _lastSaveError.c_str());
  }
}

void UserDefault::open(const std::string& path) {
  // The old store is synced while `_path` and `_entries` still belong to it. Values set while the
  // path was empty are dropped by the clear below.
  if (!_path.empty()) sync();
  _entries.clear();
  _dirty = false;
  _needsSync = false;
  _failedSaves = 0;
  _framesToRetry = 0;
  _lastSaveError.clear();
  _path = path;
  if (!_path.empty()) load();
}

void UserDefault::load() {
  // A temporary left by a crash mid-write is never the store; the renamed file is. Anything else
  // there would stop every save.
  const std::string temporary = StoreFile::temporaryPath(_path);
  if (StoreFile::holdsNothingOrAFile(temporary, false)) {
    ::unlink(temporary.c_str());
  } else {
    setAside(temporary, "not a file", "");
  }
  std::string bytes;
  std::string error;
  switch (StoreFile::read(_path, bytes, error)) {
    case StoreFile::ReadStatus::Missing:
      // No file is the normal first start: the store stays empty and nothing is logged.
      return;
    case StoreFile::ReadStatus::Unreadable:
    case StoreFile::ReadStatus::TooLarge:
      break;
    case StoreFile::ReadStatus::Read:
      if (auto entries = StoreFile::decode(bytes, error)) {
        // Entries are taken over only after the whole file has decoded, so a damaged one leaves
        // none behind. The map is not marked dirty, so loading alone never causes a save.
        _entries = std::move(*entries);
        return;
      }
      break;
  }
  // Kept rather than deleted or overwritten, so a damaged file can still be looked at.
  setAside(_path, error, ", starting from defaults");
}

// Text drops the kind: int 1 and the string "1" look the same here.
std::map<std::string, std::string> UserDefault::snapshot() const {
  std::map<std::string, std::string> out;
  for (const auto& [key, value] : _entries) out.emplace(key, asText(value));
  return out;
}

}  // namespace engine
