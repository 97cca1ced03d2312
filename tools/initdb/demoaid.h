#pragma once
// Scholarships and student loans of the sample school beyond what the school
// itself writes (the latest term's awards, the loans of the first term): the
// awards of every earlier term and the yearly renewal of each loan, so that
// the browse trees show several terms under a class and every statistics
// kind finds rows.
namespace data { class Database; }

namespace demo {

// Reads the classes, students and loans already written and adds the
// earlier awards and the renewals; runs inside the sample school's transaction.
void addScholarshipsAndLoans(data::Database &db);

} // namespace demo
