#include "toolkit/posix/FirstCopy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace tk::posix {

namespace {

std::string lockPath(const std::string& folder) { return folder + "/first-copy.lock"; }
std::string socketPath(const std::string& folder) { return folder + "/first-copy.socket"; }

// Nothing when the path does not fit a socket's name.
std::optional<sockaddr_un> socketAddress(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

// A listening socket at the path, or -1. The caller holds the claim, so a
// socket file found there was left by a holder that died: it is replaced.
int listenAt(const std::string& path) {
    const std::optional<sockaddr_un> address = socketAddress(path);
    if (!address) return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    ::unlink(path.c_str());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

FirstCopyClaim::FirstCopyClaim(int lock, int socket, std::string socketPath)
    : lock_(lock), socket_(socket), socketPath_(std::move(socketPath)) {}

// The socket file goes while the lock is still held, so no later holder's
// socket is removed by mistake.
FirstCopyClaim::~FirstCopyClaim() {
    if (socket_ >= 0) {
        ::close(socket_);
        ::unlink(socketPath_.c_str());
    }
    ::close(lock_);
}

bool FirstCopyClaim::takeRings() {
    bool rung = false;
    for (;;) {
        const int connection = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            if (errno == EINTR) continue;
            return rung;
        }
        ::close(connection);
        rung = true;
    }
}

ClaimOutcome claimFirstCopy(const std::string& folder) {
    const int lock = ::open(lockPath(folder).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0) return {ClaimState::Unavailable, nullptr};
    int locked;
    do locked = ::flock(lock, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(lock);
        return {held ? ClaimState::HeldElsewhere : ClaimState::Unavailable, nullptr};
    }
    const std::string path = socketPath(folder);
    return {ClaimState::Claimed, std::make_unique<FirstCopyClaim>(lock, listenAt(path), path)};
}

void ringFirstCopy(const std::string& folder) {
    const std::optional<sockaddr_un> address = socketAddress(socketPath(folder));
    if (!address) return;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return;
    int connected;
    do connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address);
    while (connected != 0 && errno == EINTR);
    ::close(fd);
}

}  // namespace tk::posix
