#pragma once
// The sample school of tuvarin-initdb --demo: a few grades and classes, about
// three hundred students and the records that hang on them, the same every time.
namespace data { class Database; }

namespace demo {

// Fills a new database (all tables present, no records) in one transaction.
void fillDemoData(data::Database &db);

} // namespace demo
