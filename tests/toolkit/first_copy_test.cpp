// The POSIX first-copy claim on a real folder: one holder at a time, a ring
// reaches it, and the claim and its socket are free again once it lets go.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "toolkit/posix/FirstCopy.h"

namespace fs = std::filesystem;
using tk::posix::ClaimState;

namespace {

struct Folder {
    fs::path path;
    Folder() {
        char pattern[] = "/tmp/orvelle-claim-XXXXXX";
        path = ::mkdtemp(pattern);
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

}  // namespace

TEST(FirstCopyClaim, OneHolderAtATime) {
    Folder folder;
    tk::posix::ClaimOutcome first = tk::posix::claimFirstCopy(folder.path);
    ASSERT_EQ(first.state, ClaimState::Claimed);
    EXPECT_EQ(tk::posix::claimFirstCopy(folder.path).state, ClaimState::HeldElsewhere);
    first.claim.reset();
    EXPECT_EQ(tk::posix::claimFirstCopy(folder.path).state, ClaimState::Claimed);
}

TEST(FirstCopyClaim, RingsReachTheHolderAndAreTakenTogether) {
    Folder folder;
    tk::posix::ClaimOutcome held = tk::posix::claimFirstCopy(folder.path);
    ASSERT_EQ(held.state, ClaimState::Claimed);
    ASSERT_GE(held.claim->ringSocket(), 0);
    EXPECT_FALSE(held.claim->takeRings());
    tk::posix::ringFirstCopy(folder.path);
    tk::posix::ringFirstCopy(folder.path);
    EXPECT_TRUE(held.claim->takeRings());
    EXPECT_FALSE(held.claim->takeRings()) << "both rings were taken at once";
}

// A holder killed before it could tidy up leaves its socket file; the kernel
// has let go of its lock, and the next holder listens in its place.
TEST(FirstCopyClaim, TheNextHolderTakesOverFromOneThatDied) {
    Folder folder;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const tk::posix::ClaimOutcome dying = tk::posix::claimFirstCopy(folder.path);
        ::_exit(dying.state == ClaimState::Claimed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(fs::is_socket(folder.path / "first-copy.socket"));
    tk::posix::ClaimOutcome next = tk::posix::claimFirstCopy(folder.path);
    ASSERT_EQ(next.state, ClaimState::Claimed);
    tk::posix::ringFirstCopy(folder.path);
    EXPECT_TRUE(next.claim->takeRings());
}

TEST(FirstCopyClaim, AFolderWithoutRoomCannotBeClaimed) {
    Folder folder;
    EXPECT_EQ(tk::posix::claimFirstCopy(folder.path / "missing").state, ClaimState::Unavailable);
    tk::posix::ringFirstCopy(folder.path / "missing");  // nobody listens: nothing happens
}
