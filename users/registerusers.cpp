#include "users/registerusers.h"

namespace users {

void registerUserScreens() {}

} // namespace users
