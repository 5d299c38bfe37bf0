/*
 * Checks the UserDefault key-value store both in memory and through its file. Tests write values,
 * flush, and open the path again, which reads the file back as a new run would; others put damaged
 * bytes, folders or pipes in the way and watch the log and the folder. Flushing puts changes in
 * the file, endFrame does the pending fsync and retries failed saves, and sync does both at once.
 * The store is a single shared instance, so the fixture gives it a new path before a test and
 * detaches it afterwards.
 */
#include "engine/storage/UserDefault.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include <zlib.h>

#include "engine/platform/LogCapture.h"
#include "engine/storage/StoreFile.h"
#include "StoreTestFolder.h"

using engine::UserDefault;

namespace {

// Low byte first, whatever the host's byte order: 0x12345678 is written as 78 56 34 12.
void appendU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Builds one entry: a kind byte, the key's length and bytes, then the value's length and bytes. An
// int under the key "a" takes 1 + 4 + 1 + 4 + 4 = 14 bytes. Nothing is validated, so tests can
// spell entries the decoder must refuse.
std::string entry(char kind, const std::string& key, const std::string& value) {
  std::string out(1, kind);
  appendU32(out, static_cast<std::uint32_t>(key.size()));
  out += key;
  appendU32(out, static_cast<std::uint32_t>(value.size()));
  out += value;
  return out;
}

// A file with a good header and checksum around `payload`, so only the entries can be at fault.
std::string fileAround(std::uint32_t count, const std::string& payload) {
  std::string file = "EKVS";
  appendU32(file, engine::StoreFile::kVersion);
  appendU32(file, count);
  appendU32(file, static_cast<std::uint32_t>(payload.size()));
  uLong crc = crc32(0L, Z_NULL, 0);
  // The checksum covers the 16 header bytes written so far and then the payload. It has to be
  // computed before it is appended itself, which brings the header to 20 bytes.
  crc = crc32(crc, reinterpret_cast<const Bytef*>(file.data()), static_cast<uInt>(file.size()));
  crc = crc32(crc, reinterpret_cast<const Bytef*>(payload.data()), static_cast<uInt>(payload.size()));
  appendU32(file, static_cast<std::uint32_t>(crc));
  return file + payload;
}

// "f0", "d3"...; built by appending, which GCC 12's -Wrestrict does not misread at -O3.
std::string numberedKey(char prefix, std::size_t i) {
  std::string key(1, prefix);
  key += std::to_string(i);
  return key;
}

class UserDefaultTest : public StoreTestFolder {
 protected:
  void SetUp() override {
    // The base class creates the folder that file() builds on, so it must run first.
    StoreTestFolder::SetUp();
    path = file("UserDefault.store");
    store.open(path);
  }
  void TearDown() override {
    // Detaches the shared store before its folder is deleted, so it does not carry a path to a
    // removed folder into the next test.
    store.open("");
    StoreTestFolder::TearDown();
  }
  // Flushes, then reads the file back as a new process would.
  void reopen() {
    // Without the flush, opening would read the file as it was before the latest changes.
    store.flush();
    store.open(path);
  }
  void writeFile(const std::string& bytes) {
    // Detaches the store first, so the bytes are not written under a path it still has open. The
    // temporary stream closes at the end of its statement, so the bytes are readable when this
    // returns.
    store.open("");
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Counts the copies of damaged files by the mark that setting aside puts in their names.
  std::size_t filesAside() const {
    std::size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().filename().string().find(".corrupt-") != std::string::npos) ++n;
    }
    return n;
  }

  UserDefault& store = UserDefault::getInstance();
  std::string path;
};

}  // namespace

TEST_F(UserDefaultTest, KeysNeverWrittenReadAsZeroOrTheGivenDefault) {
  EXPECT_EQ(store.getIntegerForKey("none"), 0);
  EXPECT_EQ(store.getFloatForKey("none"), 0.0f);
  EXPECT_EQ(store.getDoubleForKey("none"), 0.0);
  EXPECT_FALSE(store.getBoolForKey("none"));
  EXPECT_EQ(store.getStringForKey("none"), "");
  EXPECT_EQ(store.getIntegerForKey("none", 7), 7);
  EXPECT_EQ(store.getFloatForKey("none", 1.5f), 1.5f);
  EXPECT_EQ(store.getDoubleForKey("none", 2.5), 2.5);
  EXPECT_TRUE(store.getBoolForKey("none", true));
  EXPECT_EQ(store.getStringForKey("none", "x"), "x");
  // Reading with a default must not store that default.
  EXPECT_FALSE(store.hasKey("none"));
}

TEST_F(UserDefaultTest, ReadsAcrossKinds) {
  struct Case {
    const char* name;
    void (*write)(UserDefault&);
    int asInt;
    bool asBool;
    double asDouble;
    const char* asString;
  };
  // Text is parsed as a number for numeric reads, but "true" is a bool and still reads as 0. Out
  // of range doubles clamp to the int limit, as casting them directly would be undefined
  // behaviour, and NaN gives int 0 yet bool true because it is not zero.
  const Case cases[] = {
      {"int 1 reads true", [](UserDefault& s) { s.setIntegerForKey("k", 1); }, 1, true, 1.0, "1"},
      {"int -3 reads true", [](UserDefault& s) { s.setIntegerForKey("k", -3); }, -3, true, -3.0, "-3"},
      {"int 0 reads false", [](UserDefault& s) { s.setIntegerForKey("k", 0); }, 0, false, 0.0, "0"},
      {"true reads 1", [](UserDefault& s) { s.setBoolForKey("k", true); }, 1, true, 1.0, "true"},
      {"false reads 0", [](UserDefault& s) { s.setBoolForKey("k", false); }, 0, false, 0.0, "false"},
      {"float truncates toward zero", [](UserDefault& s) { s.setFloatForKey("k", -2.75f); }, -2, true, -2.75,
       "-2.75"},
      {"double above the int range clamps", [](UserDefault& s) { s.setDoubleForKey("k", 1e12); }, INT32_MAX, true,
       1e12, "1e+12"},
      {"NaN reads as int 0", [](UserDefault& s) { s.setDoubleForKey("k", std::nan("")); }, 0, true,
       std::nan(""), "nan"},
      {"numeric string parses", [](UserDefault& s) { s.setStringForKey("k", "42"); }, 42, true, 42.0, "42"},
      {"decimal string parses", [](UserDefault& s) { s.setStringForKey("k", " 2.5"); }, 2, true, 2.5, " 2.5"},
      {"string true", [](UserDefault& s) { s.setStringForKey("k", "true"); }, 0, true, 0.0, "true"},
      {"non-numeric string", [](UserDefault& s) { s.setStringForKey("k", "abc"); }, 0, false, 0.0, "abc"},
      {"empty string", [](UserDefault& s) { s.setStringForKey("k", ""); }, 0, false, 0.0, ""},
  };
  for (const Case& c : cases) {
    // Each case runs against memory and again after a reopen, so a kind lost in the file would
    // show as a different conversion.
    for (bool afterReopen : {false, true}) {
      // Removes the previous case's value so that its kind cannot influence this write.
      store.deleteValueForKey("k");
      c.write(store);
      if (afterReopen) reopen();
      const std::string where = std::string(c.name) + (afterReopen ? " (reopened)" : "");
      EXPECT_EQ(store.getIntegerForKey("k"), c.asInt) << where;
      EXPECT_EQ(store.getBoolForKey("k"), c.asBool) << where;
      // NaN is unequal even to itself, so it needs its own check.
      if (std::isnan(c.asDouble)) {
        EXPECT_TRUE(std::isnan(store.getDoubleForKey("k"))) << where;
      } else {
        EXPECT_EQ(store.getDoubleForKey("k"), c.asDouble) << where;
        EXPECT_EQ(store.getFloatForKey("k"), static_cast<float>(c.asDouble)) << where;
      }
      EXPECT_EQ(store.getStringForKey("k"), c.asString) << where;
      EXPECT_TRUE(store.hasKey("k")) << where;
    }
  }
}

TEST_F(UserDefaultTest, FloatsAndDoublesRoundTripBitForBit) {
  // The bit_cast entries are NaNs with payload bits. The loops take their count from this list and
  // index the doubles with it, so both lists must keep the same length.
  const float floats[] = {0.1f, -0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity(), std::bit_cast<float>(0x7FC12345u), 1.0f / 3.0f};
  const double doubles[] = {0.1, -0.0, std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
                            -std::numeric_limits<double>::infinity(), std::bit_cast<double>(0x7FF8000000ABCDEFull),
                            1.0 / 3.0};
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    store.setFloatForKey(numberedKey('f', i), floats[i]);
    store.setDoubleForKey(numberedKey('d', i), doubles[i]);
  }
  reopen();
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    // Compares bits because == would treat -0.0 as 0.0 and reject a NaN that came back intact.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.getFloatForKey(numberedKey('f', i))),
              std::bit_cast<std::uint32_t>(floats[i]))
        << "float " << i;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(store.getDoubleForKey(numberedKey('d', i))),
              std::bit_cast<std::uint64_t>(doubles[i]))
        << "double " << i;
  }
  // Writing -0.0 over 0.0 is a change, though the two compare equal.
  store.setFloatForKey("zero", 0.0f);
  reopen();
  // The reopen above made 0.0 the saved value. A setter that skipped unchanged values by comparing
  // with == would drop this write.
  store.setFloatForKey("zero", -0.0f);
  reopen();
  EXPECT_TRUE(std::signbit(store.getFloatForKey("zero")));
}

TEST_F(UserDefaultTest, OddKeysAndValuesSurvive) {
  // The explicit length of 8 keeps the zero bytes, which a plain literal would lose at the first
  // one. That entry also starts with the file's own magic, so it would confuse a reader that
  // searched for it.
  const std::string odd[] = {
      "",
      "line one\nline two\r\n",
      "quotes \" ' and \\ backslash",
      "tab\tand = equals: colon",
      "\xE4\xB8\xAD\xE6\x96\x87 and \xED\x95\x9C\xEA\xB8\x80 and \xF0\x9F\x8E\xAC",
      std::string("EKVS\x01\x00\x00\x00", 8),
      std::string(100000, 'z'),
  };
  for (std::size_t i = 0; i < std::size(odd); ++i) {
    // Each string is a key whose value is the next string, and the last wraps round to the first.
    // Thus the empty string is tested as a key and also as the value under the 100000 character
    // key.
    store.setStringForKey(odd[i], odd[(i + 1) % std::size(odd)]);
  }
  const auto before = store.snapshot();
  reopen();
  EXPECT_EQ(store.snapshot(), before);
  for (std::size_t i = 0; i < std::size(odd); ++i) {
    EXPECT_EQ(store.getStringForKey(odd[i]), odd[(i + 1) % std::size(odd)]) << "key " << i;
  }
}

TEST_F(UserDefaultTest, DeleteAndOverwriteAreKeptAcrossReopen) {
  store.setIntegerForKey("a", 1);
  store.setIntegerForKey("b", 2);
  reopen();
  store.deleteValueForKey("a");
  store.setStringForKey("b", "two");
  reopen();
  EXPECT_FALSE(store.hasKey("a"));
  EXPECT_EQ(store.getStringForKey("b"), "two");
  // The old integer 2 must be gone: "two" does not parse, so it reads as 0.
  EXPECT_EQ(store.getIntegerForKey("b"), 0);
}

TEST_F(UserDefaultTest, UnflushedChangesAreNotOnDisk) {
  store.setIntegerForKey("kept", 1);
  store.flush();
  store.setIntegerForKey("lost", 1);
  // A second reader of the file sees only what was flushed.
  std::string bytes, error;
  // Goes through StoreFile instead of reopening, so the store keeps its unflushed change while the
  // file is inspected.
  ASSERT_EQ(engine::StoreFile::read(path, bytes, error), engine::StoreFile::ReadStatus::Read);
  const auto entries = engine::StoreFile::decode(bytes, error);
  ASSERT_TRUE(entries) << error;
  EXPECT_EQ(entries->count("kept"), 1u);
  EXPECT_EQ(entries->count("lost"), 0u);
}

TEST_F(UserDefaultTest, BadFilesAreMovedAsideAndTheStoreStartsEmpty) {
  store.setIntegerForKey("coins", 120);
  store.setStringForKey("name", "someone");
  store.flush();
  std::string good;
  {
    std::string error;
    ASSERT_EQ(engine::StoreFile::read(path, good, error), engine::StoreFile::ReadStatus::Read);
  }
  std::string flipped = good;
  // The third byte from the end lies inside the last entry's value, be it the 4 byte int or the 7
  // character name. Lengths stay valid, so the checksum alone can notice.
  flipped[flipped.size() - 3] ^= 0x40;
  std::string badVersion = good;
  // Byte 4 is the low byte of the version, right after the magic. The checksum is not recomputed,
  // yet the expected reason is the version, so the version has to be checked before the checksum.
  badVersion[4] = 9;
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  // From "repeated key" on, the files carry a correct header and checksum, so they get past the
  // outer checks and fail in the entries themselves.
  const Case cases[] = {
      {"empty file", "", "empty"},
      {"shorter than the header", good.substr(0, 10), "truncated"},
      {"truncated payload", good.substr(0, good.size() - 1), "truncated"},
      {"trailing bytes", good + "x", "padded"},
      {"one flipped bit", flipped, "checksum"},
      {"unknown version", badVersion, "version"},
      {"text garbage", "coins=120\nname=someone\n", "magic"},
      {"repeated key", fileAround(2, entry('i', "a", std::string(4, '\1')) + entry('i', "a", std::string(4, '\2'))),
       "repeats"},
      {"int of 3 bytes", fileAround(1, entry('i', "a", "abc")), "malformed"},
      {"bool of value 2", fileAround(1, entry('b', "a", "\2")), "malformed"},
      {"unknown kind", fileAround(1, entry('q', "a", "x")), "malformed"},
      {"fewer entries than counted", fileAround(2, entry('s', "a", "x")), "malformed"},
      {"more entries than counted", fileAround(1, entry('s', "a", "x") + entry('s', "b", "y")), "after the last"},
  };
  // The helper spells files as the encoder does.
  ASSERT_EQ(fileAround(1, entry('s', "k", "v")), engine::StoreFile::encode({{"k", std::string("v")}}));
  for (const Case& c : cases) {
    writeFile(c.bytes);
    // Taken before opening so that the check below measures just this case's copy.
    const std::size_t asideBefore = filesAside();
    engine::LogCapture capture;
    store.open(path);
    // One line must carry both the reason and the news that the file was moved.
    EXPECT_EQ(capture.lines().size(), 1u) << c.name;
    EXPECT_TRUE(capture.contains(c.reason)) << c.name;
    EXPECT_TRUE(capture.contains("moved aside")) << c.name;
    EXPECT_EQ(store.snapshot().size(), 0u) << c.name;
    // The damaged file is moved, not copied, which leaves the path free for the next flush.
    EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
    EXPECT_EQ(filesAside(), asideBefore + 1) << c.name << ": the damaged file is kept";
    // The game goes on and its next flush makes a good file again.
    store.setIntegerForKey("coins", 5);
    reopen();
    EXPECT_EQ(store.getIntegerForKey("coins"), 5) << c.name;
    // Clears this case's copy. Inside this loop `entry` is a directory item and hides the helper
    // function of that name.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
        std::filesystem::remove(entry.path());
      }
    }
  }
}

TEST_F(UserDefaultTest, MissingFileIsAFirstRunWithoutALogLine) {
  engine::LogCapture capture;
  store.open(file("sub/folder/never.store"));
  EXPECT_TRUE(capture.lines().empty());
  store.setBoolForKey("first", true);
  // No flush comes before this: sync has to write the change itself, creating the folders on the
  // way.
  store.sync();
  EXPECT_TRUE(std::filesystem::exists(file("sub/folder/never.store"))) << "missing folders are created";
}

TEST_F(UserDefaultTest, AFailedSaveIsLoggedOnceRetriedByTheFrameAndReportedUntilItLands) {
  engine::LogCapture capture;
  // A path under a regular file cannot be created until the file makes way for a folder.
  std::ofstream(file("plain")) << "x";
  store.open(file("plain/store"));
  store.setIntegerForKey("a", 1);
  // Both calls may try the save and fail, in each of five frames, yet the log must get a single
  // line.
  for (int frame = 0; frame < 5; ++frame) {
    store.flush();
    store.endFrame();
  }
  EXPECT_EQ(capture.count("cannot save"), 1u) << "one line for a lasting cause, not one a frame";
  // A failed save costs nothing in memory: the value still reads back and stays marked as unsaved.
  EXPECT_EQ(store.getIntegerForKey("a"), 1);
  EXPECT_TRUE(store.hasUnsavedChanges());
  // The cause is already logged, but sync must still report the loss, since it may be the last
  // chance before the process ends.
  store.sync();
  EXPECT_EQ(capture.count("not saved"), 1u) << "background and quit say what is only in memory";

  std::filesystem::remove(file("plain"));
  std::filesystem::create_directory(file("plain"));
  // No flush from the game: the frames alone retry, at most about a second apart.
  for (int frame = 0; frame < 70 && store.hasUnsavedChanges(); ++frame) store.endFrame();
  // The loop above ends as soon as a retry succeeds or after 70 frames, so this tells the two
  // apart.
  EXPECT_FALSE(store.hasUnsavedChanges());
  EXPECT_TRUE(capture.contains("saved again"));
  // Opening again reads from disk, which proves that the retry really wrote the value.
  store.open(file("plain/store"));
  EXPECT_EQ(store.getIntegerForKey("a"), 1);
}

// A folder (or a pipe) at the store's path or at its temporary path once swallowed every later save.
TEST_F(UserDefaultTest, WhatIsNotAFileAtEitherPathIsSetAsideAndSavingGoesOn) {
  enum class When { BeforeTheRun, DuringTheRun };
  struct Case {
    const char* name;
    bool atTemporary;
    When when;
    bool pipe;
  };
  const Case cases[] = {
      {"folder at the store, found at start", false, When::BeforeTheRun, false},
      {"folder at the temporary, found at start", true, When::BeforeTheRun, false},
      {"folder at the store, made during the run", false, When::DuringTheRun, false},
      {"folder at the temporary, made during the run", true, When::DuringTheRun, false},
      {"pipe at the store, found at start", false, When::BeforeTheRun, true},
      {"pipe at the temporary, made during the run", true, When::DuringTheRun, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case has its own folder, so the copies set aside in one are not counted in another.
    const std::string storePath = file("case" + std::to_string(++n) + "/UserDefault.store");
    const std::string blocked = c.atTemporary ? engine::StoreFile::temporaryPath(storePath) : storePath;
    std::filesystem::create_directories(std::filesystem::path(storePath).parent_path());
    // Replaces whatever is at the path with a pipe or a folder. The folder gets a file inside, so
    // it cannot simply be removed as an empty one, and that file later shows whether the contents
    // were kept.
    auto block = [&] {
      std::filesystem::remove(blocked);
      if (c.pipe) {
        // This ASSERT returns from the lambda, not from the test.
        ASSERT_EQ(mkfifo(blocked.c_str(), 0644), 0);
      } else {
        std::filesystem::create_directory(blocked);
        std::ofstream(blocked + "/kept") << "mine";
      }
    };
    engine::LogCapture capture;
    if (c.when == When::BeforeTheRun) block();
    store.open(storePath);
    store.setIntegerForKey("coins", 1);
    store.flush();
    if (c.when == When::DuringTheRun) block();
    store.setIntegerForKey("coins", 2);
    // When the obstacle appeared during the run, this flush has to move it aside and still
    // complete the save, without waiting for a later frame.
    store.flush();
    // Reads the file back, so the 2 checked below comes from disk and not from memory.
    store.open(storePath);
    EXPECT_EQ(capture.count("moved aside"), 1u) << c.name;
    EXPECT_EQ(capture.count("cannot save"), 0u) << c.name << ": the save was made once the way was clear";
    EXPECT_EQ(store.getIntegerForKey("coins"), 2) << c.name;
    EXPECT_FALSE(store.hasUnsavedChanges()) << c.name;

    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(storePath).parent_path())) {
      if (entry.path().filename().string().find(".corrupt-") != std::string::npos) aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u) << c.name;
    // A pipe holds no contents to look for, so its presence among the set-aside names is enough.
    if (!c.pipe) {
      EXPECT_TRUE(std::filesystem::exists(aside[0] / "kept")) << c.name << ": what was there is kept";
    }

    // The next run finds a store and nothing in its way.
    engine::LogCapture nextRun;
    store.setIntegerForKey("coins", 3);
    store.flush();
    store.open(storePath);
    // The message is built just when the check fails, that is, when there is at least one line, so
    // front() is not reached on an empty list.
    EXPECT_TRUE(nextRun.lines().empty()) << c.name << ": " << nextRun.lines().front().text;
    EXPECT_EQ(store.getIntegerForKey("coins"), 3) << c.name;
  }
}

TEST_F(UserDefaultTest, DamagedStoresSetAsideInOneSecondKeepEachCopy) {
  const std::vector<std::string> damaged = {"first damage", "second damage", "third damage"};
  engine::LogCapture capture;
  // The rounds follow each other so fast that names built from the time in seconds alone would
  // collide, and a later copy would replace an earlier one.
  for (const std::string& bytes : damaged) {
    writeFile(bytes);
    store.open(path);
  }
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".corrupt-") == std::string::npos) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    // The stream buffer iterators copy raw bytes, whitespace included.
    kept.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Directory order is unspecified, so the copies are sorted. The damaged list must therefore stay
  // in alphabetical order itself.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, damaged);
}

TEST_F(UserDefaultTest, MemoryOnlyStoreNeverTouchesDisk) {
  store.open("");
  store.setIntegerForKey("a", 1);
  store.flush();
  store.sync();
  EXPECT_EQ(store.getIntegerForKey("a"), 1);
  // The fixture already opened a real path in this folder, so this also shows that opening a
  // missing store creates no file.
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(UserDefaultTest, FsyncRunsAtMostOnceAFrameAndAtOnceOnSync) {
  // The count runs on in the shared store from test to test, so the checks compare against this
  // starting value.
  const std::size_t start = store.syncCount();
  store.endFrame();
  EXPECT_EQ(store.syncCount(), start) << "nothing flushed, nothing to sync";

  for (int i = 0; i < 3; ++i) {
    store.setIntegerForKey("frame", i);
    store.flush();
  }
  store.endFrame();
  store.endFrame();
  // The second endFrame found nothing left to sync and added nothing; the flushes themselves do
  // not fsync.
  EXPECT_EQ(store.syncCount(), start + 1) << "three flushes in a frame, one fsync";

  store.setIntegerForKey("quit", 1);
  store.sync();
  EXPECT_EQ(store.syncCount(), start + 2) << "sync flushes and fsyncs at once";
  store.sync();
  // A sync without changes must not cost another fsync.
  EXPECT_EQ(store.syncCount(), start + 2) << "nothing new to sync";
  store.open(path);
  EXPECT_EQ(store.getIntegerForKey("quit"), 1);
}

TEST_F(UserDefaultTest, TemporaryLeftByACrashIsIgnored) {
  store.setIntegerForKey("a", 1);
  store.flush();
  store.open("");
  // Imitates a process that died while writing the temporary file, before it could take the
  // store's place.
  std::ofstream(engine::StoreFile::temporaryPath(path), std::ios::binary) << "half a fi";
  engine::LogCapture capture;
  store.open(path);
  EXPECT_EQ(store.getIntegerForKey("a"), 1);
  EXPECT_TRUE(capture.lines().empty());
  // Opening also removes the leftover, and silently, as the store itself is whole.
  EXPECT_FALSE(std::filesystem::exists(engine::StoreFile::temporaryPath(path)));
}
