#pragma once
// What the scholarship and loan condition screens share: their condition
// fields (value, grade, class, term and, for scholarships, the award box),
// whose captions name what they hold from the start, and a kind written as
// its conditions in statement order.
#include "screens/conditionkinds.h"

namespace modules::aid {

inline const QString kAward = QStringLiteral("ComboBox5");

// 一等, 二等, 三等奖学金, in this order.
const QStringList &awardList();

// Edit1 "条件：", ComboBox2 "年级：" (grades of the table), ComboBox3 "班级："
// (its classes of the picked grade), ComboBox4 "学期：" and, with an award
// box, ComboBox5 "奖项：".
std::vector<ui::ConditionField> aidFields(const QString &table, const QString &gradeColumn, const QString &classColumn,
                                          bool awardBox);

// A kind: its conditions in statement order; with a value caption, the
// caption Label1 takes (the other captions stay as they read).
ui::ConditionKind aidKind(const QString &text, std::vector<ui::Condition> conditions, const QString &valueCaption = {});

} // namespace modules::aid
