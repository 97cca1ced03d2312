#pragma once
// Terms of the sample school: which terms a grade has studied and a day
// inside a term, shared by the sample rows of every module.
#include <QDate>
#include <QStringList>

namespace demo {

// The terms a class of the grade "2004级" has studied, oldest first.
QStringList termsOf(const QString &grade);

// The day `offset` days after the start of the term (1 September or 1 March).
QDate dayInTerm(const QString &term, int offset);

} // namespace demo
