#pragma once

namespace platform {

// The player's answer to a service's request for permission (notifications).
enum class Authorisation { NotDetermined, Authorised, Denied };

}  // namespace platform
