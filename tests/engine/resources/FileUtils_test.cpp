/*
 * Checks name lookup, whole-file reads with a size cap, writing, the writable folder and
 * property-list files, using real files in a temporary folder. FileUtils is a single shared
 * object, so the fixture saves its root and search paths before each test and puts them back
 * afterwards. Failed reads and writes are judged by two things together: an empty or false result,
 * and the number of lines logged.
 */
#include "engine/resources/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "TempFolder.h"
#include "engine/platform/LogCapture.h"

namespace {

using engine::FileUtils;
using engine::LogCapture;
using resources_test::TempFolder;

// Puts the shared FileUtils back the way each test found it.
class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _root = files().getDefaultResourceRootPath();
    _paths = files().getSearchPaths();
  }
  // GoogleTest runs this even when an ASSERT ended the test early, so changed settings don't leak
  // into the next one.
  void TearDown() override {
    files().setDefaultResourceRootPath(_root);
    files().setSearchPaths(_paths);
    // An empty path returns to the default writable folder, as the XDG test below relies on.
    files().setWritablePath("");
  }
  static FileUtils& files() { return FileUtils::getInstance(); }

  TempFolder temp;

 private:
  std::string _root;
  std::vector<std::string> _paths;
};

TEST_F(FileUtilsTest, ResolvesRootFirstThenSearchPathsInOrder) {
  temp.write("root/both.txt", "root");
  temp.write("a/both.txt", "a");
  temp.write("a/onlyA.txt", "a");
  temp.write("a/dup.txt", "a");
  temp.write("b/dup.txt", "b");
  temp.write("b/sub/nested.txt", "b");
  temp.write("root/rel/relative.txt", "rel");
  // The file inside makes "folder" a real directory under the root, so the lookup finds something
  // by that name and must still turn it down.
  temp.write("root/folder/.keep", "");
  files().setDefaultResourceRootPath(temp.file("root"));
  // The paths come in three forms: without a trailing slash, with one, and relative. The expected
  // results contain no doubled slash, so joining has to cope with each.
  files().setSearchPaths({temp.file("a"), temp.file("b/"), "rel"});

  struct Row {
    const char* name;
    std::string request;
    std::string expected;
  };
  const Row rows[] = {
      {"root wins over a search path", "both.txt", temp.file("root/both.txt")},
      {"first search path holding it", "onlyA.txt", temp.file("a/onlyA.txt")},
      {"earlier search path wins", "dup.txt", temp.file("a/dup.txt")},
      {"name with a folder part", "sub/nested.txt", temp.file("b/sub/nested.txt")},
      {"relative search path counts from the root", "relative.txt", temp.file("root/rel/relative.txt")},
      {"absolute path used as it is", temp.file("b/dup.txt"), temp.file("b/dup.txt")},
      {"missing absolute path", temp.file("nowhere.txt"), ""},
      {"missing name", "nowhere.txt", ""},
      {"a folder is not a file", "folder", ""},
      {"empty name", "", ""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(files().fullPathForFilename(row.request), row.expected) << row.name;
    // Existence must agree with lookup: a name exists exactly when it resolves to a non-empty
    // path.
    EXPECT_EQ(files().isFileExist(row.request), !row.expected.empty()) << row.name;
  }
}

TEST_F(FileUtilsTest, AddSearchPathKeepsOrderAndSkipsDuplicates) {
  files().setSearchPaths({"/x", "/y/"});
  files().addSearchPath("/z");
  files().addSearchPath("/w", true);
  // Paths are compared after a trailing slash is added, so "/x/" equals the earlier "/x". It
  // neither repeats nor moves: "/z" went to the end, "/w" to the front, and the list stays at
  // four.
  files().addSearchPath("/x/");
  EXPECT_EQ(files().getSearchPaths(), (std::vector<std::string>{"/w/", "/x/", "/y/", "/z/"}));
}

TEST_F(FileUtilsTest, ReadsWholeFilesAndRefusesBadOnesWithOneLine) {
  temp.write("data.bin", std::string("a\0b", 3));
  temp.write("empty.bin", "");
  temp.write("big.bin", std::string(100, 'x'));
  files().setDefaultResourceRootPath(temp.path());

  struct Row {
    const char* name;
    std::string file;
    // The cap is in bytes and inclusive: 100 bytes pass with a cap of 100 and are refused whole,
    // not cut short, with 99.
    std::size_t cap;
    std::string expected;
    // Lines for one read. The loop reads each file twice, as bytes and as text, and so expects
    // double this number.
    std::size_t logLines;
  };
  const Row rows[] = {
      {"binary contents", "data.bin", 1000, std::string("a\0b", 3), 0},
      {"empty file is empty, not an error", "empty.bin", 1000, "", 0},
      {"at the cap", "big.bin", 100, std::string(100, 'x'), 0},
      {"over the cap", "big.bin", 99, "", 1},
      {"missing file", "missing.bin", 1000, "", 1},
      {"a folder", temp.path(), 1000, "", 1},
  };
  for (const Row& row : rows) {
    LogCapture log;
    const std::vector<std::uint8_t> data = files().getDataFromFile(row.file, row.cap);
    EXPECT_EQ(std::string(data.begin(), data.end()), row.expected) << row.name;
    EXPECT_EQ(files().getStringFromFile(row.file, row.cap), row.expected) << row.name;
    EXPECT_EQ(log.lines().size(), 2 * row.logLines) << row.name;
  }
}

TEST_F(FileUtilsTest, WritesFilesAndCreatesFolders) {
  const std::string folder = temp.file("one/two/three");
  // This test has made none of the three levels beforehand, so the call has to create the parents
  // too.
  ASSERT_TRUE(files().createDirectory(folder));
  EXPECT_TRUE(files().isDirectoryExist(folder));
  ASSERT_TRUE(files().writeStringToFile("hello", folder + "/greeting.txt"));
  EXPECT_EQ(files().getStringFromFile(folder + "/greeting.txt"), "hello");

  LogCapture log;
  // Unlike createDirectory, writing a file doesn't create missing folders.
  EXPECT_FALSE(files().writeStringToFile("x", temp.file("no/such/folder/file.txt")));
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(FileUtilsTest, WritablePathIsSettableAndDefaultsToTheXdgDataFolder) {
  // Set without a trailing slash but returned with one, so callers can append a file name
  // directly.
  files().setWritablePath(temp.file("store"));
  EXPECT_EQ(files().getWritablePath(), temp.file("store/"));
  EXPECT_TRUE(files().isDirectoryExist(temp.file("store")));

  const char* previous = std::getenv("XDG_DATA_HOME");
  // The value is copied because the pointer from getenv may stop being valid once setenv changes
  // the variable.
  const std::string saved = previous ? previous : "";
  ::setenv("XDG_DATA_HOME", temp.file("xdg").c_str(), 1);
  // Clearing the explicit path forces the default, which must be read while the variable still
  // points into the temporary folder.
  files().setWritablePath("");
  const std::string path = files().getWritablePath();
  // A variable that was unset is removed again rather than left set to an empty text.
  if (previous) {
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
  // The folder is named after the running program.
  EXPECT_EQ(path, temp.file("xdg/engine_resources_tests/"));
  EXPECT_TRUE(files().isDirectoryExist(path));
}

TEST_F(FileUtilsTest, PropertyListFilesGiveEmptyResultsAndOneLineOnBadInput) {
  const std::string dict =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>a</key>"
      "<array><string>x</string></array></dict></plist>\n";
  const std::string array = "<plist version=\"1.0\"><array><integer>3</integer></array></plist>";
  temp.write("dict.plist", dict);
  temp.write("array.plist", array);
  temp.write("empty.plist", "");
  temp.write("truncated.plist", dict.substr(0, dict.size() / 2));
  temp.write("garbage.plist", "\x01\x02not a plist at all\xff");
  // Eleven bytes: the eight-byte header and the start of a dictionary, with no offset table or
  // trailer.
  temp.write("binary-truncated.plist", std::string("bplist00\xd1\x01\x02", 11));
  files().setDefaultResourceRootPath(temp.path());

  struct Row {
    const char* name;
    const char* file;
    // A well-formed file of the other kind counts as a failure too: the dictionary read as a
    // vector gives an empty result and one line.
    bool mapLoads;
    bool vectorLoads;
  };
  const Row rows[] = {
      {"dictionary", "dict.plist", true, false},
      {"array", "array.plist", false, true},
      {"missing", "missing.plist", false, false},
      {"empty", "empty.plist", false, false},
      {"truncated XML", "truncated.plist", false, false},
      {"garbage", "garbage.plist", false, false},
      {"truncated binary", "binary-truncated.plist", false, false},
  };
  for (const Row& row : rows) {
    {
      LogCapture log;
      const engine::ValueMap map = files().getValueMapFromFile(row.file);
      // Emptiness can stand for failure here because both good files hold one element.
      EXPECT_EQ(!map.empty(), row.mapLoads) << row.name;
      EXPECT_EQ(log.lines().size(), row.mapLoads ? 0u : 1u) << row.name;
    }
    {
      LogCapture log;
      const engine::ValueVector vector = files().getValueVectorFromFile(row.file);
      EXPECT_EQ(!vector.empty(), row.vectorLoads) << row.name;
      EXPECT_EQ(log.lines().size(), row.vectorLoads ? 0u : 1u) << row.name;
    }
  }
  const engine::ValueMap map = files().getValueMapFromFile("dict.plist");
  // ASSERT stops the test before the at call below, which would throw on a missing key.
  ASSERT_EQ(map.count("a"), 1u);
  EXPECT_EQ(map.at("a").asValueVector().at(0).asString(), "x");
}

TEST_F(FileUtilsTest, WrittenValueMapReadsBack) {
  engine::ValueMap map;
  map["name"] = engine::Value("hall");
  map["count"] = engine::Value(8);
  // 1.5 has an exact binary form, so the comparison after reading back can be exact.
  map["list"] = engine::Value(engine::ValueVector{engine::Value(1.5), engine::Value(true)});
  ASSERT_TRUE(files().writeValueMapToFile(map, temp.file("out.plist")));
  EXPECT_EQ(files().getValueMapFromFile(temp.file("out.plist")), map);
}

}  // namespace
