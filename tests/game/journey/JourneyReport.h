#pragma once
// What a journey child process tells the test that started it, through a file it appends to: marks
// ("title", "playing", "done") and, after every frame that saved the store, the store file's bytes. Each
// entry is one write of whole lines ending with its own end line, so a child killed at any moment
// leaves only whole entries behind (a cut last line has no end line and is ignored).
#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace journey_test {

// The store file's bytes, as hex.
inline std::string toHex(const std::string& text) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out.empty() ? "-" : out;
}
inline std::string fromHex(const std::string& hex) {
  std::string out;
  if (hex == "-") return out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

class ReportWriter {
 public:
  explicit ReportWriter(const std::string& path) : _fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644)) {}
  ~ReportWriter() {
    if (_fd >= 0) ::close(_fd);
  }
  ReportWriter(const ReportWriter&) = delete;
  ReportWriter& operator=(const ReportWriter&) = delete;

  void mark(const std::string& what) { write("mark " + what + "\nend\n"); }
  // The store file's bytes after frame `frame`.
  void frame(long frame, const std::string& storeBytes) {
    write("frame " + std::to_string(frame) + " " + toHex(storeBytes) + "\nend\n");
  }

 private:
  void write(const std::string& text) {
    if (_fd < 0) return;
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = ::write(_fd, text.data() + done, text.size() - done);
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  }
  int _fd;
};

// A report read back: the marks in order, and the store file after each reported frame.
struct Report {
  std::vector<std::string> marks;
  std::vector<std::pair<long, std::string>> frames;  // in frame order

  bool hasMark(const std::string& what) const {
    for (const std::string& m : marks) {
      if (m == what || m.rfind(what + " ", 0) == 0) return true;
    }
    return false;
  }
  std::string markValue(const std::string& what) const {
    for (const std::string& m : marks) {
      if (m.rfind(what + " ", 0) == 0) return m.substr(what.size() + 1);
    }
    return {};
  }
  // The store file as of frame `frame` (the last reported at or before it), else `start`.
  std::string storeAt(long frame, const std::string& start) const {
    std::string store = start;
    for (const auto& [f, bytes] : frames) {
      if (f > frame) break;
      store = bytes;
    }
    return store;
  }

  static Report read(const std::string& path) {
    Report report;
    std::ifstream in(path);
    std::string line;
    std::vector<std::string> entry;
    while (std::getline(in, line)) {
      if (line != "end") {
        entry.push_back(line);
        continue;
      }
      if (entry.size() == 1 && entry.front().rfind("mark ", 0) == 0) {
        report.marks.push_back(entry.front().substr(5));
      } else if (entry.size() == 1 && entry.front().rfind("frame ", 0) == 0) {
        std::istringstream fields(entry.front().substr(6));
        long frame = 0;
        std::string hex;
        fields >> frame >> hex;
        report.frames.emplace_back(frame, fromHex(hex));
      }
      entry.clear();
    }
    return report;
  }
};

}  // namespace journey_test
