#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/StoredValue.h"

namespace engine {

// The key-value store's file: a 20-byte header (magic "EKVS", format version, entry count, payload
// size, CRC-32 of header and payload) and the entries, each a kind byte, a length-prefixed key and a
// length-prefixed value (ints as 32-bit little-endian, floats and doubles as their IEEE bits, bools as
// one byte, strings as raw bytes). Any text is safe as a key or value, and a truncated, padded or
// damaged file never decodes.
class StoreFile {
 public:
  using Entries = std::map<std::string, StoredValue, std::less<>>;

  static std::string encode(const Entries& entries);
  // The entries, or nothing with `error` saying why the bytes are not a store file.
  static std::optional<Entries> decode(std::string_view bytes, std::string& error);

  // Writes `bytes` to a temporary file in the same folder and renames it over `path`, so the path
  // holds either the old or the new file whatever happens. Creates missing folders. False, with
  // `error` set, when it cannot, and when something other than a file (a folder, a pipe) sits at
  // either path: it is never exchanged with nor written through.
  static bool writeAtomically(const std::string& path, std::string_view bytes, std::string& error);
  // fsync of the file at `path` and of its folder, so the last rename survives a power cut.
  static bool syncToDisk(const std::string& path, std::string& error);

  enum class ReadStatus { Read, Missing, Unreadable, TooLarge };
  // The whole file into `bytes`; `error` says why when the status is Unreadable or TooLarge, worded
  // to follow "the store is" ("a folder, not a file", "unreadable (Permission denied)").
  static ReadStatus read(const std::string& path, std::string& bytes, std::string& error);

  // Whether nothing or a regular file is at `path` (what a save may replace); with `followLinks`, a
  // link to a regular file counts as one.
  static bool holdsNothingOrAFile(const std::string& path, bool followLinks = true);
  // Renames whatever is at `path` to `path` + ".corrupt-<seconds since 1970>", with "-2", "-3"...
  // after it when that name is taken, so no earlier copy is ever replaced. The new name goes to
  // `aside`; false, with `error` set, when it cannot be renamed.
  static bool setAside(const std::string& path, std::string& aside, std::string& error);

  static std::string temporaryPath(const std::string& path) { return path + ".tmp"; }

  static constexpr std::uint32_t kVersion = 1;
  static constexpr std::size_t kHeaderBytes = 20;
  // Bigger files are refused unread: a store this size is damage, not data.
  static constexpr std::size_t kMaxFileBytes = 64u << 20;
};

}  // namespace engine
