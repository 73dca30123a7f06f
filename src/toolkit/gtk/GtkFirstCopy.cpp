// The first copy's claim, in the user's runtime folder: a later copy finds it
// held and rings; the ring reaches the holder through its main loop.
#include <glib-unix.h>
#include <glib.h>

#include "toolkit/gtk/Dispatch.h"
#include "toolkit/gtk/GtkServices.h"

namespace tk {

namespace {

// $XDG_RUNTIME_DIR, or GLib's stand-in for it when the session sets none.
std::string claimFolder() { return std::string(g_get_user_runtime_dir()) + "/orvelle"; }

}  // namespace

// A claim that cannot be made at all (no folder of our own) lets this copy run.
bool GtkServices::claimFirstCopy(std::function<void()> onLaterCopy) {
    if (!firstCopy_) {
        const std::string folder = claimFolder();
        if (g_mkdir_with_parents(folder.c_str(), 0700) != 0) return true;
        posix::ClaimOutcome outcome = posix::claimFirstCopy(folder);
        if (outcome.state == posix::ClaimState::HeldElsewhere) return false;
        if (outcome.state == posix::ClaimState::Unavailable) return true;
        firstCopy_ = std::move(outcome.claim);
        auto onRing = [](int, GIOCondition, void* self) {
            static_cast<GtkServices*>(self)->answerRings();
            return int{G_SOURCE_CONTINUE};
        };
        if (firstCopy_->ringSocket() >= 0)
            ringWatch_ = g_unix_fd_add(firstCopy_->ringSocket(), G_IO_IN, onRing, this);
    }
    onLaterCopy_ = std::move(onLaterCopy);
    return true;
}

void GtkServices::ringFirstCopy() { posix::ringFirstCopy(claimFolder()); }

// Several rings waiting together are answered once.
void GtkServices::answerRings() {
    if (firstCopy_->takeRings() && onLaterCopy_) gtk::intoSystem("FirstCopy", [this] { onLaterCopy_(); });
}

}  // namespace tk
