#pragma once
// The claim of the first running copy of a program, in a folder of the user's
// own: a lock that the kernel lets go when the holder's process ends, and a
// listening socket beside it that a later copy connects to, to wake the holder.
#include <memory>
#include <string>

namespace tk::posix {

class FirstCopyClaim {
public:
    FirstCopyClaim(int lock, int socket, std::string socketPath);
    ~FirstCopyClaim();
    FirstCopyClaim(const FirstCopyClaim&) = delete;
    FirstCopyClaim& operator=(const FirstCopyClaim&) = delete;

    // The socket to watch for rings; -1 when there is none (a folder whose
    // path is too long for a socket's name).
    int ringSocket() const { return socket_; }
    // Takes every ring waiting; true when there was one.
    bool takeRings();

private:
    int lock_, socket_;
    std::string socketPath_;
};

enum class ClaimState { Claimed, HeldElsewhere, Unavailable };

struct ClaimOutcome {
    ClaimState state = ClaimState::Unavailable;
    std::unique_ptr<FirstCopyClaim> claim;  // when Claimed
};

// Claims in `folder`, which must exist.
ClaimOutcome claimFirstCopy(const std::string& folder);
// Wakes the holder of the claim in `folder`; nothing when none listens. Never
// waits: a holder too busy to take rings misses this one.
void ringFirstCopy(const std::string& folder);

}  // namespace tk::posix
