// Reading content and data files safely: regular files only, up to a size limit.
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace chipfall {
namespace {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

std::string TooLarge(size_t maxBytes) {
  return "is larger than the limit of " + std::to_string(maxBytes) + " bytes";
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, size_t maxBytes,
                                           std::string* error) {
  auto fail = [&](std::string why) -> std::optional<std::string> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // O_NONBLOCK: opening a FIFO must not wait for a writer; the kind is checked on the opened
  // file itself, so it cannot be swapped between the check and the read.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) return fail(std::string("cannot be opened: ") + std::strerror(errno));
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0)
    return fail(std::string("cannot be examined: ") + std::strerror(errno));
  if (!S_ISREG(st.st_mode))
    return fail(std::string("is ") + KindOf(st.st_mode) + ", not a regular file");
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) return fail(TooLarge(maxBytes));
  std::string text;
  text.resize(static_cast<size_t>(st.st_size));
  size_t have = 0;
  char more[4096];
  for (;;) {
    // The file may have grown since it was examined: read on through a small buffer, never past
    // the limit, so that the text of a file read whole has no room to spare.
    bool grown = have == text.size();
    char* into = grown ? more : text.data() + have;
    size_t room = grown ? std::min(sizeof more, maxBytes + 1 - have) : text.size() - have;
    ssize_t n = ::read(fd.get(), into, room);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(std::string("cannot be read: ") + std::strerror(errno));
    }
    if (n == 0) break;
    if (grown) text.append(more, static_cast<size_t>(n));
    have += static_cast<size_t>(n);
    if (have > maxBytes) return fail(TooLarge(maxBytes));
  }
  return text;
}

}  // namespace chipfall
