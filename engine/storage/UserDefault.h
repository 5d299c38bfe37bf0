#pragma once
#include <map>
#include <string>

#include "engine/storage/StoreFile.h"
#include "engine/storage/StoredValue.h"

namespace engine {

// The persistent key-value store. Typed gets without a default give 0, 0.0, false or "" for a key
// never written. Reading a key as another kind converts it: int to bool is value != 0, bool to int
// 0/1, numbers cast (toward zero, clamped to the int range, NaN gives 0), a numeric string parses
// ("true"/"YES"/"yes" read as true; a string that is not a number reads as 0 / false); numbers read
// as strings give their shortest exact text ("2.5", "true"). Floats and doubles round-trip bit for
// bit, -0.0 and NaN included. Keys and values of any text are safe.
//
// Until `open` is called the store lives in memory only; the runner opens `defaultPath()` at start.
// `flush` writes the whole store atomically (a temporary file in the same folder renamed over the old
// one), so a crash leaves either the old or the new file. The fsync of file and folder is coalesced:
// `endFrame` (called by the director once a frame) syncs at most once, and `sync` (background, quit)
// syncs at once. A corrupt, truncated or unreadable file, and anything that is not a file (a folder)
// at the store's path or its temporary path, is moved aside (renamed with a ".corrupt-<time>" suffix,
// each copy under its own name) with one log line, and the store starts empty. Main thread only: callbacks from other
// threads go through the main-thread queue.
class UserDefault {
 public:
  static UserDefault& getInstance();

  int getIntegerForKey(const std::string& key) const;
  float getFloatForKey(const std::string& key) const;
  double getDoubleForKey(const std::string& key) const;
  bool getBoolForKey(const std::string& key) const;
  std::string getStringForKey(const std::string& key) const;
  // The same with an explicit value for a key never written.
  int getIntegerForKey(const std::string& key, int absent) const;
  float getFloatForKey(const std::string& key, float absent) const;
  double getDoubleForKey(const std::string& key, double absent) const;
  bool getBoolForKey(const std::string& key, bool absent) const;
  std::string getStringForKey(const std::string& key, const std::string& absent) const;

  void setIntegerForKey(const std::string& key, int value);
  void setFloatForKey(const std::string& key, float value);
  void setDoubleForKey(const std::string& key, double value);
  void setBoolForKey(const std::string& key, bool value);
  void setStringForKey(const std::string& key, const std::string& value);
  bool hasKey(const std::string& key) const;
  void deleteValueForKey(const std::string& key);

  // Writes the store to disk atomically (no-op when nothing changed since the last write, or when
  // the store is in memory only). A failed write logs once per cause and is retried by the next
  // flush and by `endFrame`, after 1, 2, 4... frames up to about a second apart.
  void flush();
  // Called once per frame: retries a failed save when due; fsyncs what was flushed since the last
  // sync, if anything.
  void endFrame();
  // Flushes and fsyncs now (background, quit); logs an error when changes are still unsaved.
  void sync();
  // Whether changes are kept in memory only because saving them failed (true after a failed `sync`).
  bool hasUnsavedChanges() const { return _dirty && _failedSaves > 0; }
  // How many fsyncs of file and folder have run since the process started (tests check coalescing).
  std::size_t syncCount() const { return _syncCount; }

  // Opens the store file at `path`, reading what is there (first syncing the store open before).
  // "" gives a store kept in memory only (benchmarks, unit tests). Missing folders are created on the
  // first flush.
  void open(const std::string& path);
  const std::string& path() const { return _path; }
  // The writable folder's "UserDefault.store".
  static std::string defaultPath();
  static constexpr const char* kFileName = "UserDefault.store";

  // Every key and its value as text (as getStringForKey reads it), for tests that compare stores.
  std::map<std::string, std::string> snapshot() const;
  // Drops every key (kept in memory until the next flush).
  void clear();

 private:
  UserDefault() = default;
  const StoredValue* find(const std::string& key) const;
  void store(const std::string& key, StoredValue value);
  void load();
  void saveFailed(const std::string& error);
  // Sets aside whatever is not a file at the store's path or its temporary path; true when anything moved.
  bool clearTheWay();
  // Renames `path` aside with one log line saying `reason` and then `outcome`; false when it cannot.
  bool setAside(const std::string& path, const std::string& reason, const char* outcome);

  static constexpr int kMaxFramesBetweenRetries = 64;

  StoreFile::Entries _entries;
  std::string _path;
  bool _dirty = false;
  bool _needsSync = false;
  int _failedSaves = 0;     // since the last successful save
  int _framesToRetry = 0;   // until endFrame tries the failed save again
  std::string _lastSaveError;
  std::size_t _syncCount = 0;
};

}  // namespace engine
