#pragma once
// The users of the system (UserTab): names, password checks and the
// permission flags. Every call reads or writes the store at once, so a flag
// changed by another screen counts at the next check. Passwords are stored
// as salted hashes and never leave this class.
#include <QString>
#include <QStringList>
#include <QVector>

namespace data {

class Database;

// One row of the user grids: the name and the store's own handle on the row,
// so that a delete removes exactly that row even where two rows share a name.
struct UserRow {
    qint64 key = -1;
    QString name;
};

class UserStore {
public:
    explicit UserStore(Database &db) : m_db(db) {}

    // The user names in stored order.
    QStringList names();
    // The rows the user grids show, in stored order.
    QVector<UserRow> rows();
    qint64 count();
    // Names are matched exactly: letter case and blanks count.
    bool exists(const QString &name);
    // True when the user exists and the password is the one stored for it.
    bool verify(const QString &name, const QString &password);

    // True when the user's flag column holds exactly "2"; a missing user is
    // refused. Throws DbError for a flag that is not a permission flag.
    bool granted(const QString &name, const QString &flag);
    // The user's flag values in the order of the permission flags; empty
    // when there is no such user.
    QStringList flags(const QString &name);
    // Writes every flag of the user ("2" or "1", in flag order) in one
    // statement; a flag without a value is written "1".
    void setFlags(const QString &name, const QStringList &values);

    // Adds a user with the given flags (as setFlags); the password is hashed.
    void add(const QString &name, const QString &password, const QStringList &flags);
    // The same unless the name is taken: false, and nothing written, then.
    // The check and the insert are one unit no other desk can come between.
    bool addIfNew(const QString &name, const QString &password, const QStringList &flags);
    void setPassword(const QString &name, const QString &password);
    // Sets a new password when the old one is the one stored, as one unit;
    // false (nothing written) when it is not, or the user is gone.
    bool replacePassword(const QString &name, const QString &oldPassword, const QString &newPassword);
    // Deletes the row a grid showed; true when it was still there.
    bool remove(const UserRow &row);

private:
    Database &m_db;
};

} // namespace data
