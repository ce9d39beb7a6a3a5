#pragma once
// Who is using the program: nobody known yet (the stored token is being
// checked at start), a guest, or a signed-in shopper with their profile.
// A state is replaced whole, never changed in place.
#include "models/account.h"

#include <variant>

namespace shop {

struct SessionLoading {
    friend bool operator==(const SessionLoading &, const SessionLoading &) = default;
};
struct SessionGuest {
    friend bool operator==(const SessionGuest &, const SessionGuest &) = default;
};
struct SessionAuthenticated {
    Me me; // the profile as last received from the server
    friend bool operator==(const SessionAuthenticated &, const SessionAuthenticated &) = default;
};

using SessionState = std::variant<SessionLoading, SessionGuest, SessionAuthenticated>;

inline bool isAuthenticated(const SessionState &state) { return std::holds_alternative<SessionAuthenticated>(state); }
inline bool isLoading(const SessionState &state) { return std::holds_alternative<SessionLoading>(state); }
// The profile of a signed-in state, else nothing.
inline const Me *meOf(const SessionState &state)
{
    const auto *signedIn = std::get_if<SessionAuthenticated>(&state);
    return signedIn ? &signedIn->me : nullptr;
}

} // namespace shop
