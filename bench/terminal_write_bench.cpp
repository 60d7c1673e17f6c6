// Measures CursesTerminal's output to a pseudo-terminal: the time to write full
// 80x25 frames in which every cell changes (target: at most 1 ms each), and the
// bytes a frame with a single changed cell sends (target: only that cell).
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/terminal/curses_terminal.h"

namespace {

constexpr TPoint kSize{80, 25};
constexpr int kFrames = 2000;

// Drains the pty's master side, counting the bytes and keeping the latest ones. The
// thread never blocks in read(): it waits at most kPollMs for bytes and looks at the
// stop flag in between, so that the destructor's join always returns.
class TDrain {
 public:
  explicit TDrain(int fd) : fd_(fd), thread_([this] { Run(); }) {}
  ~TDrain() {
    stop_ = true;
    thread_.join();
  }

  long long Bytes() const { return bytes_; }

  // Waits until nothing has arrived for 50 ms and returns what arrived since the last call.
  std::string Settle() {
    long long seen = -1;
    while (seen != bytes_) {
      seen = bytes_;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::lock_guard<std::mutex> lock(mutex_);
    std::string recent;
    recent.swap(recent_);
    return recent;
  }

 private:
  static constexpr int kPollMs = 20;

  void Run() {
    char buffer[65536];
    while (!stop_) {
      pollfd source{fd_, POLLIN, 0};
      if (poll(&source, 1, kPollMs) <= 0 || (source.revents & POLLIN) == 0) continue;
      ssize_t count = read(fd_, buffer, sizeof buffer);
      if (count <= 0) continue;
      std::lock_guard<std::mutex> lock(mutex_);
      recent_.append(buffer, static_cast<std::size_t>(count));
      if (recent_.size() > 1 << 20) recent_.erase(0, recent_.size() - 4096);
      bytes_ += count;
    }
  }

  int fd_;
  std::atomic<bool> stop_{false};
  std::atomic<long long> bytes_{0};
  std::mutex mutex_;
  std::string recent_;
  std::thread thread_;
};

// A desktop-like frame: a shade pattern with a framed window over it; `variant`
// changes every cell's character or attribute between frames.
std::vector<ScreenCell> Frame(int variant) {
  std::vector<ScreenCell> cells(static_cast<std::size_t>(kSize.X * kSize.Y));
  for (int y = 0; y < kSize.Y; ++y) {
    for (int x = 0; x < kSize.X; ++x) {
      bool inWindow = x >= 10 && x < 70 && y >= 3 && y < 20;
      std::uint8_t ch =
          inWindow ? static_cast<std::uint8_t>('A' + (x + y + variant) % 26) : 0xB0 + variant % 2;
      std::uint8_t attr =
          inWindow ? static_cast<std::uint8_t>(0x1E + variant % 2) : 0x17 + variant % 2 * 0x10;
      cells[static_cast<std::size_t>(y * kSize.X + x)] = {ch, attr};
    }
  }
  return cells;
}

std::string Printable(const std::string& bytes) {
  std::string text;
  for (unsigned char ch : bytes) {
    if (ch == 0x1B) {
      text += "\\e";
    } else if (ch < 0x20 || ch >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", ch);
      text += hex;
    } else {
      text += static_cast<char>(ch);
    }
  }
  return text;
}

// The characters drawn by terminal output `bytes`: everything but escape sequences
// (CSI ... final, and ESC, intermediates, final), counted as UTF-8 characters.
int DrawnCharacters(const std::string& bytes) {
  int drawn = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto ch = static_cast<unsigned char>(bytes[i]);
    if (ch == 0x1B && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      i += 2;
      while (i < bytes.size() && !(bytes[i] >= 0x40 && bytes[i] <= 0x7E)) ++i;
    } else if (ch == 0x1B) {
      ++i;
      while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F) ++i;
    } else if (ch >= 0x20 && (ch & 0xC0) != 0x80) {
      ++drawn;
    }
  }
  return drawn;
}

}  // namespace

int main() {
  setenv("LC_CTYPE", "C.UTF-8", 1);
  int master = -1;
  int slave = -1;
  winsize size{static_cast<unsigned short>(kSize.Y), static_cast<unsigned short>(kSize.X), 0, 0};
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
    std::perror("openpty");
    return 2;
  }
  bool met = true;
  {
    TDrain drain(master);
    CursesTerminal terminal(slave, slave, "xterm-256color");
    const std::vector<ScreenCell> frames[2] = {Frame(0), Frame(1)};
    terminal.Write(frames[1], kSize, {0, 0}, CursorShape::Hidden);
    drain.Settle();

    long long before = drain.Bytes();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) terminal.Write(frames[i % 2], kSize, {0, 0}, CursorShape::Hidden);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    drain.Settle();
    double perFrameMs = seconds * 1000.0 / kFrames;
    double bytesPerFrame = static_cast<double>(drain.Bytes() - before) / kFrames;
    std::printf("full 80x25 frame, every cell changed: %.3f ms per frame, %.0f bytes per frame (%d frames)\n",
                perFrameMs, bytesPerFrame, kFrames);
    met = met && perFrameMs <= 1.0;

    std::vector<ScreenCell> same = frames[(kFrames - 1) % 2];
    terminal.Write(same, kSize, {0, 0}, CursorShape::Hidden);
    std::string unchanged = drain.Settle();
    std::printf("unchanged frame: %zu bytes\n", unchanged.size());

    same[12 * kSize.X + 40] = {0x01, 0x4F};  // one cell: a white smiley on red
    terminal.Write(same, kSize, {0, 0}, CursorShape::Hidden);
    std::string one = drain.Settle();
    std::printf("frame with one changed cell: %zu bytes, %d character drawn: %s\n", one.size(),
                DrawnCharacters(one), Printable(one).c_str());
    met = met && unchanged.empty() && DrawnCharacters(one) == 1 &&
          one.find("\xe2\x98\xba") != std::string::npos;
  }
  close(slave);
  close(master);
  std::printf("%s\n", met ? "targets met" : "TARGETS MISSED");
  return met ? 0 : 1;
}
