#pragma once
// The usual shapes of condition screens, so that a module lists its kinds as
// one line each: the standard fields (value Edit1/Label1, grade
// ComboBox2/Label2, class ComboBox3/Label3, term ComboBox4/Label4) and the
// kinds of one value, of a value within a grade, and of a value within a
// class (a class is always taken within its grade).
#include "screens/screendefs.h"

namespace ui::kinds {

inline const QString kValue = QStringLiteral("Edit1");
inline const QString kGrade = QStringLiteral("ComboBox2");
inline const QString kClass = QStringLiteral("ComboBox3");
inline const QString kTerm = QStringLiteral("ComboBox4");

// Value box, grade list and class cascade of the table, and (with a term) the term box.
std::vector<ConditionField> standardFields(const QString &table, const QString &gradeColumn, const QString &classColumn,
                                           bool termBox = false);

// "按性别统计": the value box's caption and its column.
ConditionKind byValue(const QString &text, const QString &caption, const QString &column);
// "按性别、年级统计": the value within a grade.
ConditionKind byValueInGrade(const QString &text, const QString &caption, const QString &column, const QString &gradeColumn);
// "按性别、班级统计": the value within a class of a grade.
ConditionKind byValueInClass(const QString &text, const QString &caption, const QString &column, const QString &gradeColumn,
                             const QString &classColumn, const QString &classCaption = QStringLiteral("班级："));

} // namespace ui::kinds
