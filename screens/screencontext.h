#pragma once
// What every screen of the main program is given when it is opened: the one
// shared database connection and the current user (the login name as typed).
#include <QString>

namespace data { class Database; }

namespace ui {

struct ScreenContext {
    data::Database *db = nullptr;
    QString currentUser;
};

} // namespace ui
