#pragma once
// Exam violations of the sample school: one in about every fourth term a
// class has studied, at the examination of one of the class's courses of
// that term, so that the subject list of the violation screen offers it.
namespace data { class Database; }

namespace demo {

// Reads the course settings and archives already written and adds the
// violations; runs inside the sample school's transaction.
void addExamViolations(data::Database &db);

} // namespace demo
