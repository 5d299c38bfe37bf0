#pragma once
#include <map>
#include <string>

namespace engine {

// The persistent key-value store. Typed gets without a default give 0, 0.0, false or "" for a key
// never written. Reading a key as another kind converts it: int to bool is value != 0, bool to int
// 0/1, numbers cast, a numeric string parses. Floats and doubles round-trip bit for bit. Keys and
// values of any text are safe.
//
// `flush` writes the whole store atomically (a temporary file renamed over the old one), so a crash
// leaves either the old or the new file. The fsync of file and folder is coalesced: `endFrame` (called
// by the director once a frame) syncs at most once, and `sync` (background, quit) syncs at once. A
// corrupt or truncated file is moved aside with one log line and the store starts empty.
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

  // Writes the store to disk atomically (no-op when nothing changed since the last write).
  void flush();
  // Called once per frame: fsyncs what this frame flushed.
  void endFrame();
  // fsyncs now (background, quit).
  void sync();

  // Opens the store file at `path` (the writable folder's store by default), reading what is there.
  // "" gives a store kept in memory only (benchmarks, unit tests).
  void open(const std::string& path);
  const std::string& path() const { return _path; }
  // Every key and its stored text, for tests that compare whole stores.
  std::map<std::string, std::string> snapshot() const;

  struct Entry {
    char kind;  // 'i' int, 'f' float, 'd' double, 'b' bool, 's' string
    std::string text;
  };

 private:
  UserDefault();
  std::map<std::string, Entry> _entries;
  std::string _path;
  bool _dirty = false;
  bool _needsSync = false;
};

}  // namespace engine
