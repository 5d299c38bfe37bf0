/*
 * Turns typed key/value entries into a checksummed binary image and back, and moves such images to
 * and from disk. An image from encode goes to writeAtomically, which puts it in place under the
 * final name; syncToDisk then forces it out to the disk. In the other direction, read fetches the
 * raw bytes and decode gives back the whole set of entries or nothing. The functions share no
 * state and report failures through their results and error strings.
 */
#include "engine/storage/StoreFile.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace engine {
namespace {

// The header is this magic, then four 32-bit numbers: version at offset 4, entry count at 8,
// payload size at 12 and checksum at 16.
constexpr char kMagic[4] = {'E', 'K', 'V', 'S'};
// These letters are stored in the files, so changing one makes existing stores unreadable. An
// entry is its kind letter, key length, key, value length, value.
constexpr char kKindInt = 'i';
constexpr char kKindFloat = 'f';
constexpr char kKindDouble = 'd';
constexpr char kKindBool = 'b';
constexpr char kKindString = 's';

// Writes the low byte first whatever the processor's own order: 0x01020304 becomes 04 03 02 01.
void putU32(std::string& out, std::uint32_t v) {
  const char bytes[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
  out.append(bytes, 4);
}

void putU64(std::string& out, std::uint64_t v) {
  putU32(out, static_cast<std::uint32_t>(v));
  putU32(out, static_cast<std::uint32_t>(v >> 32));
}

// Goes through unsigned char because plain char may be signed, and a byte of 0x80 or more would
// then smear ones over the higher bits.
std::uint32_t getU32(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return std::uint32_t(u[0]) | (std::uint32_t(u[1]) << 8) | (std::uint32_t(u[2]) << 16) |
         (std::uint32_t(u[3]) << 24);
}

std::uint64_t getU64(const char* p) { return std::uint64_t(getU32(p)) | (std::uint64_t(getU32(p + 4)) << 32); }

// The length prefix lets keys and strings hold any byte, zero included. The size must fit in 32
// bits.
void putBytes(std::string& out, std::string_view bytes) {
  putU32(out, static_cast<std::uint32_t>(bytes.size()));
  out.append(bytes);
}

// Chains both parts into one CRC, so a changed version, count or size is noticed as well as a
// changed payload.
std::uint32_t checksum(std::string_view headerWithoutCrc, std::string_view payload) {
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, reinterpret_cast<const Bytef*>(headerWithoutCrc.data()), static_cast<uInt>(headerWithoutCrc.size()));
  // zlib takes 32-bit lengths; the payload is capped far below that.
  crc = crc32(crc, reinterpret_cast<const Bytef*>(payload.data()), static_cast<uInt>(payload.size()));
  return static_cast<std::uint32_t>(crc);
}

// Reads errno, so it must run right after the failed call, before a close or unlink can overwrite
// it.
std::string errnoText(const char* what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// A single write may take only part of the bytes, so this loops until none are left. On false,
// errno still belongs to the failed write.
bool writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// A bare file name has an empty parent, which stands for the current folder.
std::string folderOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// Reads the entries of a payload whose size and checksum are already known good.
class PayloadReader {
 public:
  // Keeps only pointers: the payload must outlive the reader and the views it hands out.
  explicit PayloadReader(std::string_view payload) : _p(payload.data()), _end(payload.data() + payload.size()) {}

  bool atEnd() const { return _p == _end; }

  bool readByte(char& out) {
    if (_end - _p < 1) return false;
    out = *_p++;
    return true;
  }

  // A false result may leave the position just past the length, so reading must stop at the first
  // failure, as decode does.
  bool readBytes(std::string_view& out) {
    if (_end - _p < 4) return false;
    const std::uint32_t length = getU32(_p);
    _p += 4;
    // Compares with the bytes that remain instead of advancing first, so a damaged length cannot
    // carry the pointer beyond the payload.
    if (static_cast<std::size_t>(_end - _p) < length) return false;
    out = std::string_view(_p, length);
    _p += length;
    return true;
  }

 private:
  const char* _p;
  const char* _end;
};

// Fixed-size kinds must have exactly their own length, and an unknown kind is refused. `out` is
// assigned only on success.
bool decodeValue(char kind, std::string_view bytes, StoredValue& out) {
  switch (kind) {
    case kKindInt:
      if (bytes.size() != 4) return false;
      out = static_cast<int>(static_cast<std::int32_t>(getU32(bytes.data())));
      return true;
    case kKindFloat: {
      if (bytes.size() != 4) return false;
      const std::uint32_t bits = getU32(bytes.data());
      float f;
      // Copies the bit pattern, mirroring encode, so the number comes back exactly with no
      // conversion or rounding.
      std::memcpy(&f, &bits, sizeof f);
      out = f;
      return true;
    }
    case kKindDouble: {
      if (bytes.size() != 8) return false;
      const std::uint64_t bits = getU64(bytes.data());
      double d;
      std::memcpy(&d, &bits, sizeof d);
      out = d;
      return true;
    }
    case kKindBool:
      if (bytes.size() != 1 || (bytes[0] != 0 && bytes[0] != 1)) return false;
      out = bytes[0] == 1;
      return true;
    case kKindString:
      out = std::string(bytes);
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string StoreFile::encode(const Entries& entries) {
  std::string payload;
  std::size_t estimate = 0;
  for (const auto& [key, value] : entries) {
    // Kind, key length, key, value length and the widest fixed value. An int under "hp" is counted
    // as 19 bytes and takes 15, so the reserve is enough for every entry.
    estimate += 1 + 4 + key.size() + 4 + 8;
    if (const auto* s = std::get_if<std::string>(&value)) estimate += s->size();
  }
  payload.reserve(estimate);
  // Iteration order becomes file order, and decode accepts only strictly rising keys, so Entries
  // has to iterate in that order.
  for (const auto& entry : entries) {
    const std::string& key = entry.first;
    const StoredValue& value = entry.second;
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int>) {
            payload.push_back(kKindInt);
            putBytes(payload, key);
            // Fixed-size values carry a length too, which lets decode split every entry the same
            // way before looking at its kind.
            putU32(payload, 4);
            putU32(payload, static_cast<std::uint32_t>(v));
          } else if constexpr (std::is_same_v<T, float>) {
            std::uint32_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            payload.push_back(kKindFloat);
            putBytes(payload, key);
            putU32(payload, 4);
            putU32(payload, bits);
          } else if constexpr (std::is_same_v<T, double>) {
            std::uint64_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            payload.push_back(kKindDouble);
            putBytes(payload, key);
            putU32(payload, 8);
            putU64(payload, bits);
          } else if constexpr (std::is_same_v<T, bool>) {
            payload.push_back(kKindBool);
            putBytes(payload, key);
            putU32(payload, 1);
            payload.push_back(v ? 1 : 0);
          } else {
            // Whatever type is left lands here. A new StoredValue alternative needs its own branch
            // above, a kind letter and a case in decodeValue.
            payload.push_back(kKindString);
            putBytes(payload, key);
            putBytes(payload, v);
          }
        },
        value);
  }

  std::string file;
  file.reserve(kHeaderBytes + payload.size());
  file.append(kMagic, sizeof kMagic);
  putU32(file, kVersion);
  putU32(file, static_cast<std::uint32_t>(entries.size()));
  putU32(file, static_cast<std::uint32_t>(payload.size()));
  // The checksum is computed before its own four bytes are appended, so it covers exactly the 16
  // header bytes written so far plus the payload. decode takes the same 16 bytes.
  putU32(file, checksum(file, payload));
  file += payload;
  return file;
}

std::optional<StoreFile::Entries> StoreFile::decode(std::string_view bytes, std::string& error) {
  if (bytes.empty()) {
    error = "empty";
    return std::nullopt;
  }
  // Everything below reads the header at fixed offsets, so this check has to come first.
  if (bytes.size() < kHeaderBytes) {
    error = "truncated (" + std::to_string(bytes.size()) + " bytes, shorter than the header)";
    return std::nullopt;
  }
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    error = "not a store file (bad magic)";
    return std::nullopt;
  }
  const std::uint32_t version = getU32(bytes.data() + 4);
  // Checked before the remaining fields are used, since another version could lay them out
  // differently.
  if (version != kVersion) {
    error = "of unknown format version " + std::to_string(version);
    return std::nullopt;
  }
  const std::uint32_t count = getU32(bytes.data() + 8);
  const std::uint32_t payloadBytes = getU32(bytes.data() + 12);
  const std::uint32_t storedCrc = getU32(bytes.data() + 16);
  const std::size_t actualPayload = bytes.size() - kHeaderBytes;
  // The sizes must agree exactly. With 100 payload bytes stated, 90 present gives "truncated (90
  // of 100 payload bytes)" and 103 gives "padded with 3 unexpected bytes".
  if (actualPayload != payloadBytes) {
    error = actualPayload < payloadBytes ? "truncated (" + std::to_string(actualPayload) + " of " +
                                               std::to_string(payloadBytes) + " payload bytes)"
                                         : "padded with " + std::to_string(actualPayload - payloadBytes) +
                                               " unexpected bytes";
    return std::nullopt;
  }
  const std::string_view payload = bytes.substr(kHeaderBytes);
  if (checksum(bytes.substr(0, 16), payload) != storedCrc) {
    error = "damaged (checksum mismatch)";
    return std::nullopt;
  }

  Entries entries;
  PayloadReader reader(payload);
  // The count only bounds the loop and reserves nothing; a count that is too high ends at the
  // first read past the payload.
  for (std::uint32_t i = 0; i < count; ++i) {
    char kind;
    std::string_view key;
    std::string_view value;
    StoredValue decoded;
    if (!reader.readByte(kind) || !reader.readBytes(key) || !reader.readBytes(value) ||
        !decodeValue(kind, value, decoded)) {
      error = "damaged (entry " + std::to_string(i) + " of " + std::to_string(count) + " is malformed)";
      return std::nullopt;
    }
    // The encoder writes each key once, in order; anything else was not written by it.
    if (!entries.empty() && !(entries.rbegin()->first < key)) {
      error = "damaged (entry " + std::to_string(i) + " repeats or misorders a key)";
      return std::nullopt;
    }
    // The check above proved this key the greatest so far, so the end hint is exact and insertion
    // needs no search.
    entries.emplace_hint(entries.end(), std::string(key), std::move(decoded));
  }
  // Catches a count lower than the number of entries actually present.
  if (!reader.atEnd()) {
    error = "damaged (bytes after the last entry)";
    return std::nullopt;
  }
  return entries;
}

// Writes the whole image under the temporary name first, so a failure up to the final swap leaves
// the old store untouched. Renames work only within one file system, so temporaryPath must stay on
// that of `path`. Success does not mean the data has reached the disk; that is syncToDisk's part.
bool StoreFile::writeAtomically(const std::string& path, std::string_view bytes, std::string& error) {
  const std::string temporary = temporaryPath(path);
  // No following a link and no waiting on a pipe: only a plain file is ever written as the temporary.
  constexpr int kFlags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = ::open(temporary.c_str(), kFlags, 0644);
  // Usually the folder does not exist yet. Errors in creating it are ignored because the second
  // open fails then and gives the reason.
  if (fd < 0 && errno == ENOENT) {
    std::error_code ignored;
    std::filesystem::create_directories(folderOf(path), ignored);
    fd = ::open(temporary.c_str(), kFlags, 0644);
  }
  if (fd < 0) {
    error = errnoText("cannot create", temporary);
    return false;
  }
  if (!writeAll(fd, bytes)) {
    // The message is built before close and unlink, which may change errno.
    error = errnoText("cannot write", temporary);
    ::close(fd);
    ::unlink(temporary.c_str());
    return false;
  }
  // Some file systems report a failed write only at close, so the result counts. The descriptor is
  // not closed again after a failure.
  if (::close(fd) != 0) {
    error = errnoText("cannot close", temporary);
    ::unlink(temporary.c_str());
    return false;
  }
  // Exchanged with a folder, the store would live on and every later save fail on the folder now at
  // the temporary name.
  if (!holdsNothingOrAFile(path)) {
    error = "cannot replace " + path + ": it is not a file";
    ::unlink(temporary.c_str());
    return false;
  }
  // Exchanging the names is as atomic as renaming over the old file, but on ext4 a rename that
  // replaces a file first forces the new file's data out, which costs milliseconds under load; the
  // coalesced fsync gives the same durability a frame later. The old file, now under the temporary
  // name, is removed (or dropped by the next open if a crash comes first).
  if (::syscall(SYS_renameat2, AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
    ::unlink(temporary.c_str());
    return true;
  }
  // No file to exchange with yet (first save), or a file system without exchange.
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = errnoText("cannot rename over", path);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

// fsync works on the file, not on the descriptor that wrote it, so a fresh read-only one will do.
// The folder is synced afterwards because the new name is recorded there; without that a crash
// could bring back the old directory entry.
bool StoreFile::syncToDisk(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = errnoText("cannot open", path);
    return false;
  }
  const bool fileSynced = ::fsync(fd) == 0;
  if (!fileSynced) error = errnoText("cannot fsync", path);
  ::close(fd);
  // With the file's own data not known to be on disk, the folder is not synced and the call fails.
  if (!fileSynced) return false;

  const std::string folder = folderOf(path);
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) {
    error = errnoText("cannot open folder", folder);
    return false;
  }
  const bool folderSynced = ::fsync(dirFd) == 0;
  if (!folderSynced) error = errnoText("cannot fsync folder", folder);
  ::close(dirFd);
  return folderSynced;
}

StoreFile::ReadStatus StoreFile::read(const std::string& path, std::string& bytes, std::string& error) {
  bytes.clear();
  // Non-blocking, so a pipe at the path is refused rather than waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // A missing file is a normal outcome with its own status, and `error` is left as it was.
    if (errno == ENOENT) return ReadStatus::Missing;
    error = std::string("unreadable (") + std::strerror(errno) + ")";
    return ReadStatus::Unreadable;
  }
  // Asks the open descriptor instead of the path, so the checks apply to the very file being read
  // even if another is renamed over it meanwhile.
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file";
    ::close(fd);
    return ReadStatus::Unreadable;
  }
  // Comes before the resize, so an oversized file never causes an allocation of its size.
  if (static_cast<std::uint64_t>(info.st_size) > kMaxFileBytes) {
    error = "too large (" + std::to_string(info.st_size) + " bytes)";
    ::close(fd);
    return ReadStatus::TooLarge;
  }
  bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t got = 0;
  // Reads no further than the size seen by fstat, so bytes appended meanwhile are left out.
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::string("unreadable (") + std::strerror(errno) + ")";
      ::close(fd);
      return ReadStatus::Unreadable;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  // A file that shrank while being read decodes as truncated, which is what it is.
  bytes.resize(got);
  return ReadStatus::Read;
}

// Without followLinks a symbolic link is judged itself and gives false, even when it leads to a
// plain file. Failures other than ENOENT, such as a denied folder, also give false.
bool StoreFile::holdsNothingOrAFile(const std::string& path, bool followLinks) {
  struct stat info {};
  if ((followLinks ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) == 0) return S_ISREG(info.st_mode);
  // A dangling link is nothing to keep: replacing it loses no data.
  return errno == ENOENT;
}

// Tries names such as store.corrupt-1700000000, then the same with -2, -3 and so on, so earlier
// copies are kept. On success `aside` is the name used; on failure it is merely the last one
// tried.
bool StoreFile::setAside(const std::string& path, std::string& aside, std::string& error) {
  const std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  constexpr int kMaxCopiesASecond = 1000;
  for (int copy = 1; copy <= kMaxCopiesASecond; ++copy) {
    aside = copy == 1 ? base : base + "-" + std::to_string(copy);
    if (::syscall(SYS_renameat2, AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) continue;
    // These two codes mean the kernel or file system lacks the flag. Any other error would meet
    // the next name as well, so the search ends.
    if (errno != EINVAL && errno != ENOSYS) break;
    // A file system without no-replace renames: look first (one process writes the store).
    struct stat info {};
    if (::lstat(aside.c_str(), &info) == 0) continue;
    if (::rename(path.c_str(), aside.c_str()) == 0) return true;
    break;
  }
  error = std::strerror(errno);
  return false;
}

}  // namespace engine
