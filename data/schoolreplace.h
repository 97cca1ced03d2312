#pragma once
// Whether a store already holds a school, and clearing one away so that
// tuvarin-initdb --force can lay a new one down on a server database.
namespace data {

class Database;

// True when the store holds any of the school's tables.
bool holdsSchool(Database &db);
// Drops every table of the school, in one transaction. Other tables of the
// database are left alone.
void dropSchool(Database &db);

} // namespace data
