#pragma once
// The terms every term box offers: the list the office keeps in 系统设置
// (SystemSet.ini, [TERMS] LIST). Until the office saves a list of its own, a
// desk offers the system's eight terms and those of the current and the next
// school year. A term box is editable: a term not in the list can be typed.
#include <QDate>
#include <QStringList>

namespace ui {

// The eight terms the system has always offered (2003-2004 … 2006-2007).
const QStringList &standardTerms();
// The upper and lower terms of the school year under way on `today` and of the
// next one. A school year begins in August, when the office prepares it.
QStringList schoolYearTerms(const QDate &today);
// The list of a desk that never saved one: the eight, then the school years' terms.
QStringList defaultOfficeTerms(const QDate &today);

// The office's list as saved, or the default for today.
QStringList officeTerms();
// Saves the list; false when SystemSet.ini cannot be written.
bool saveOfficeTerms(const QStringList &terms);
// Why a typed term cannot go into the list (empty: it can).
QString termRefusal(const QString &term, const QStringList &terms);

} // namespace ui
