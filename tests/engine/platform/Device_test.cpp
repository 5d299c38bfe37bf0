/*
 * Checks what becomes of message boxes and links, both without a backend and with the SDL one.
 * With a null backend the shared Device keeps each request in a list that the test reads back.
 * SdlDevice first decides whether a link may be opened, then starts an opener program with it;
 * here that program is a small script that writes down what it received.
 */
#include "engine/platform/Device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/backends/sdl/SdlDevice.h"
#include "engine/platform/LogCapture.h"

using engine::Device;

TEST(Device, HeadlessRecordsMessageBoxesAndLinksInOrder) {
  Device& device = Device::instance();
  device.setBackend(nullptr);
  // The recorded lists belong to the shared device, so they are emptied before and after to keep
  // tests apart.
  device.clearRecorded();
  device.messageBox("Item Missing 7", "Info");
  device.openURL("https://example.org/a b");
  device.messageBox("second", "");
  const auto& recorded = device.recorded();
  ASSERT_EQ(recorded.messageBoxes.size(), 2u);
  EXPECT_EQ(recorded.messageBoxes[0], (std::pair<std::string, std::string>{"Item Missing 7", "Info"}));
  EXPECT_EQ(recorded.messageBoxes[1].first, "second");
  EXPECT_EQ(recorded.urls, (std::vector<std::string>{"https://example.org/a b"}));
  device.clearRecorded();
}

TEST(SdlDevice, OpensOnlyWebMailAndStoreLinks) {
  struct Case {
    const char* url;
    bool openable;
  };
  // The scheme is matched in any letter case, and text without a scheme is refused, such as
  // --help, which a program could take for an option. A good scheme is not enough by itself: the
  // line break in the last row gets that link refused.
  const Case cases[] = {
      {"https://example.org/app?id=1&x=2", true}, {"HTTP://example.org", true}, {"market://details?id=x", true},
      {"mailto:someone@example.org", true},       {"file:///etc/passwd", false}, {"javascript:alert(1)", false},
      {"--help", false},                          {"", false},                   {"https://a\nb", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::SdlDevice::isOpenable(c.url), c.openable) << c.url;
}

TEST(SdlDevice, HandsTheLinkToTheOpenerAsOneArgumentWithoutAShell) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const auto folder = std::filesystem::temp_directory_path() / ("device-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string script = (folder / "opener").string();
  const std::string out = (folder / "args").string();
  {
    // The inner scope closes the script before it is run: its text must be on disk, and Linux will
    // not execute a file that is still open for writing.
    std::ofstream s(script);
    // The script writes its argument count and first argument to a temporary file and then renames
    // it, so the file the test waits for is complete as soon as it exists.
    s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out << ".tmp' && mv '" << out << ".tmp' '" << out << "'\n";
  }
  chmod(script.c_str(), 0755);
  engine::SdlDevice device(script);
  // A shell would split this at the space and the semicolon, run touch and expand $(id). Passed as
  // one argument it arrives unchanged, and the file named in it is never created.
  const std::string url = "https://example.org/a b;touch " + (folder / "pwned").string() + " $(id) 'q'";
  device.openURL(url);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The opener runs as a separate process, so the test polls for its output. After five seconds it
  // goes on, and the empty reads fail the checks below.
  while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::ifstream in(out);
  std::string count, argument;
  std::getline(in, count);
  std::getline(in, argument);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(argument, url);
  EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));

  engine::LogCapture capture;
  device.openURL("file:///etc/passwd");
  EXPECT_TRUE(capture.contains("refused"));
  std::filesystem::remove_all(folder);
}
