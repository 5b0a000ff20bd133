/*
 * Decides each sign-in when PreUpdate runs the queue, storing the result before the callback so
 * that isAuthenticated already agrees with it.
 */
#include "platform/sign_in/platform_sign_in.h"

#include "engine/core/context.h"

namespace platform {

void PlatformSignIn::Authenticate(std::function<void(bool)> done) {
  calls_.At(context().time.unscaledTime, [this, done = std::move(done)] {
    authenticated_ = def_.ios && def_.accepts;
    if (done) done(authenticated_);
  });
}

void PlatformSignIn::PreUpdate() { calls_.Run(context().time.unscaledTime); }

}  // namespace platform
